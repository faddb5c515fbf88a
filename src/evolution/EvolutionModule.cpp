/*
 * Ties component classes from the Module, Extras, Project and EvolutionRunner namespaces to the
 * text names under which the type registry knows them, all in a single function.
 */
#include "evolution/EvolutionModule.h"

#include "evolution/collision/OnCollisionEventListener.h"
#include "evolution/collision/OnTriggerEventListener.h"
#include "evolution/extras/Levitation.h"
#include "evolution/extras/Rotation.h"
#include "evolution/path/ObjectPlacementOnPath.h"
#include "evolution/path/ObjectPositionOnPath.h"
#include "evolution/path/PathObjectMover.h"
#include "evolution/path/PathProgressInterpolator.h"
#include "evolution/physics/PhysicsImpactBehaviour.h"
#include "evolution/physics/RandomPhysicsForce.h"
#include "evolution/runner/EvolutionSkinChanger.h"
#include "platform/content/TypeRegistry.h"

namespace GameFramework::EvolutionRunner {

void RegisterEvolutionModule() {
  using Engine::TypeRegistry;
  // The bases OnTriggerEvent and OnCollisionEvent are not listed because their pure virtual
  // callbacks make them abstract, so no instance of them can be created; a concrete component
  // derived from one is registered under its own name instead.
  TypeRegistry::RegisterComponent<Module::CollisionDetection::OnTriggerEventListener>("OnTriggerEventListener");
  TypeRegistry::RegisterComponent<Module::CollisionDetection::OnCollisionEventListener>("OnCollisionEventListener");
  TypeRegistry::RegisterComponent<Module::Path::ObjectPlacementOnPath>("ObjectPlacementOnPath");
  TypeRegistry::RegisterComponent<Module::Path::ObjectPositionOnPath>("ObjectPositionOnPath");
  TypeRegistry::RegisterComponent<Module::Path::PathObjectMover>("PathObjectMover");
  TypeRegistry::RegisterComponent<Module::Path::PathProgressInterpolator>("PathProgressInterpolator");
  // Extras resolves to GameFramework::Extras through the enclosing namespace, while the registered
  // name carries no namespace at all.
  TypeRegistry::RegisterComponent<Extras::Levitation>("Levitation");
  TypeRegistry::RegisterComponent<Extras::Rotation>("Rotation");
  TypeRegistry::RegisterComponent<Project::Physics::PhysicsImpactBehaviour>("PhysicsImpactBehaviour");
  TypeRegistry::RegisterComponent<Project::Physics::RandomPhysicsForce>("RandomPhysicsForce");
  TypeRegistry::RegisterComponent<EvolutionSkinChanger>("EvolutionSkinChanger");
}

}  // namespace GameFramework::EvolutionRunner
