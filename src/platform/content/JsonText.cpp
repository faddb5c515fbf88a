#include "platform/content/JsonText.h"

#include <cmath>
#include <cstdlib>

#include "platform/log/Log.h"

namespace Engine {

namespace {

// What a marker string decodes to. Content writes a control character only escaped, and no
// name or text in content starts with one, so no real string is taken for a marker. The
// marker text written by Scan ("\u0001number:") must decode to this.
const std::string kOutOfRangePrefix = "\x01number:";

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

struct Scanned {
  std::string marked;  // the text with its overflowing numbers marked; empty if none
  int maxDepth = 0;    // deepest nesting of arrays and objects
};

// The parser stops at the first number that does not fit a double; such numbers are turned
// into marker strings first, so that the fault stays with its field. The same pass measures
// the nesting, so that only a file that needs it pays for the parser callback that cuts it.
// Strings and comments are passed over as they are.
Scanned Scan(const std::string& text) {
  Scanned result;
  std::size_t copied = 0;  // text before this is in result.marked (once something was marked)
  const std::size_t n = text.size();
  std::size_t i = 0;
  int depth = 0;
  while (i < n) {
    const char c = text[i];
    if (c == '"') {
      ++i;
      while (i < n && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
      i = std::min(i + 1, n);
    } else if (c == '/' && i + 1 < n && (text[i + 1] == '/' || text[i + 1] == '*')) {
      const bool line = text[i + 1] == '/';
      const std::size_t end = line ? text.find('\n', i + 2) : text.find("*/", i + 2);
      i = end == std::string::npos ? n : end + (line ? 0 : 2);
    } else if (c == '[' || c == '{') {
      result.maxDepth = std::max(result.maxDepth, ++depth);
      ++i;
    } else if (c == ']' || c == '}') {
      --depth;
      ++i;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      const std::size_t start = i;
      while (i < n && IsNumberChar(text[i])) ++i;
      const std::string token = text.substr(start, i - start);
      // Without an exponent only a number of more than 308 digits can exceed a double.
      if (token.size() <= 308 && token.find_first_of("eE") == std::string::npos) continue;
      char* end = nullptr;
      const double v = std::strtod(token.c_str(), &end);
      if (end != token.c_str() + token.size() || !std::isinf(v)) continue;
      result.marked.append(text, copied, start - copied);
      result.marked += "\"\\u0001number:" + token + "\"";
      copied = i;
    } else {
      ++i;
    }
  }
  if (copied > 0) result.marked.append(text, copied, std::string::npos);
  return result;
}

}  // namespace

bool JsonText::IsOutOfRangeNumber(const Json& j) {
  return j.is_string() && j.get_ref<const std::string&>().rfind(kOutOfRangePrefix, 0) == 0;
}

std::string JsonText::OutOfRangeText(const Json& j) {
  return IsOutOfRangeNumber(j) ? j.get_ref<const std::string&>().substr(kOutOfRangePrefix.size()) : std::string();
}

std::optional<Json> JsonText::Parse(const std::string& text, const std::string& shownName) {
  const Scanned scanned = Scan(text);
  const std::string& source = scanned.marked.empty() ? text : scanned.marked;
  bool cut = false;
  // Depth 0 is the outermost value; a container starting at MAX_DEPTH would be level MAX_DEPTH + 1.
  Json::parser_callback_t keepShallow = [&cut](int depth, Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= MAX_DEPTH) {
      cut = true;
      return false;
    }
    return true;
  };
  Json j;
  try {
    j = Json::parse(source, scanned.maxDepth > MAX_DEPTH ? keepShallow : nullptr, true, true);
  } catch (const Json::exception& e) {
    Log::Error(shownName + ": malformed JSON (" + e.what() + ")");
    return std::nullopt;
  }
  if (j.is_discarded()) {
    Log::Error(shownName + ": nested deeper than " + std::to_string(MAX_DEPTH) + " levels; nothing is read");
    return std::nullopt;
  }
  if (cut)
    Log::Error(shownName + ": nested deeper than " + std::to_string(MAX_DEPTH) +
               " levels; the deeper arrays and objects are left out");
  return j;
}

}  // namespace Engine
