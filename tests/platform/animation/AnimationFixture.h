#pragma once
// The animation tests' world: a live context whose animation library reads
// tests/fixtures/animation, and a small rig built from objects: "Fighter" (the animator's
// object) with "Arm", and "Hand" below the arm. Frames evaluate the animators directly.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/math/Vector.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "support/ContextFixture.h"

namespace Engine::Testing {

class AnimationFixture : public ContextFixture {
 protected:
  void SetUp() override {
    library().SetRoot(std::filesystem::path(COMBOFORGE_FIXTURES_DIR) / "animation");
  }
  AnimationSystem& animation() { return *engine.context.animation; }
  AnimationLibrary& library() { return animation().library(); }

  // The rig, with an animator playing the named controller (none: no controller set).
  Animator* MakeFighter(const std::string& controller = "Fighter") {
    fighter = GameObject::Create("Fighter");
    GameObject* armObject = GameObject::Create("Arm");
    arm = armObject->transform();
    arm->SetParent(fighter->transform(), false);
    GameObject* handObject = GameObject::Create("Hand");
    hand = handObject->transform();
    hand->SetParent(arm, false);
    Animator* a = fighter->AddComponent<Animator>();
    if (!controller.empty()) a->set_runtimeAnimatorController(library().Controller(controller));
    return a;
  }
  void Frame(float dt) { animation().Evaluate(dt); }

  static void ExpectRotation(Quaternion actual, Vector3 eulerDegrees, float toleranceDegrees = 0.01f) {
    EXPECT_LT(Quaternion::Angle(actual, Quaternion::Euler(eulerDegrees)), toleranceDegrees)
        << "rotation is " << actual.eulerAngles().x << ", " << actual.eulerAngles().y << ", "
        << actual.eulerAngles().z;
  }

  GameObject* fighter = nullptr;
  Transform* arm = nullptr;
  Transform* hand = nullptr;
};

}  // namespace Engine::Testing
