#include "platform/ui/Material.h"

#include "platform/log/Log.h"

namespace Engine {

float Material::GetFloat(const std::string& name) const {
  if (auto it = floats_.find(name); it != floats_.end()) return it->second;
  if (reported_.insert(name).second) Log::Warning("Material has no float property " + name + "; reading 0");
  return 0;
}

}  // namespace Engine
