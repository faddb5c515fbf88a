#pragma once
// A material's float properties by name ("_GrayScale": 1 grey, 0 colour), as a UI element's
// own instance: copying one gives an independent instance, so changing it changes only the
// element that holds it. Reading a property it lacks gives 0 and logs once per name.
#include <map>
#include <set>
#include <string>

namespace Engine {

class Material {
 public:
  static constexpr const char* kGrayScale = "_GrayScale";

  bool HasProperty(const std::string& name) const { return floats_.count(name) != 0; }
  float GetFloat(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }

 private:
  std::map<std::string, float> floats_;
  mutable std::set<std::string> reported_;
};

}  // namespace Engine
