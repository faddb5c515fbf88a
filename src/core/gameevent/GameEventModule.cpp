/*
 * Binds each name the engine looks up to its class; the abstract GameEventResponder is registered
 * alongside GenericGameEventResponder, which adds an empty callback.
 */
#include "core/gameevent/GameEventModule.h"

#include "core/gameevent/GameEventResponder.h"
#include "platform/content/TypeRegistry.h"

namespace com::brenhal::toolset::gameevent {

void RegisterModule() {
  using Engine::TypeRegistry;
  TypeRegistry::RegisterAsset<GameEvent>("GameEvent");
  TypeRegistry::RegisterComponent<GameEventResponder>("GameEventResponder");
  TypeRegistry::RegisterComponent<GenericGameEventResponder>("GenericGameEventResponder");
}

}  // namespace com::brenhal::toolset::gameevent
