#include "evolution/EvolutionModule.h"

#include "evolution/collision/OnCollisionEventListener.h"
#include "evolution/collision/OnTriggerEventListener.h"
#include "platform/content/TypeRegistry.h"

namespace GameFramework::EvolutionRunner {

void RegisterEvolutionModule() {
  using Engine::TypeRegistry;
  TypeRegistry::RegisterComponent<Module::CollisionDetection::OnTriggerEventListener>("OnTriggerEventListener");
  TypeRegistry::RegisterComponent<Module::CollisionDetection::OnCollisionEventListener>("OnCollisionEventListener");
}

}  // namespace GameFramework::EvolutionRunner
