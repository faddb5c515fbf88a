#pragma once
// Fighters for the combat tests, on the animation stage (a headless run with a main camera,
// clips and animators made in code): tagged roots with a health stat, body parts (kinematic
// capsules with a received point) and hit points (kinematic spheres), all in the real
// physics world. The fixed step is the frame's, so each Step() is one physics step, and a
// hit point placed on a body part touches it on every step.
#include <string>
#include <vector>

#include "combat/animation/AnimationTestStage.h"
#include "combat/hit/CombatHitPoint.h"
#include "combat/hit/CombatHitRecievedPoint.h"
#include "combat/ragdoll/RagdollComponent.h"
#include "combat/stat/HealthStatComponent.h"
#include "platform/object/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/Time.h"
#include "support/RagdollRecipe.h"

namespace CombatTest {

class FighterStage : public AnimationTest::AnimationTestStage {
 protected:
  void SetUp() override {
    AnimationTestStage::SetUp();
    Engine::Time::set_fixedDeltaTime(runtime->settings().dt);
  }

  // An animation of `clip` on `animator`, on an object of its own name.
  Game::Scripts::AnimationComponent* MakeNamedAnimation(Engine::Animator* animator, const Engine::AnimationClip* clip,
                                                   const std::string& name) {
    return MakeAnimation(animator, clip, [](Game::Scripts::AnimationComponent&) {}, name);
  }

  // A stickman root carrying the tag and a health of `health`.
  static Project::Stat::HealthStatComponent* MakeFighter(const std::string& name, const std::string& tag,
                                                         float health = 100) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->set_tag(tag);
    go->SetActive(false);
    auto* stat = go->AddComponent<Project::Stat::HealthStatComponent>();
    stat->_baseStatValue = com::brenhal::core::FloatReference(health);
    stat->_animationDuration = com::brenhal::core::FloatReference(0.1f);
    go->SetActive(true);
    return stat;
  }

  // A body part of `owner`'s stickman: a kinematic capsule (radius 0.3, 1 high) at `at`.
  static Game::Scripts::CombatHitRecievedPoint* MakeBodyPart(Project::Stat::HealthStatComponent* owner,
                                                             const std::string& name, Engine::Vector3 at) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    if (owner) go->transform()->SetParent(owner->transform(), false);
    go->transform()->set_position(at);
    go->SetActive(false);
    auto* capsule = go->AddComponent<Engine::CapsuleCollider>();
    capsule->set_radius(0.3f);
    capsule->set_height(1);
    auto* body = go->AddComponent<Engine::Rigidbody>();
    body->set_isKinematic(true);
    body->set_useGravity(false);
    auto* point = go->AddComponent<Game::Scripts::CombatHitRecievedPoint>();
    point->_healthStatComponent = owner;
    go->SetActive(true);
    return point;
  }

  // A fist of `owner`'s stickman looking for `filteredTag`: a sphere of radius 0.1 at `at`,
  // detecting from the start.
  static Game::Scripts::CombatHitPoint* MakeHitPoint(Project::Stat::HealthStatComponent* owner,
                                                     const std::string& filteredTag, Engine::Vector3 at,
                                                     const std::string& name = "Fist") {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    if (owner) go->transform()->SetParent(owner->transform(), false);
    go->transform()->set_position(at);
    go->SetActive(false);
    go->AddComponent<Engine::SphereCollider>()->set_radius(0.1f);
    go->AddComponent<Engine::Rigidbody>();
    auto* point = go->AddComponent<Game::Scripts::CombatHitPoint>();
    point->_defaultDetactionStatus = true;
    point->_healthStateComponent = owner;
    point->_filteredTag = com::brenhal::core::TagReference(filteredTag);
    go->SetActive(true);
    return point;
  }

  // The recipe's ragdoll under `owner`'s root, with an animator on the root, a received point
  // on every bone and the RagdollComponent (created in `physical` mode) on the root.
  static com::brenhal::toolset::ragdoll::RagdollComponent* MakeRagdoll(Project::Stat::HealthStatComponent* owner,
                                                                      bool physical) {
    using namespace Engine::Testing;
    Engine::GameObject* root = owner->gameObject();
    root->SetActive(false);
    auto* animator = root->AddComponent<Engine::Animator>();
    std::vector<Engine::GameObject*> bones;
    std::vector<Engine::Ref<Engine::Rigidbody>> bodies;
    std::vector<Engine::Ref<Engine::Collider>> colliders;
    for (const RagdollBone& b : kRagdollBones) {
      Engine::GameObject* go = Engine::GameObject::Create(b.name);
      go->transform()->SetParent(b.parent >= 0 ? bones[static_cast<std::size_t>(b.parent)]->transform() : root->transform(),
                                 false);
      go->transform()->set_localPosition(b.local);
      auto* capsule = go->AddComponent<Engine::CapsuleCollider>();
      capsule->set_radius(b.radius);
      capsule->set_height(b.height);
      capsule->set_direction(b.direction);
      capsule->set_center(b.center);
      auto* body = go->AddComponent<Engine::Rigidbody>();
      body->set_mass(b.mass);
      if (b.parent >= 0) {
        auto* joint = go->AddComponent<Engine::CharacterJoint>();
        joint->connectedBody = bodies[static_cast<std::size_t>(b.parent)];
        joint->axis = RagdollTwistAxis(b);
        joint->swingAxis = kRagdollSwingAxis;
      }
      auto* received = go->AddComponent<Game::Scripts::CombatHitRecievedPoint>();
      received->_healthStatComponent = owner;
      received->_animatorReference = animator;
      bones.push_back(go);
      bodies.emplace_back(body);
      colliders.emplace_back(capsule);
    }
    auto* ragdoll = root->AddComponent<com::brenhal::toolset::ragdoll::RagdollComponent>();
    ragdoll->_ragdollParentBindHip = bones[0]->transform();
    ragdoll->_defaultStatOfRagdoll = physical;
    ragdoll->_ragdollRigidbodies = bodies;
    ragdoll->_ragdollColliders = colliders;
    for (Engine::GameObject* bone : bones) bone->GetComponent<Game::Scripts::CombatHitRecievedPoint>()->_ragdollComponent = ragdoll;
    root->SetActive(true);
    return ragdoll;
  }

  struct Hit {
    Engine::Vector3 point;
    Game::Scripts::CombatHitRecievedPoint* received;
  };
  static void Record(Game::Scripts::CombatHitPoint* point, std::vector<Hit>& hits) {
    point->OnHit.AddListener(
        [&hits](Engine::Vector3 at, Game::Scripts::CombatHitRecievedPoint* received) { hits.push_back({at, received}); });
  }
};

}  // namespace CombatTest
