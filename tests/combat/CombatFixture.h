/*
 * Builds a running game scene in code and hands the tests fighters, items and a clock to drive it.
 * SetUp makes the shared scene and steps it once; Item, MakeEnemy, MakeEnemies and MakePlayer then
 * add to it, StartLevel raises the start event, and Step or Seconds moves time on. One order must
 * be kept: an item has to exist before the fighter that performs it, because MakeFighter gives the
 * animator the clips known at that moment. Results come back through the recorded player states,
 * the captured log and the public pointers to the scene's components.
 */
#pragma once
// Fighters built in code on a live context, stepped by the frame loop at 1/60 s: a game
// manager with the level events, a UI manager with the screen flash and the gameplay menu's
// progress bar, a virtual-camera container with one noisy live camera, and stickmen whose
// body part (a box on real physics) carries the received point, the health and the ragdoll.
// Each fighter has its own animator whose states are the fixture's clips, and an
// AnimatedCombatController mapping items to move animations of given lengths.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "camera/VirtualCameraBehaviour.h"
#include "camera/VirtualCameraContainer.h"
#include "combat/AI.h"
#include "combat/AIController.h"
#include "combat/AutoCombatController.h"
#include "combat/CombatModule.h"
#include "combat/PlayerCombatController.h"
#include "combat/PlayerController.h"
#include "combat/PlayerMovementController.h"
#include "combat/animation/AnimationComponent.h"
#include "combat/hit/AnimatedCombatController.h"
#include "combat/hit/CombatHitPoint.h"
#include "combat/hit/CombatHitRecievedPoint.h"
#include "combat/ragdoll/RagdollComponent.h"
#include "combat/stat/HealthStatComponent.h"
#include "combat/stickman/MeleStickman.h"
#include "core/CoreModule.h"
#include "core/gameevent/GameEvent.h"
#include "flow/FlowModule.h"
#include "flow/GameManager.h"
#include "merge/MergeModule.h"
#include "merge/game/ActionMergeItemAsset.h"
#include "merge/game/MergeGameModule.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/app/EngineServices.h"
#include "platform/app/FrameLoop.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "support/ContextFixture.h"
#include "ui/game/ImageFlash.h"
#include "ui/game/UICGameplayMenu.h"
#include "ui/game/UIManager.h"

