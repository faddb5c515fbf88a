/*
 * Converts doubles and date-times to text and back. The Parse methods are strict and return
 * nullopt when any part of the text does not fit; the Read methods build on them and turn that
 * into a warning and a default, so callers always get a usable value. Date-time parsing consumes
 * the text field by field through ReadField, which shortens the caller's view as it goes.
 */
#include "core/saveddata/SavedValueText.h"

#include <cxxabi.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/log/Log.h"

namespace com::brenhal::core {

namespace {

// Reads an unsigned decimal run of 1..maxDigits digits and the separator after it (or the
// end of the text when separator is 0).
bool ReadField(std::string_view& text, int maxDigits, char separator, long long& out) {
  // Counting stops at maxDigits, so an overlong field fails at the separator check: "123/" with
  // maxDigits 2 takes "12" and then meets '3' instead of '/'. The view may already be shortened on
  // failure, so callers give up at once.
  std::size_t n = 0;
  while (n < text.size() && n < static_cast<std::size_t>(maxDigits) && text[n] >= '0' && text[n] <= '9') ++n;
  if (n == 0) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + n, out);
  if (ec != std::errc() || end != text.data() + n) return false;
  text.remove_prefix(n);
  if (separator == 0) return text.empty();
  if (text.empty() || text.front() != separator) return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

std::string SavedValueText::FormatDouble(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string(kDefaultDoubleText);
}

std::optional<double> SavedValueText::ParseDouble(std::string_view text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check rejects trailing text such as "12.5x". Empty text, a leading space or '+', and
  // out-of-range values such as "1e999" also give nullopt.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string SavedValueText::FormatDateTime(DateTime value) {
  using namespace std::chrono;
  // Rounding down instead of toward zero keeps the time of day non-negative before 1970: one
  // second before the epoch gives day -1 and 23:59:59, written "12/31/1969 23:59:59".
  const sys_days day = floor<days>(value);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> time{value - day};
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%u/%u/%d %02d:%02d:%02d", static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return buffer;
}

std::optional<DateTime> SavedValueText::ParseDateTime(std::string_view text) {
  using namespace std::chrono;
  long long month = 0, day = 0, yearValue = 0, hour = 0, minute = 0, second = 0;
  if (!ReadField(text, 2, '/', month) || !ReadField(text, 2, '/', day)) return std::nullopt;
  // ReadField accepts digits only, so the sign FormatDateTime writes for a negative year is taken
  // off here and applied after parsing.
  bool negativeYear = !text.empty() && text.front() == '-';
  if (negativeYear) text.remove_prefix(1);
  if (!ReadField(text, 5, ' ', yearValue) || !ReadField(text, 2, ':', hour) || !ReadField(text, 2, ':', minute) ||
      !ReadField(text, 2, 0, second))
    return std::nullopt;
  if (negativeYear) yearValue = -yearValue;
  const year_month_day ymd{year{static_cast<int>(yearValue)}, std::chrono::month{static_cast<unsigned>(month)},
                           std::chrono::day{static_cast<unsigned>(day)}};
  // The calendar check must precede the conversion to days, which would carry 2/30/2021 over to
  // March 2. Hour 24 and second 60 are rejected too.
  if (!ymd.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return DateTime{sys_days{ymd}.time_since_epoch() + hours{hour} + minutes{minute} + seconds{second}};
}

DateTime SavedValueText::DefaultDateTime() {
  using namespace std::chrono;
  // Must stay the same moment as kDefaultDateTimeText, which the warning in ReadDateTime names as
  // the value read.
  return DateTime{sys_days{year{2020} / January / 1}.time_since_epoch()};
}

double SavedValueText::ReadDouble(std::string_view key, const std::string& text) {
  // A missing key arrives from PlayerPrefData as "0", which parses, so only text that is really
  // unreadable causes the warning.
  if (auto value = ParseDouble(text)) return *value;
  Engine::Log::Warning("Saved value '" + std::string(key) + "' holds '" + text +
                       "', which is not a number; reading 0");
  return 0;
}

DateTime SavedValueText::ReadDateTime(std::string_view key, const std::string& text) {
  if (auto value = ParseDateTime(text)) return *value;
  Engine::Log::Warning("Saved value '" + std::string(key) + "' holds '" + text +
                       "', which is not a date-time; reading " + kDefaultDateTimeText);
  return DefaultDateTime();
}

std::string SavedValueText::TypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence free as the deleter; when it fails, the
  // raw type name is returned.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace com::brenhal::core
