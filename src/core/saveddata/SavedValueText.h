#pragma once
// The text forms of saved values that the preference store keeps as text (double and
// date-time), and the text of any value for diagnostics. The forms do not depend on the
// process locale, so a value always reads back exactly what was written:
//  - double: the shortest text that parses back to the same bits ("12.5", "1e+300", "-0",
//    "inf", "nan"), always with a '.' decimal point;
//  - date-time: "M/D/YYYY HH:MM:SS" on the UTC calendar, whole seconds (the default text
//    "1/1/2020 00:00:00" is one of them).
// Stateless; callable from anywhere.
#include <chrono>
#include <locale>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <typeinfo>

namespace com::brenhal::core {

// The date-time type of saved values: a point in time with whole seconds.
using DateTime = std::chrono::sys_seconds;

class SavedValueText {
 public:
  static constexpr const char* kDefaultDoubleText = "0";
  static constexpr const char* kDefaultDateTimeText = "1/1/2020 00:00:00";

  static std::string FormatDouble(double value);
  // Nullopt unless the whole text is one number.
  static std::optional<double> ParseDouble(std::string_view text);
  static std::string FormatDateTime(DateTime value);
  // Nullopt unless the whole text is one valid date and time in the form above.
  static std::optional<DateTime> ParseDateTime(std::string_view text);
  static DateTime DefaultDateTime();

  // Reads a stored text; an unreadable one logs a warning naming the key and gives 0 (for
  // a double) or the default date-time.
  static double ReadDouble(std::string_view key, const std::string& text);
  static DateTime ReadDateTime(std::string_view key, const std::string& text);

  // A value as text for log lines: what operator<< prints (in the classic locale), or the
  // type's name when the type cannot be printed.
  template <typename T>
  static std::string ValueText(const T& value) {
    if constexpr (requires(std::ostream& out) { out << value; }) {
      std::ostringstream out;
      out.imbue(std::locale::classic());
      out << value;
      return out.str();
    } else {
      return TypeName(typeid(T));
    }
  }
  static std::string TypeName(const std::type_info& type);
};

}  // namespace com::brenhal::core