namespace CombatTest {

using namespace Game::Scripts;
using GameFramework::Merge::MergableItemAsset;
using Project::Stat::HealthStatComponent;
using State = PlayerCombatController::PlayerCombatState;
using EnemyState = AutoCombatController::PlayerCombatState;
using Movement = PlayerMovementController::PlayerMovementStatus;

// Step hands the loop this same length each time, so the tests can turn seconds into frame counts:
// 0.1 s is 6 frames and 0.2 s is 12.
inline constexpr float kFrame = 1.0f / 60.0f;

// Plain pointers into the world that own nothing: a copy refers to the same fighter, and once the
// root is destroyed the struct must no longer be used.
struct Fighter {
  Engine::GameObject* root = nullptr;
  HealthStatComponent* health = nullptr;
  Engine::Animator* animator = nullptr;
  Engine::GameObject* body = nullptr;  // the body part: a box on real physics
  Engine::Rigidbody* bodyRigidbody = nullptr;
  CombatHitRecievedPoint* received = nullptr;
  com::brenhal::toolset::ragdoll::RagdollComponent* ragdoll = nullptr;
  AnimatedCombatController* combat = nullptr;
  CombatHitPoint* fist = nullptr;
  // Filled by Animation; a second animation for the same clip takes the first one's place here,
  // though both objects stay under the root.
  std::map<std::string, AnimationComponent*> animations;  // by clip name
};

// GoogleTest builds a new instance for each test, so the clips, recorded states and pointers start
// out empty every time.
class CombatFixture : public Engine::Testing::ContextFixture {
 protected:
  void SetUp() override {
    Engine::EngineServices::RegisterTypes();
    com::brenhal::core::RegisterModule();
    RegisterFlowModule();
    GameFramework::Merge::RegisterModule();
    RegisterMergeGameModule();
    RegisterCombatModule();
    // The fixed seed gives the same random sequence in each run, so a fight that draws from it can
    // be repeated.
    Engine::Random::InitState(7);
    // Capture starts before the scene is built, as Completions and Failures count lines over the
    // whole test.
    log = std::make_unique<Engine::LogCapture>();
    loop = std::make_unique<Engine::FrameLoop>(world(), *engine.context.tweens);
    loop->SetBackends({engine.context.window, engine.context.renderer, engine.context.audio, engine.context.mainThread});
    // MakeFighter needs FightIdle, HitHead and HitBody under exactly these names; without them
    // clips_.at in Animation throws. The lengths also decide how long a test has to wait: a 0.4 s
    // hit reaction is over within 0.6 s.
    for (const auto& [name, length] : std::vector<std::pair<std::string, float>>{
             {"FightIdle", 1.0f}, {"Run", 0.6f}, {"HitHead", 0.4f}, {"HitBody", 0.4f}, {"EnemyJab", 0.5f}})
      Clip(name, length);

    // The asset names matter: the log lines that Completions and Failures look for end in them.
    started = MakeAsset<com::brenhal::toolset::gameevent::GameEvent>("OnLevelStarted");
    complete = MakeAsset<com::brenhal::toolset::gameevent::GameEvent>("OnLevelComplete");
    failed = MakeAsset<com::brenhal::toolset::gameevent::GameEvent>("OnLevelFailed");
    Engine::GameObject* gmObject = Engine::GameObject::Create("GameManager");
    // The object stays inactive while its fields are set, so whatever runs on activation already
    // finds the three events. The same pattern is used for the cameras, the menus and the fighters
    // below.
    gmObject->SetActive(false);
    gm = gmObject->AddComponent<GameManager>();
    gm->_enforceVisitOnSplashScreen = false;
    gm->_OnLevelStartedEvent = started;
    gm->_OnLevelCompleteEvent = complete;
    gm->_OnLevelFailedEvent = failed;
    gmObject->SetActive(true);

    Engine::GameObject* cameras = Engine::GameObject::Create("VirtualCameraContainer");
    cameras->AddComponent<Project::Camera::VirtualCameraContainer>();
    Engine::GameObject* live = Engine::GameObject::Create("FollowCamera");
    live->SetActive(false);
    live->AddComponent<Engine::VirtualCamera>()->set_priority(10);
    noise = live->AddComponent<Engine::CameraNoise>();
    // The gain starts at zero, so any other value a test reads was put there by a shake.
    noise->set_amplitudeGain(0);
    live->AddComponent<Project::Camera::VirtualCameraBehaviour>();
    live->SetActive(true);

    Engine::GameObject* uiObject = Engine::GameObject::Create("UIManager");
    uiObject->SetActive(false);
    ui = uiObject->AddComponent<UIManager>();
    Engine::GameObject* flashObject = Engine::GameObject::Create("Flash");
    flashImage = flashObject->AddComponent<Engine::UI::Image>();
    flash = flashObject->AddComponent<ImageFlash>();
    flash->_imageFlashReference = flashImage;
    ui->_imageFlash = flash;
    Engine::GameObject* gameplayObject = Engine::GameObject::Create("UICGameplay");
    gameplayObject->SetActive(false);
    progress = gameplayObject->AddComponent<Engine::UI::Image>();
    progress->set_fillAmount(0);
    // The menu's root object is a child and not the menu's own object, so switching it off leaves
    // the menu component's object active.
    Engine::GameObject* shown = Engine::GameObject::Create("Shown");
    shown->transform()->SetParent(gameplayObject->transform(), false);
    gameplay = gameplayObject->AddComponent<UICGameplayMenu>();
    gameplay->_levelProgression = progress;
    gameplay->_rootObject = shown;
    gameplayObject->SetActive(true);
    ui->_gameplayMenu = gameplay;
    uiObject->SetActive(true);
    // One frame runs here so that the scene has been through the loop once before a test adds its
    // fighters.
    Step();
  }

  void TearDown() override {
    // The log is null if SetUp stopped before creating it, hence the second condition.
    if (HasFailure() && log)
      for (const auto& r : log->Records()) std::cerr << "  log: " << r.text << "\n";
    // The world's objects go before the clips, controllers and assets they point at.
    loop.reset();
    // The loop was built on this world, so it has to be gone by now. Clips and controllers need no
    // call of their own: they are members and are freed after TearDown.
    world().Clear();
    assets_.clear();
  }

