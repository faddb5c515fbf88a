#include "platform/content/JsonText.h"

#include <cmath>
#include <cstdlib>

#include "platform/log/Log.h"

namespace Engine {

namespace {

// What a marker string decodes to. Content writes a control character only escaped, and no
// name or text in content starts with one, so no real string is taken for a marker. The
// text written by MarkOutOfRangeNumbers ("\u0001number:") must decode to this.
const std::string kOutOfRangePrefix = "\x01number:";

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The parser stops at the first number that does not fit a double; such numbers are turned
// into marker strings first, so that the fault stays with its field. Strings and comments
// are copied as they are.
std::string MarkOutOfRangeNumbers(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const char c = text[i];
    if (c == '"') {
      const std::size_t start = i++;
      while (i < n && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
      i = std::min(i + 1, n);
      out.append(text, start, i - start);
    } else if (c == '/' && i + 1 < n && (text[i + 1] == '/' || text[i + 1] == '*')) {
      const bool line = text[i + 1] == '/';
      std::size_t end = line ? text.find('\n', i + 2) : text.find("*/", i + 2);
      end = end == std::string::npos ? n : end + (line ? 0 : 2);
      out.append(text, i, end - i);
      i = end;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      const std::size_t start = i;
      while (i < n && IsNumberChar(text[i])) ++i;
      const std::string token = text.substr(start, i - start);
      // Without an exponent only a number of more than 308 digits can exceed a double.
      const bool mayOverflow = token.size() > 308 || token.find_first_of("eE") != std::string::npos;
      char* end = nullptr;
      const double v = mayOverflow ? std::strtod(token.c_str(), &end) : 0.0;
      if (mayOverflow && end == token.c_str() + token.size() && std::isinf(v))
        out += "\"\\u0001number:" + token + "\"";
      else
        out += token;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace

bool JsonText::IsOutOfRangeNumber(const Json& j) {
  return j.is_string() && j.get_ref<const std::string&>().rfind(kOutOfRangePrefix, 0) == 0;
}

std::string JsonText::OutOfRangeText(const Json& j) {
  return IsOutOfRangeNumber(j) ? j.get_ref<const std::string&>().substr(kOutOfRangePrefix.size()) : std::string();
}

std::optional<Json> JsonText::Parse(const std::string& text, const std::string& shownName) {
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
    j = Json::parse(MarkOutOfRangeNumbers(text), keepShallow, true, true);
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
