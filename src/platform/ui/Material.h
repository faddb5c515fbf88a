#pragma once
// A material's float properties by name ("_GrayScale": 1 grey, 0 colour) and texture
// properties by name ("_BaseMap", "_Outline1"; a texture is shared, not copied), as a UI
// element's or renderer's own instance: copying one gives an independent instance, so
// changing it changes only the element that holds it. Reading a float property it lacks
// gives 0 and logs once per name; a texture property it lacks reads as none.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/texture/Texture2D.h"

namespace Engine {

class Material {
 public:
  static constexpr const char* kGrayScale = "_GrayScale";

  bool HasProperty(const std::string& name) const { return floats_.count(name) != 0; }
  float GetFloat(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }

  // Null clears the property.
  void SetTexture(const std::string& name, std::shared_ptr<Texture2D> texture);
  std::shared_ptr<Texture2D> GetTexture(const std::string& name) const;
  bool HasTexture(const std::string& name) const { return textures_.count(name) != 0; }

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, std::shared_ptr<Texture2D>> textures_;
  mutable std::set<std::string> reported_;
};

}  // namespace Engine