  template <class T>
  T* MakeAsset(const std::string& name) {
    // The fixture keeps ownership; the raw pointer handed out stays good until TearDown clears
    // assets_. T must derive from Engine::Object to fit in that list.
    auto asset = std::make_unique<T>();
    asset->set_name(name);
    T* raw = asset.get();
    assets_.push_back(std::move(asset));
    return raw;
  }

  const Engine::AnimationClip* Clip(const std::string& name, float length) {
    // A name is created once and its length is then fixed: asking for "Strike1" with 0.4 and later
    // with 0.3 returns the same 0.4 s clip. The pointer stays valid as more clips are added, since
    // the map holds each clip by unique_ptr.
    auto& slot = clips_[name];
    if (!slot) slot = std::make_unique<Engine::AnimationClip>(name, length, false);
    return slot.get();
  }

  // An item of the given level, with a move clip of `moveLength` seconds that fighters made
  // afterwards can perform.
  ActionMergeItemAsset* Item(const std::string& name, int itemLevel, float moveLength = 0.5f,
                             bool hidesBoard = false) {
    auto* item = MakeAsset<ActionMergeItemAsset>(name);
    // This must equal the clip's name, because MakeFighter finds a move's clip through the item's
    // Name().
    item->_name = name;
    item->_itemLevel = itemLevel;
    item->_isHideMergeboardOnCasting = hidesBoard;
    Clip(name, moveLength);
    return item;
  }

  // An animation component of the fighter playing clip `clip` on its animator.
  AnimationComponent* Animation(Fighter& f, const std::string& clip) {
    // The clip has to be in clips_ already, and it must have been there when the fighter was made,
    // or the fighter's animator has no state for it.
    Engine::GameObject* go = Engine::GameObject::Create(clip);
    go->SetActive(false);
    go->transform()->SetParent(f.root->transform(), false);
    auto* a = go->AddComponent<AnimationComponent>();
    a->_defaultAnimator = f.animator;
    a->_defaultAnimationClip = clips_.at(clip).get();
    go->SetActive(true);
    f.animations[clip] = a;
    return a;
  }

  // A stickman-like fighter tagged `tag` with `maxHealth`; `moves` are items with a clip.
  Fighter MakeFighter(const std::string& name, const std::string& tag, float maxHealth,
                      const std::vector<MergableItemAsset*>& moves, Engine::Vector3 at = {}) {
    Fighter f;
    f.root = Engine::GameObject::Create(name);
    // The root is off until the body, ragdoll, fist and combat controller are wired to one
    // another. Children switched on before that, such as the fist, become active in the scene only
    // together with the root.
    f.root->SetActive(false);
    f.root->set_tag(tag);
    f.root->transform()->set_position(at);
    f.health = f.root->AddComponent<HealthStatComponent>();
    f.health->_baseStatValue = com::brenhal::core::FloatReference(maxHealth);
    f.health->_animationDuration = com::brenhal::core::FloatReference(0.1f);
    auto controller = std::make_unique<Engine::AnimatorController>(name + "Animator");
    // A state is added for each clip existing now, whether or not this fighter uses it. Clips made
    // later are not added, so Item has to be called first.
    for (const auto& [clipName, clip] : clips_) controller->AddState(clipName, clip.get());
    f.animator = f.root->AddComponent<Engine::Animator>();
    f.animator->set_runtimeAnimatorController(controller.get());
    // Moving the unique_ptr leaves the controller at the same address, so the pointer the animator
    // received above stays right.
    controllers_.push_back(std::move(controller));

    f.body = Engine::GameObject::Create(name + "Body");
    f.body->transform()->SetParent(f.root->transform(), false);
    f.body->transform()->set_localPosition({0, 1, 0});
    f.body->AddComponent<Engine::BoxCollider>()->set_size({0.4f, 0.8f, 0.3f});
    f.bodyRigidbody = f.body->AddComponent<Engine::Rigidbody>();
    f.ragdoll = f.root->AddComponent<com::brenhal::toolset::ragdoll::RagdollComponent>();
    // The single body serves as the entire ragdoll, so its rigidbody is where a test can read the
    // throw.
    f.ragdoll->_ragdollRigidbodies = {f.bodyRigidbody};
    f.ragdoll->_ragdollColliders = {f.body->GetComponent<Engine::BoxCollider>()};
    f.received = f.body->AddComponent<CombatHitRecievedPoint>();
    f.received->_healthStatComponent = f.health;
    f.received->_ragdollComponent = f.ragdoll;
    f.received->_animatorReference = f.animator;

    Engine::GameObject* fist = Engine::GameObject::Create(name + "Fist");
    fist->SetActive(false);
    fist->transform()->SetParent(f.root->transform(), false);
    fist->AddComponent<Engine::BoxCollider>()->set_size({0.1f, 0.1f, 0.1f});
    fist->AddComponent<Engine::Rigidbody>();
    f.fist = fist->AddComponent<CombatHitPoint>();
    f.fist->_healthStateComponent = f.health;
    fist->SetActive(true);

    Engine::GameObject* combatObject = Engine::GameObject::Create(name + "Combat");
    combatObject->transform()->SetParent(f.root->transform(), false);
    f.combat = combatObject->AddComponent<AnimatedCombatController>();
    f.root->SetActive(true);
    // The moves are added after activation, so the combat controller is already active with an
    // empty list when they arrive.
    for (MergableItemAsset* move : moves) {
      AnimatedCombatController::CombatMove entry;
      entry._mergableItem = move;
      entry._animationComponent = Animation(f, move->Name());
      f.combat->_listOfAnimatedCombatMove.push_back(entry);
    }
    Animation(f, "FightIdle");
    Animation(f, "HitHead");
    Animation(f, "HitBody");
    return f;
  }

