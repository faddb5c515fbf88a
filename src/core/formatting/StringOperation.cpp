/*
 * Compares, encodes and rewrites texts, keeping nothing between calls except a case table opened
 * on first use. Comparison ignoring case decodes one code point from each text, folds both and
 * stops at the first difference. Hexadecimal numbers are built digit by digit through
 * DecimalToHexNumeric, while colour channels are clamped and printed as integers. The hashed key
 * spells out a Sha256 digest, and stack traces are rebuilt line by line, with lines that don't fit
 * the expected shape copied as they are.
 */
#include "core/formatting/StringOperation.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cwctype>
#include <limits>
#include <locale.h>
#include <vector>

#include "core/formatting/Sha256.h"

namespace com::brenhal::core {

namespace {

// One code point read from UTF-8; a malformed byte stands for itself (offset into a range
// no code point uses) so two texts with the same bad bytes still compare equal.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  // The position must lie inside the text. Every path below moves it on by at least one byte,
  // which is what lets the caller's loop end.
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  // The lead byte's high bits tell how many bytes follow: 110 means one, 1110 two, 11110 three. A
  // stray continuation byte gets 0 and is treated as malformed.
  const int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
  // The mask keeps the lead byte's payload bits, and each following byte adds six more: C3 A9
  // starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
  char32_t code = lead & (0x3F >> extra);
  // Checked before the loop so that a sequence cut off by the end of the text is never read past
  // it.
  bool wellFormed = extra > 0 && at + extra < text.size();
  for (int i = 1; wellFormed && i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    wellFormed = (next & 0xC0) == 0x80;
    code = (code << 6) | (next & 0x3F);
  }
  if (!wellFormed) {
    // Steps over the bad lead byte alone, so the bytes after it are decoded on their own.
    ++at;
    return 0x110000u + lead;
  }
  at += extra + 1;
  return code;
}

// The case table of the C.UTF-8 locale, opened once for the process and never changed;
// without it only ASCII letters fold.
locale_t CaseLocale() {
  // Initialising a local static is thread-safe, so concurrent first calls share one handle.
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

char32_t ToUpper(char32_t code) {
  // ASCII is folded without the locale, so it works even when the table couldn't be opened.
  if (code < 0x80) return (code >= 'a' && code <= 'z') ? code - ('a' - 'A') : code;
  if (code >= 0x110000u) return code;
  const locale_t locale = CaseLocale();
  // A null handle must not reach towupper_l, whose behaviour would then be undefined.
  if (locale == static_cast<locale_t>(nullptr)) return code;
  return static_cast<char32_t>(towupper_l(static_cast<wint_t>(code), locale));
}

std::string HexDigits(double integerPart) {
  // Digits come out least significant first, as the remainders of repeated division by 16.
  std::vector<int> stack;
  // Stays in double because a large float exceeds the integer types. For 254 the remainders are 14
  // and then 15, read back in reverse as "FE".
  while (integerPart >= 1.0) {
    stack.push_back(static_cast<int>(std::fmod(integerPart, 16.0)));
    integerPart = std::floor(integerPart * 0.0625);
  }
  std::string text;
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) text += StringOperation::DecimalToHexNumeric(*it);
  return text.empty() ? "0" : text;
}

// The channel's integer part as at least two upper-case hex digits of its 32-bit pattern.
std::string TwoHexDigits(float channel) {
  // The product is taken in single precision, as a float channel times 255 is.
  double scaled = std::trunc(static_cast<double>(channel * 255.0f));
  // NaN and out-of-range values are replaced before the cast, since converting them to a 32-bit
  // integer is undefined. A double holds both limits exactly.
  if (std::isnan(scaled)) scaled = 0;
  if (scaled > std::numeric_limits<std::int32_t>::max()) scaled = std::numeric_limits<std::int32_t>::max();
  if (scaled < std::numeric_limits<std::int32_t>::min()) scaled = std::numeric_limits<std::int32_t>::min();
  char buffer[16];
  // A channel of 0.5 scales to 127.5, is cut to 127 and prints "7F". Values above 1 can take more
  // than two digits, such as "1FE" for 2.
  std::snprintf(buffer, sizeof buffer, "%02X",
                static_cast<unsigned>(static_cast<std::uint32_t>(static_cast<std::int32_t>(scaled))));
  return buffer;
}

}  // namespace

std::string StringOperation::DecimalToHexNumeric(int value) {
  if (value >= 10 && value <= 15) return std::string(1, static_cast<char>('A' + (value - 10)));
  if (value == -1) return ".";
  return std::to_string(value);
}

