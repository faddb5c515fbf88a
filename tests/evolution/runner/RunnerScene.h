#pragma once
// Pieces of a runner stage built in code on the running engine: a straight Bézier path along
// +z, a collider to stand for the runner (tag "Player") that the test moves by its transform,
// and trigger objects with the collision listener the runner's interactables need.
#include <string>
#include <vector>

#include "evolution/collision/OnTriggerEventListener.h"
#include "platform/object/GameObject.h"
#include "platform/path/BezierPath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

namespace EvolutionTest {

inline Engine::BezierPath* StraightPath(const std::string& name, float length, Engine::Vector3 start = {}) {
  auto* go = Engine::GameObject::Create(name);
  go->transform()->set_position(start);
  auto* path = go->AddComponent<Engine::BezierPath>();
  path->SetPoints({{0, 0, 0}, {0, 0, length / 3}, {0, 0, 2 * length / 3}, {0, 0, length}});
  return path;
}

inline Engine::GameObject* RunnerBody(const std::string& tag = "Player", Engine::Vector3 at = {0, 0, -10}) {
  auto* go = Engine::GameObject::Create("RunnerBody");
  go->set_tag(tag);
  go->transform()->set_position(at);
  go->AddComponent<Engine::SphereCollider>()->set_radius(0.3f);
  return go;
}

// A 2 x 2 x 0.2 box at a point, with the trigger-event listener, ready for a trigger-event
// component T (added last, so it finds the listener when it is created).
template <class T>
T* TriggerObject(const std::string& name, Engine::Vector3 at) {
  auto* go = Engine::GameObject::Create(name);
  go->transform()->set_position(at);
  go->AddComponent<Engine::BoxCollider>()->set_size({2, 2, 0.2f});
  go->AddComponent<Module::CollisionDetection::OnTriggerEventListener>();
  return go->AddComponent<T>();
}

}  // namespace EvolutionTest
