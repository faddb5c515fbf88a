/*
 * Looks up float and texture properties by name in separate maps, so one name can hold both kinds.
 */
#include "platform/ui/Material.h"

#include "platform/log/Log.h"

namespace Engine {

float Material::GetFloat(const std::string& name) const {
  if (auto it = floats_.find(name); it != floats_.end()) return it->second;
  // The insert succeeds only for a name not yet reported, which limits the warning to once per
  // name and instance.
  if (reported_.insert(name).second) Log::Warning("Material has no float property " + name + "; reading 0");
  return 0;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture2D> texture) {
  if (texture)
    textures_[name] = std::move(texture);
  else
    textures_.erase(name);
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& name) const {
  auto it = textures_.find(name);
  return it != textures_.end() ? it->second : nullptr;
}

}  // namespace Engine