std::string StringOperation::TruncateAllWhiteSpace(std::string_view t_ModifiableString) {
  std::string result;
  result.reserve(t_ModifiableString.size());
  for (char c : t_ModifiableString) {
    // Testing single bytes can't damage UTF-8 text, because the bytes of a multi-byte character
    // are all 0x80 or higher.
    if (c != ' ') result += c;
  }
  return result;
}

bool StringOperation::IsSameString(std::string_view t_String1, std::string_view t_String2,
                                   bool t_TruncateWhiteSpace) {
  if (!t_TruncateWhiteSpace) return t_String1 == t_String2;
  return TruncateAllWhiteSpace(t_String1) == TruncateAllWhiteSpace(t_String2);
}

bool StringOperation::IsSameStringCaseInsensitive(std::string_view t_String1, std::string_view t_String2,
                                                  bool t_TruncateWhiteSpace) {
  if (t_TruncateWhiteSpace) {
    // The stripped temporaries live until this call returns, so the views passed on stay valid;
    // passing false ends the recursion after one level.
    return IsSameStringCaseInsensitive(TruncateAllWhiteSpace(t_String1), TruncateAllWhiteSpace(t_String2), false);
  }
  std::size_t a = 0, b = 0;
  while (a < t_String1.size() && b < t_String2.size()) {
    // Each text has its own position, since two characters that fold alike may differ in byte
    // length.
    if (ToUpper(NextCodePoint(t_String1, a)) != ToUpper(NextCodePoint(t_String2, b))) return false;
  }
  // The loop stops when either text runs out, so "ab" against "abc" is rejected here.
  return a == t_String1.size() && b == t_String2.size();
}

std::string StringOperation::GetHexValue(float value, bool considerDecimalPoint) {
  if (value == 0) return "0";
  // The negated comparison catches NaN as well as negative values; infinity has no digits to
  // produce and would keep HexDigits looping.
  if (!(value > 0) || std::isinf(value)) return "";
  const double whole = std::floor(static_cast<double>(value));
  std::string text = HexDigits(whole);
  if (considerDecimalPoint) {
    text += DecimalToHexNumeric(-1);
    const double fraction = static_cast<double>(value) - whole;
    // The fraction is below 1, so the product stays below 16 and fits one digit. It is cut, not
    // rounded: 10.5 gives "A.8", and 10.01 gives "A.0".
    if (fraction > 0) text += DecimalToHexNumeric(static_cast<int>(fraction * 16.0));
  }
  return text;
}

std::string StringOperation::GetHexColorFromRGBColor(const Engine::Color& color) {
  return "#" + TwoHexDigits(color.r) + TwoHexDigits(color.g) + TwoHexDigits(color.b);
}

std::string StringOperation::GetSha256HashedKey(std::string_view value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (std::uint8_t byte : Sha256::Digest(value)) {
    // The high half of the byte comes first, so 0xA7 is written as "a7".
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

std::string StringOperation::StacktraceWithHyperlinks(std::string_view stacktraceText) {
  static constexpr std::string_view kMarker = ") (at ";
  std::string result;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = stacktraceText.find('\n', start);
    const std::string_view line =
        stacktraceText.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    const std::size_t at = line.find(kMarker);
    // When the marker is absent this sum wraps around, which is harmless because the condition
    // below tests the search result before using it.
    const std::size_t restAt = at + kMarker.size();
    bool linked = false;
    // A reference that opens with an angle bracket, as a placeholder for an unknown file does, is
    // left as plain text.
    if (at != std::string_view::npos && at > 0 && restAt < line.size() && line[restAt] != '<') {
      const std::string_view rest = line.substr(restAt);
      // Searching from the end finds the colon before the line number, so a path with a colon of
      // its own, such as "C:/a.cs:12)", still splits into "C:/a.cs" and "12".
      const std::size_t colon = rest.rfind(':');
      const std::size_t paren = rest.rfind(')');
      if (colon != std::string_view::npos && paren != std::string_view::npos && colon > 0 && paren > 0 &&
          paren > colon) {
        const std::string_view path = rest.substr(0, colon);
        const std::string_view number = rest.substr(colon + 1, paren - colon - 1);
        result.append(line.substr(0, restAt));
        result.append("<a href=\"").append(path).append("\" line=\"").append(number).append("\">");
        result.append(path).append(":").append(number).append("</a>");
        result.append(")\n");
        linked = true;
      }
    }
    if (!linked) result.append(line).append("\n");
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // Every round appended a line feed, so the result is never empty here, even for an empty text.
  // Removing the last one restores the input's own ending.
  result.pop_back();
  return result;
}

}  // namespace com::brenhal::core
