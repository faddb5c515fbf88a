#include "combat/CombatModule.h"

#include "combat/PlayerCombatController.h"
#include "combat/PlayerController.h"
#include "combat/PlayerMovementController.h"
#include "combat/animation/AnimationCompilationComponent.h"
#include "combat/animation/AnimationComponent.h"
#include "combat/animation/InterpolatorComponent.h"
#include "combat/animation/ScaleInterpolatorComponent.h"
#include "combat/animation/TransformInterpolatorComponent.h"
#include "combat/ragdoll/RagdollComponent.h"
#include "combat/stat/StatModule.h"
#include "platform/content/TypeRegistry.h"

namespace Game::Scripts {

void RegisterCombatModule() {
  using Engine::TypeRegistry;
  TypeRegistry::RegisterComponent<PlayerController>("PlayerController");
  TypeRegistry::RegisterComponent<PlayerCombatController>("PlayerCombatController");
  TypeRegistry::RegisterComponent<PlayerMovementController>("PlayerMovementController");
  TypeRegistry::RegisterComponent<AnimationComponent>("AnimationComponent");
  TypeRegistry::RegisterComponent<AnimationCompilationComponent>("AnimationCompilationComponent");
  TypeRegistry::RegisterComponent<InterpolatorComponent>("InterpolatorComponent");
  TypeRegistry::RegisterComponent<ScaleInterpolatorComponent>("ScaleInterpolatorComponent");
  TypeRegistry::RegisterComponent<TransformInterpolatorComponent>("TransformInterpolatorComponent");
  TypeRegistry::RegisterComponent<com::brenhal::toolset::ragdoll::RagdollComponent>("RagdollComponent");
  Project::Stat::RegisterStatModule();
}

}  // namespace Game::Scripts
