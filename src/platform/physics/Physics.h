#pragma once
// The physics facade game code calls: queries, the collision matrix, gravity and the trigger
// rule of queries, on the current context's PhysicsWorld. Main thread, live context only.
#include <limits>
#include <vector>

#include "platform/math/Ray.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

namespace Engine {

class Physics {
 public:
  static constexpr int kAllLayers = -1;

  // The nearest hit within maxDistance on a collider whose layer is in layerMask. Mesh hits
  // fill triangleIndex and textureCoord. Back faces of meshes are not hit; a ray starting
  // inside a convex collider may report it at distance 0.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = kAllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                            int layerMask = kAllLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  static Vector3 gravity();
  static void set_gravity(Vector3 value);
  // Whether queries hit triggers when they do not say (true, the common engine convention).
  static bool queriesHitTriggers();
  static void set_queriesHitTriggers(bool value);

  // Registers the physics components with the type registry (once per process).
  static void RegisterTypes();
};

}  // namespace Engine
