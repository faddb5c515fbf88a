#pragma once
// Number texts in the shape the toolkit's content and players expect: a fixed count of
// decimals ("F0", "F2") and the pattern "#.00" (no zero before the point below 1). A
// double is first taken to 15 significant digits and then rounded half away from zero at
// the last shown decimal, so 1.005 shows as 1.01 and 0.5 with no decimals as 1. The point
// is always "." whatever the machine's locale; NaN shows as "NaN", infinities as
// "Infinity" and "-Infinity". A value that rounds to zero shows no minus sign. Pure.
#include <string>

namespace com::brenhal::core {

class NumberFormat {
 public:
  // minIntegerDigits: zeros padded before the point (0 for "#.00", 1 for "F2");
  // decimals: digits after the point, always shown (none and no point when 0).
  static std::string Format(double value, int minIntegerDigits, int decimals);

  // "F{decimals}".
  static std::string Fixed(double value, int decimals) { return Format(value, 1, decimals); }
};

}  // namespace com::brenhal::core
