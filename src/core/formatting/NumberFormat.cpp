#include "core/formatting/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace com::brenhal::core {

namespace {
constexpr int kSignificantDigits = 15;
}

std::string NumberFormat::Format(double value, int minIntegerDigits, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (minIntegerDigits < 0) minIntegerDigits = 0;
  if (decimals < 0) decimals = 0;

  // digits: the significant digits, most significant first; pointAt: how many of them
  // stand before the point (may be negative or beyond the digits).
  std::string digits;
  int pointAt = 0;
  if (value != 0) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, std::fabs(value));
    for (const char* c = buffer; *c && *c != 'e'; ++c) {
      if (*c != '.') digits += *c;
    }
    pointAt = std::atoi(std::strchr(buffer, 'e') + 1) + 1;
  }

  // Rounds the digit string half away from zero at the last decimal shown.
  const int keep = pointAt + decimals;
  if (keep < 0) {
    digits.clear();
  } else if (keep < static_cast<int>(digits.size())) {
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
      int i = keep - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        digits.insert(digits.begin(), '1');
        ++pointAt;
      }
    }
  }
  bool anyNonZero = false;
  for (char c : digits) anyNonZero = anyNonZero || c != '0';

  auto digitAt = [&](int i) { return i >= 0 && i < static_cast<int>(digits.size()) ? digits[i] : '0'; };
  std::string text;
  if (value < 0 && anyNonZero) text += '-';
  const int integerDigits = pointAt > minIntegerDigits ? pointAt : minIntegerDigits;
  for (int i = pointAt - integerDigits; i < pointAt; ++i) text += digitAt(i);
  if (decimals > 0) {
    text += '.';
    for (int i = pointAt; i < pointAt + decimals; ++i) text += digitAt(i);
  }
  return text;
}

}  // namespace com::brenhal::core
