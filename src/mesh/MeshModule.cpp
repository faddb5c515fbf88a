/*
 * Enters the module's component types in the engine's type registry, each under a string key equal
 * to its class name.
 */
#include "mesh/MeshModule.h"

#include "mesh/AreaFiller.h"
#include "mesh/CirculerMeshGeneration.h"
#include "mesh/PlaneGeneration.h"
#include "mesh/PlaneMeshGeneration.h"
#include "mesh/QuadGenerator.h"
#include "platform/content/TypeRegistry.h"

namespace Project::Mesh {

void RegisterModule() {
  using Engine::TypeRegistry;
  // MeshGenerator has pure virtual getters, so no object of exactly this type can exist; the
  // concrete generators have their own entries.
  TypeRegistry::RegisterComponent<MeshGenerator>("MeshGenerator");
  TypeRegistry::RegisterComponent<QuadGenerator>("QuadGenerator");
  TypeRegistry::RegisterComponent<PlaneMeshGeneration>("PlaneMeshGeneration");
  TypeRegistry::RegisterComponent<CirculerMeshGeneration>("CirculerMeshGeneration");
  TypeRegistry::RegisterComponent<AreaFiller>("AreaFiller");
  TypeRegistry::RegisterComponent<PlaneGeneration>("PlaneGeneration");
}

}  // namespace Project::Mesh