  // The player: its fighter with the combat controller wired as content wires it, the
  // movement controller, and the scene singleton pointing at the enemies' controller.
  Fighter MakePlayer(const std::vector<MergableItemAsset*>& moves, float maxHealth = 100) {
    Fighter f = MakeFighter("Player", "Player", maxHealth, moves);
    // MakeFighter returned an active root; it is switched off again so that the three player
    // components are wired before they go live.
    f.root->SetActive(false);
    playerCombat = f.root->AddComponent<PlayerCombatController>();
    playerCombat->_combatController = f.combat;
    playerCombat->_healthStatComponent = f.health;
    playerCombat->_fightingIdleAnimation = f.animations.at("FightIdle");
    playerCombat->_onHitAnimations = {f.animations.at("HitHead"), f.animations.at("HitBody")};
    // This tag is the one MakeEnemy gives its fighters, and theirs is the "Player" tag set above;
    // the two must stay in step for strikes to find their target.
    playerCombat->_enemyTag = com::brenhal::core::TagReference("Enemy");
    playerCombat->_listOfCombatHit = {f.fist};
    playerMovement = f.root->AddComponent<PlayerMovementController>();
    playerController = f.root->AddComponent<PlayerController>();
    playerController->_playerHealthStatComponent = f.health;
    playerController->_playerCombatController = playerCombat;
    playerController->_playerMovementController = playerMovement;
    playerController->_playerRagdollComponent = f.ragdoll;
    // Null if no enemies were made yet, in which case MakeEnemies fills it in later. A test that
    // builds its scene repeatedly calls MakeEnemies first, so that this takes the new controller
    // and not the destroyed one.
    playerController->_AIController = enemies;
    f.root->SetActive(true);
    // The listener is added after activation, so changes made while activating are not recorded.
    // Those from the level's start are, which is why tests clear states after StartLevel.
    playerCombat->OnPlayerCombatStateChangedEvent.AddListener([this](State s) { states.push_back(s); });
    return f;
  }

