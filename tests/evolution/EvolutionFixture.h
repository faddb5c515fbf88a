#pragma once
// A live engine context for the evolution framework's tests, with its types registered and a
// frame of its own: one physics step of 1/50 s (contact reports arrive in it), then the first
// frame steps and the per-frame steps, with the same frame time.
#include <string>

#include "evolution/EvolutionModule.h"
#include "platform/content/TypeRegistry.h"
#include "platform/object/FramePhase.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/time/Time.h"
#include "support/ContextFixture.h"

namespace Engine::Testing {

class EvolutionFixture : public ContextFixture {
 protected:
  static constexpr float kFrame = 0.02f;
  EvolutionFixture() { GameFramework::EvolutionRunner::RegisterEvolutionModule(); }

  GameObject* Make(const std::string& name, Vector3 position = {}, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    go->transform()->set_position(position);
    return go;
  }
  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Time::BeginFrame(kFrame);
      engine.context.physics->Step(kFrame);
      world().RunStarts();
      world().RunPhase(FramePhase::Update);
    }
  }
};

}  // namespace Engine::Testing
