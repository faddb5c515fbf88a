#pragma once
// Layer-mask membership and interface lookup for the physics props.
#include <cstdint>

#include "platform/object/GameObject.h"

namespace Project::Physics {

class PhysicsLayers {
 public:
  static bool InMask(int layer, int mask) {
    return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(mask) >> layer) & 1u) != 0;
  }
  // The first component of the object implementing I, in component order; null when none.
  template <class I>
  static I* FindInterface(const Engine::GameObject* go) {
    if (!go) return nullptr;
    for (const auto& component : go->components())
      if (auto* found = dynamic_cast<I*>(component.get())) return found;
    return nullptr;
  }
};

}  // namespace Project::Physics