  // An enemy with its AI and fighting loop (moves from `moves`, each an item with a clip).
  Fighter MakeEnemy(const std::string& name, float maxHealth, const std::vector<MergableItemAsset*>& moves,
                    Engine::Vector3 at = {}) {
    Fighter f = MakeFighter(name, "Enemy", maxHealth, moves, at);
    f.root->SetActive(false);
    auto* stickman = f.root->AddComponent<MeleStickman>();
    stickman->_healthStatComponent = f.health;
    stickman->_delayOnDisposingBody = 1000;  // the body stays for the test to look at
    auto* combat = f.root->AddComponent<AutoCombatController>();
    combat->_combatController = f.combat;
    combat->_healthStatComponent = f.health;
    // With no moves the list is empty, which gives tests an enemy that has nothing to strike with
    // and only serves as a target.
    combat->_listOfCombatAsset = std::vector<Engine::Ref<MergableItemAsset>>(moves.begin(), moves.end());
    combat->_fightingIdleAnimation = f.animations.at("FightIdle");
    combat->_listOfOnHitAnimations = {f.animations.at("HitHead"), f.animations.at("HitBody")};
    combat->_intervalBetweenTwoCombat = com::brenhal::core::RangeReference(Engine::Vector2{2, 4});
    combat->_enemyTag = com::brenhal::core::TagReference("Player");
    combat->_listOfCombatHit = {f.fist};
    auto* ai = f.root->AddComponent<AI>();
    ai->_stickman = stickman;
    ai->_autoCombatController = combat;
    // The AI and the combat controller share one stance component, not one each.
    ai->_fightingIdleAnimation = f.animations.at("FightIdle");
    f.root->SetActive(true);
    return f;
  }
  static AutoCombatController* EnemyCombat(const Fighter& f) { return f.root->GetComponent<AutoCombatController>(); }
  static AI* EnemyAI(const Fighter& f) { return f.root->GetComponent<AI>(); }

  // The enemies' controller, listing the enemies in fighting order.
  AIController* MakeEnemies(const std::vector<Fighter*>& list) {
    // Only the AI components are stored, so the Fighter structs passed in may be locals of the
    // test. Each must come from MakeEnemy, which adds the AI.
    Engine::GameObject* go = Engine::GameObject::Create("Enemies");
    go->SetActive(false);
    enemies = go->AddComponent<AIController>();
    for (Fighter* f : list) enemies->_listOfStickman.push_back(EnemyAI(*f));
    go->SetActive(true);
    // Covers a player made before its enemies; with no player yet there is nothing to update, and
    // MakePlayer picks up the controller itself.
    if (PlayerController* player = PlayerController::Instance.get()) player->_AIController = enemies;
    return enemies;
  }

  // The animation now started on the fighter's animator: the state it cross-fades into.
  static std::string Playing(const Fighter& f) {
    // The next state's name is empty when no cross-fade is under way, and then the current state
    // counts. Right after a cast this already gives the new move, although the old one is still
    // fading out.
    const std::string& next = f.animator->GetNextStateName();
    return next.empty() ? f.animator->GetCurrentStateName() : next;
  }

  std::size_t Completions() const { return log->Count("GameEvent : OnLevelComplete"); }
  std::size_t Failures() const { return log->Count("GameEvent : OnLevelFailed"); }


 public:
  void StartLevel() {
    // The frame that follows gives reactions to the event that wait for an update the chance to
    // run.
    started->Raise();
    Step();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) loop->Step(kFrame);
  }
  // Adding a half rounds to the nearest frame. Without it, 0.2 s could come out as 11.999 and be
  // cut to 11 frames instead of 12.
  void Seconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

  std::unique_ptr<Engine::LogCapture> log;
  std::unique_ptr<Engine::FrameLoop> loop;
  com::brenhal::toolset::gameevent::GameEvent* started = nullptr;
  com::brenhal::toolset::gameevent::GameEvent* complete = nullptr;
  com::brenhal::toolset::gameevent::GameEvent* failed = nullptr;
  GameManager* gm = nullptr;
  UIManager* ui = nullptr;
  ImageFlash* flash = nullptr;
  Engine::UI::Image* flashImage = nullptr;
  UICGameplayMenu* gameplay = nullptr;
  Engine::UI::Image* progress = nullptr;
  Engine::CameraNoise* noise = nullptr;
  AIController* enemies = nullptr;
  PlayerCombatController* playerCombat = nullptr;
  PlayerMovementController* playerMovement = nullptr;
  PlayerController* playerController = nullptr;
  std::vector<State> states;

 private:
  // Declared before controllers_, so it is destroyed after them: the controllers' states were
  // given plain pointers to these clips.
  std::map<std::string, std::unique_ptr<Engine::AnimationClip>> clips_;
  std::vector<std::unique_ptr<Engine::AnimatorController>> controllers_;
  std::vector<std::unique_ptr<Engine::Object>> assets_;
};

}  // namespace CombatTest
