#pragma once
// Levels for the navigation tests: a 20 x 20 m floor at height 0 with, optionally, a wall
// across the middle (x in [-0.5, 0.5], z in [-5, 5], 2 m high), baked by a surface that is
// added last, as a loaded scene would have every object before the surface is created.
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/object/GameObject.h"

namespace NavigationTest {

inline Engine::NavMeshSource* AddBox(const char* name, Engine::Vector3 center, Engine::Vector3 size, int area) {
  Engine::GameObject* o = Engine::GameObject::Create(name);
  o->transform()->set_position(center);
  auto* s = o->AddComponent<Engine::NavMeshSource>();
  s->set_size(size);
  s->set_area(area);
  return s;
}

inline void AddFloor() { AddBox("Floor", {0, -0.1f, 0}, {20, 0.2f, 20}, Engine::NavMeshSource::kWalkable); }
inline void AddWall() { AddBox("Wall", {0, 1, 0}, {1, 2, 10}, Engine::NavMeshSource::kNotWalkable); }

inline Engine::NavMeshSurface* Bake(Engine::NavMeshBuildSettings settings = {}) {
  Engine::GameObject* level = Engine::GameObject::Create("Level");
  // Settings go in before the surface exists: its creation bakes.
  level->SetActive(false);
  auto* surface = level->AddComponent<Engine::NavMeshSurface>();
  surface->set_settings(settings);
  level->SetActive(true);
  return surface;
}

inline Engine::NavMeshAgent* AddAgent(Engine::Vector3 at, float stoppingDistance = 0.5f) {
  Engine::GameObject* o = Engine::GameObject::Create("Agent");
  o->transform()->set_position(at);
  auto* agent = o->AddComponent<Engine::NavMeshAgent>();
  agent->set_stoppingDistance(stoppingDistance);
  return agent;
}

inline bool InsideWall(Engine::Vector3 p) { return p.x > -0.5f && p.x < 0.5f && p.z > -5 && p.z < 5; }

}  // namespace NavigationTest
