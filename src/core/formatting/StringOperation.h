#pragma once
// Stateless string helpers of the toolkit: comparison (ordinal, with or without letter case,
// optionally ignoring spaces), hexadecimal text, colour codes, a hashed key and clickable
// stack traces. Texts are UTF-8; every operation is a pure function of its arguments and may
// be called from any thread.
#include <string>
#include <string_view>

#include "platform/math/Vector.h"

namespace com::brenhal::core {

class StringOperation {
 public:
  // "A" … "F" for 10 … 15, "." for -1, otherwise the decimal text of the value.
  static std::string DecimalToHexNumeric(int value);

  // The text with every space (code 32) removed; tabs and line breaks stay.
  static std::string TruncateAllWhiteSpace(std::string_view t_ModifiableString);

  // Byte-for-byte equality, after removing spaces from both when asked.
  static bool IsSameString(std::string_view t_String1, std::string_view t_String2,
                           bool t_TruncateWhiteSpace = false);

  // Equality of the code points after mapping each to upper case (simple case mapping, as
  // an ordinal comparison that ignores case does), same space option.
  static bool IsSameStringCaseInsensitive(std::string_view t_String1, std::string_view t_String2,
                                          bool t_TruncateWhiteSpace = false);

  // Upper-case hexadecimal digits of the integer part; with the point option (meant for
  // values below 16) the digit, ".", and one digit of the fraction when there is one.
  // 0 gives "0", a negative value the empty text.
  static std::string GetHexValue(float value, bool considerDecimalPoint = false);

  // "#RRGGBB" from the integer parts of channel × 255; alpha is ignored.
  static std::string GetHexColorFromRGBColor(const Engine::Color& color);

  // SHA-256 of the text's bytes as 64 lower-case hexadecimal digits.
  static std::string GetSha256HashedKey(std::string_view value);

  // Each "(at path:line)" source reference of a stack trace turned into a console link.
  static std::string StacktraceWithHyperlinks(std::string_view stacktraceText);
};

}  // namespace com::brenhal::core
