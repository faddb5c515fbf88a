#pragma once
// The one way content text becomes JSON (content files, input timelines). Parse never
// throws and never recurses deeper than MAX_DEPTH levels, whatever the text holds:
//  - text that is not JSON gives nullopt and one error line naming the file and the fault;
//  - containers nested deeper than MAX_DEPTH are left out of the result (one error line);
//    the rest of the file is kept;
//  - a number that does not fit a double (1e400) does not spoil the file: it is kept as a
//    marker value that every typed read reports as out of range, so only its field falls
//    back to its default.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

using Json = nlohmann::json;

class JsonText {
 public:
  // Levels of arrays and objects a content file may nest (the outermost value is level 1).
  static constexpr int MAX_DEPTH = 256;

  static std::optional<Json> Parse(const std::string& text, const std::string& shownName);
  // Whether j stands for a number that did not fit a double; OutOfRangeText is its text.
  static bool IsOutOfRangeNumber(const Json& j);
  static std::string OutOfRangeText(const Json& j);
};

}  // namespace Engine
