/*
 * Gives physics tests objects, time and a record of contacts. Step drives the physics world
 * without a frame loop, and the world calls the probe's listener methods meanwhile, so entries
 * stand in the order the reports arrived. The probe does not count steps itself: a test that needs
 * step numbers must set the probe's step before it calls Step.
 */
#pragma once
// A live engine context with its physics world, stepped directly at a fixed 1/50 s, and a
// probe that records every contact report of its object.
#include <string>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/CollisionListener.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/ContextFixture.h"

namespace Engine::Testing {

inline constexpr float kStep = 0.02f;

struct ContactProbe : Behaviour, CollisionListener {
  struct Entry {
    std::string what;
    std::string other;
    Vector3 firstPoint;
    int step;
  };
  std::vector<Entry> entries;
  int step = 0;
  void Record(const char* what, const Collision& c) {
    // The name is copied into a string, so the entry stays readable after the other object is
    // destroyed.
    entries.push_back({what, c.gameObject() ? c.gameObject()->name() : "?", c.GetContact(0).point, step});
  }
  void OnCollisionEnter(const Collision& c) override { Record("enter", c); }
  void OnCollisionStay(const Collision& c) override { Record("stay", c); }
  void OnCollisionExit(const Collision& c) override { Record("exit", c); }
  void OnTriggerEnter(Collider* other) override { entries.push_back({"trigger enter", other->gameObject()->name(), {}, step}); }
  void OnTriggerExit(Collider* other) override { entries.push_back({"trigger exit", other->gameObject()->name(), {}, step}); }
  int Count(const std::string& what) const {
    int n = 0;
    // The match is on the whole string, so counting "enter" leaves out "trigger enter".
    for (auto& e : entries) n += e.what == what;
    return n;
  }
};

class PhysicsFixture : public ContextFixture {
 protected:
  PhysicsWorld& physics() { return *engine.context.physics; }
  GameObject* Make(const std::string& name, Vector3 position, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    // Set after parenting, so position is in world space for a child too; set before, the parent's
    // pose would shift it.
    go->transform()->set_position(position);
    return go;
  }
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) physics().Step(kStep);
  }
};

}  // namespace Engine::Testing
