/*
 * Makes the player, the enemies and their movement, animation, hit and ragdoll components known to
 * the type registry, each under a string. The stat components come in through their own module's
 * function, called from here, so one call covers both groups.
 */
#include "combat/CombatModule.h"

#include "combat/AI.h"
#include "combat/AIController.h"
#include "combat/AutoCombatController.h"
#include "combat/PlayerCombatController.h"
#include "combat/PlayerController.h"
#include "combat/PlayerMovement.h"
#include "combat/PlayerMovementController.h"
#include "combat/animation/AnimationCompilationComponent.h"
#include "combat/animation/AnimationComponent.h"
#include "combat/animation/InterpolatorComponent.h"
#include "combat/animation/ScaleInterpolatorComponent.h"
#include "combat/animation/TransformInterpolatorComponent.h"
#include "combat/hit/AnimatedCombatController.h"
#include "combat/hit/CombatController.h"
#include "combat/hit/CombatHitPoint.h"
#include "combat/hit/CombatHitRecievedPoint.h"
#include "combat/hit/CombatMove.h"
#include "combat/navmesh/NavMeshMovementComponent.h"
#include "combat/ragdoll/RagdollComponent.h"
#include "combat/stat/HealthStatComponent.h"
#include "combat/stat/StatModule.h"
#include "combat/stickman/MeleStickman.h"
#include "combat/stickman/Stickman.h"
#include "platform/content/TypeRegistry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "ui/game/AnimatedHealthBar.h"

namespace Game::Scripts {

void RegisterCombatModule() {
  using Engine::TypeRegistry;
  // The string is separate from the C++ name: renaming a class leaves it unchanged, while editing
  // it changes the name that the registry is given. A new component of this module needs its own
  // line here and its header above.
  TypeRegistry::RegisterComponent<PlayerController>("PlayerController");
  TypeRegistry::RegisterComponent<PlayerCombatController>("PlayerCombatController");
  TypeRegistry::RegisterComponent<PlayerMovementController>("PlayerMovementController");
  TypeRegistry::RegisterComponent<PlayerMovement>("PlayerMovement");
  TypeRegistry::RegisterComponent<AI>("AI");
  TypeRegistry::RegisterComponent<AIController>("AIController");
  TypeRegistry::RegisterComponent<AutoCombatController>("AutoCombatController");
  // This class lives in another namespace, but its string carries no qualifier. Strings therefore
  // have to differ even where namespaces would keep two classes apart.
  TypeRegistry::RegisterComponent<Project::NavMesh::NavMeshMovementComponent>("NavMeshMovementComponent");
  TypeRegistry::RegisterComponent<AnimationComponent>("AnimationComponent");
  TypeRegistry::RegisterComponent<AnimationCompilationComponent>("AnimationCompilationComponent");
  TypeRegistry::RegisterComponent<InterpolatorComponent>("InterpolatorComponent");
  TypeRegistry::RegisterComponent<ScaleInterpolatorComponent>("ScaleInterpolatorComponent");
  TypeRegistry::RegisterComponent<TransformInterpolatorComponent>("TransformInterpolatorComponent");
  TypeRegistry::RegisterComponent<CombatHitPoint>("CombatHitPoint");
  TypeRegistry::RegisterComponent<CombatHitRecievedPoint>("CombatHitRecievedPoint");
  // An enemy's strike reaches AutoCombatController::OnHit through the hit event of a CombatMove,
  // so it depends on both types being registered.
  TypeRegistry::RegisterComponent<CombatMove>("CombatMove");
  TypeRegistry::RegisterComponent<AnimatedCombatController>("AnimatedCombatController");
  TypeRegistry::RegisterComponent<CombatController>("CombatController");
  TypeRegistry::RegisterComponent<com::brenhal::toolset::ragdoll::RagdollComponent>("RagdollComponent");
  Project::Stat::RegisterStatModule();
  TypeRegistry::RegisterComponent<Stickman>("Stickman");
  TypeRegistry::RegisterComponent<MeleStickman>("MeleStickman");
}

}  // namespace Game::Scripts
