#pragma once
// The animation components' world: the camera fixture's stage (a container with a live
// default camera to shake) plus clips and an animator made in code. Every clip moves the
// animator's object along x by one unit per second of clip time, so a pose tells the state
// time; the controller has a state per clip, named like it, after the default "Idle".
#include <memory>
#include <string>
#include <vector>

#include "camera/CameraFixture.h"
#include "combat/CombatModule.h"
#include "combat/animation/AnimationComponent.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace AnimationTest {

class AnimationTestStage : public CameraTest::CameraFixture {
 protected:
  void SetUp() override {
    CameraFixture::SetUp();
    Game::Scripts::RegisterCombatModule();
    StartStage();
  }

  Engine::AnimationLibrary& library() { return runtime->context().animation->library(); }

  const Engine::AnimationClip* Clip(const std::string& name, float length) {
    auto clip = std::make_unique<Engine::AnimationClip>(name, length, false);
    Engine::AnimationClip::BoneCurves& root = clip->AddBone("");
    root.position.times = {0, length};
    root.position.values = {{0, 0, 0}, {length, 0, 0}};
    return library().Add(std::move(clip));
  }

  // An animator on a new object "Fighter" whose controller plays the given clips.
  Engine::Animator* MakeAnimator(const std::vector<const Engine::AnimationClip*>& clips,
                                 const std::string& name = "Fighter") {
    auto controller = std::make_unique<Engine::AnimatorController>(name + "Controller");
    controller->AddState("Idle", nullptr);
    for (const Engine::AnimationClip* clip : clips) controller->AddState(clip->name(), clip);
    const Engine::AnimatorController* added = library().Add(std::move(controller));
    auto* animator = Engine::GameObject::Create(name)->AddComponent<Engine::Animator>();
    animator->set_runtimeAnimatorController(added);
    return animator;
  }

  // An animation component made the way content makes it: fields first, then created.
  template <typename Configure>
  Game::Scripts::AnimationComponent* MakeAnimation(Engine::Animator* animator, const Engine::AnimationClip* clip,
                                                   Configure configure, const std::string& name = "Move") {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->SetActive(false);
    auto* animation = go->AddComponent<Game::Scripts::AnimationComponent>();
    animation->_defaultAnimator = animator;
    animation->_defaultAnimationClip = clip;
    configure(*animation);
    go->SetActive(true);
    return animation;
  }
  Game::Scripts::AnimationComponent* MakeAnimation(Engine::Animator* animator, const Engine::AnimationClip* clip) {
    return MakeAnimation(animator, clip, [](Game::Scripts::AnimationComponent&) {});
  }
};

}  // namespace AnimationTest
