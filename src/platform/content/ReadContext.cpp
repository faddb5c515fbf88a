/*
 * Describes where a value is being read and reports errors with that place, and resolves object
 * paths against the roots in scope. Readers push field names onto fieldPath as they descend, and
 * Where joins them.
 */
#include "platform/content/ReadContext.h"

#include "platform/content/JsonText.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace Engine {

std::string JsonKind(const Json& j) {
  // Tested before the type, because such a number is stored as a marker string and would be shown
  // as "a string".
  if (JsonText::IsOutOfRangeNumber(j)) return "a number out of range (" + JsonText::OutOfRangeText(j) + ")";
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

std::string ReadContext::Where() const {
  std::string w = file.empty() ? std::string("<content>") : file;
  if (!object.empty()) w += ": object '" + object + "'";
  if (!component.empty()) w += ", component " + component;
  if (!fieldPath.empty()) {
    w += ", field '";
    for (std::size_t i = 0; i < fieldPath.size(); ++i) {
      // An index joins without a dot: "items", "[2]", "speed" becomes items[2].speed.
      if (i && fieldPath[i].front() != '[') w += '.';
      w += fieldPath[i];
    }
    w += "'";
  }
  return w;
}

void ReadContext::Error(const std::string& message) {
  ++errors;
  Log::Error(Where() + ": " + message);
}

GameObject* ReadContext::FindObject(const std::string& path) {
  if (!scope) {
    Error("object reference '" + path + "' cannot be used here (no object tree)");
    return nullptr;
  }
  std::size_t slash = path.find('/');
  std::string rootName = path.substr(0, slash);
  // Roots may share a name. If the rest of the path is not found below one, the search goes on to
  // the next; a bare name takes the first.
  for (auto& [name, root] : *scope) {
    if (name != rootName) continue;
    if (slash == std::string::npos) return root;
    if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
  }
  Error("dangling reference: no object '" + path + "'");
  return nullptr;
}

}  // namespace Engine
