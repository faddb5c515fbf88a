// The combat feedback in a level of the fixture game (a real game manager raising the level
// events), stepped at 1/60 s: the health bar's two fillers, the damage numbers, the screen
// flash; and the bar and number templates of the game's content.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "camera/CameraModule.h"
#include "camera/HardLookAtCamera.h"
#include "combat/CombatModule.h"
#include "combat/stat/HealthStatComponent.h"
#include "flow/FlowFixture.h"
#include "merge/MergeModule.h"
#include "merge/game/MergeGameModule.h"
#include "platform/content/ContentDatabase.h"
#include "platform/content/JsonText.h"
#include "platform/content/Template.h"
#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"
#include "platform/object/Transform.h"
#include "platform/scene/SceneManager.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Image.h"
#include "ui/game/AnimatedHealthBar.h"
#include "ui/game/DamagedFlyingTextBehaviour.h"
#include "ui/game/DamagedFlyingTextController.h"
#include "ui/game/ImageFlash.h"
#include "ui/game/UIGameModule.h"

using namespace Game::Scripts;
using Engine::GameObject;
using Project::Stat::HealthStatComponent;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class CombatFeedback : public FlowTest::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    GameFramework::Merge::RegisterModule();
    RegisterMergeGameModule();
    RegisterUIGameModule();
    RegisterCombatModule();
    Project::Camera::RegisterModule();
  }
  // Boots the fixture game into its first level scene, where the game manager lives.
  void StartAtTheFirstLevel() {
    StartRuntime(Fixtures("menus"));
    ASSERT_TRUE(runtime->Boot());
    for (int i = 0; i < 30 && capture->Count("GameEvent : OnSceneLoaded") < 2; ++i) Step();
    ASSERT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Level01");
    ASSERT_TRUE(gm());
  }
  // A health of 100 whose own slide is short (0.05 s), so each hit is announced from the
  // value the previous one left.
  HealthStatComponent* MakeHealth() {
    GameObject* go = GameObject::Create("Stickman");
    go->SetActive(false);
    auto* health = go->AddComponent<HealthStatComponent>();
    health->_baseStatValue = 100;
    health->_animationDuration = 0.05f;
    go->SetActive(true);
    return health;
  }
  AnimatedHealthBar* MakeBar(HealthStatComponent* health) {
    GameObject* root = GameObject::Create("BarRoot");
    GameObject* bar = GameObject::Create("Bar");
    auto* view = bar->AddComponent<AnimatedHealthBar>();
    view->_healthStatComponent = health;
    view->_rootOfHealthBar = root->transform();
    view->_damageFiller = GameObject::Create("Damage")->AddComponent<Engine::UI::Image>();
    view->_healFiller = GameObject::Create("Heal")->AddComponent<Engine::UI::Image>();
    view->_damageFiller->set_fillAmount(0.3f);  // the level start sets both to full
    return view;
  }
  void StartLevel() { gm()->OnLevelStartedEvent()->Raise(); }
  void Hit(HealthStatComponent* health, float amount) { health->AddStatValue(amount); }
};

TEST_F(CombatFeedback, AHitShowsOnTheBrightBarAtOnceAndTheDamageBarFollowsAfterTheDelay) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheFirstLevel());
  HealthStatComponent* health = MakeHealth();
  AnimatedHealthBar* bar = MakeBar(health);
  StartLevel();
  EXPECT_FLOAT_EQ(bar->_damageFiller->fillAmount(), 1);
  EXPECT_FLOAT_EQ(bar->_healFiller->fillAmount(), 1);

  Hit(health, -30);
  EXPECT_FLOAT_EQ(bar->_healFiller->fillAmount(), 0.7f);
  std::vector<float> damage;
  for (int i = 0; i < 60; ++i) {
    Step();
    damage.push_back(bar->_damageFiller->fillAmount());
  }
  // Full for the first 0.5 s (30 frames; float steps may take one more) ...
  for (int i = 0; i < 29; ++i) EXPECT_FLOAT_EQ(damage[i], 1) << "frame " << i;
  // ... then sliding down to 0.7 in 0.25 s, never past it.
  int firstMove = 29;
  while (firstMove < 60 && damage[firstMove] == 1) ++firstMove;
  ASSERT_LE(firstMove, 31);
  for (int i = firstMove + 1; i < 60; ++i) {
    EXPECT_LE(damage[i], damage[i - 1]);
    EXPECT_GE(damage[i], 0.7f - 1e-6f);
  }
  EXPECT_GT(damage[firstMove + 7], 0.7f);  // still on its way half-way through
  const int settled = firstMove + static_cast<int>(0.25f / kDt);
  ASSERT_LT(settled, 60);
  EXPECT_FLOAT_EQ(damage[settled], 0.7f);
  EXPECT_FLOAT_EQ(bar->_healFiller->fillAmount(), 0.7f);
}

TEST_F(CombatFeedback, ASecondHitWithinTheDelayCancelsTheFirstPendingUpdate) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheFirstLevel());
  HealthStatComponent* health = MakeHealth();
  AnimatedHealthBar* bar = MakeBar(health);
  StartLevel();
  std::vector<std::pair<float, float>> hits;
  health->OnValueDecreased.Add([&](float a, float b) { hits.emplace_back(a, b); });

  Hit(health, -20);
  Step(12);  // 0.2 s
  Hit(health, -20);
  ASSERT_EQ(hits, (std::vector<std::pair<float, float>>{{100, 80}, {80, 60}}));
  EXPECT_FLOAT_EQ(bar->_healFiller->fillAmount(), 0.6f);
  // Where the first hit's update would have run (0.5 s after it), nothing moves.
  for (int i = 0; i < 29; ++i) {
    Step();
    ASSERT_FLOAT_EQ(bar->_damageFiller->fillAmount(), 1) << "frame " << i;
  }
  // 0.5 s after the second hit the bar jumps to 0.8 (the second hit's start) and slides to 0.6.
  float first = 1;
  for (int i = 0; i < 3 && first == 1; ++i) {
    Step();
    first = bar->_damageFiller->fillAmount();
  }
  EXPECT_LE(first, 0.8f);
  EXPECT_GT(first, 0.7f);
  Step(20);
  EXPECT_FLOAT_EQ(bar->_damageFiller->fillAmount(), 0.6f);
}

TEST_F(CombatFeedback, AHealMovesOnlyTheBrightBar) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheFirstLevel());
  HealthStatComponent* health = MakeHealth();
  AnimatedHealthBar* bar = MakeBar(health);
  StartLevel();
  Hit(health, -40);
  Step(60);
  ASSERT_FLOAT_EQ(bar->_damageFiller->fillAmount(), 0.6f);
  health->AddStatValue(15);
  EXPECT_FLOAT_EQ(bar->_healFiller->fillAmount(), 0.75f);
  Step(60);
  EXPECT_FLOAT_EQ(bar->_damageFiller->fillAmount(), 0.6f);
  EXPECT_FLOAT_EQ(bar->_healFiller->fillAmount(), 0.75f);
}

TEST_F(CombatFeedback, ShowingHidingAndDeathScaleTheRoot) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheFirstLevel());
  HealthStatComponent* health = MakeHealth();
  AnimatedHealthBar* bar = MakeBar(health);
  Engine::Transform* root = bar->_rootOfHealthBar.get();
  root->set_localScale({0, 0, 0});
  StartLevel();

  bar->DisapparHealthBar();  // not shown: nothing
  bar->AppearHealthBar();
  EXPECT_TRUE(bar->IsAppeard());
  Step(3);
  EXPECT_GT(root->localScale().x, 0);
  EXPECT_LT(root->localScale().x, 1);
  Step(5);  // 0.1 s in all
  EXPECT_FLOAT_EQ(root->localScale().x, 1);
  bar->DisapparHealthBar();
  EXPECT_FALSE(bar->IsAppeard());
  Step(7);
  EXPECT_FLOAT_EQ(root->localScale().y, 0);
  bar->AppearHealthBar();
  Step(7);

  // Death hides it over 0.2 s and leaves the shown flag as it was.
  Hit(health, -100);
  EXPECT_TRUE(bar->IsAppeard());
  Step(6);
  EXPECT_GT(root->localScale().x, 0);
  Step(7);
  EXPECT_FLOAT_EQ(root->localScale().x, 0);
  EXPECT_TRUE(bar->IsAppeard());
}

TEST_F(CombatFeedback, TheBarStopsFollowingWhenTheLevelEnds) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheFirstLevel());
  HealthStatComponent* health = MakeHealth();
  AnimatedHealthBar* bar = MakeBar(health);
  StartLevel();
  StartLevel();  // a second start does not listen twice
  EXPECT_EQ(health->OnValueDecreased.Count(), 2u);  // the health's own death check and the bar
  gm()->OnLevelFailedEvent()->Raise();
  EXPECT_EQ(health->OnValueDecreased.Count(), 1u);
  Hit(health, -50);
  Step(60);
  EXPECT_FLOAT_EQ(bar->_healFiller->fillAmount(), 1);
  EXPECT_FLOAT_EQ(bar->_damageFiller->fillAmount(), 1);
  // A bar that goes while the health lives leaves nothing behind on it.
  StartLevel();
  GameObject::DestroyImmediate(bar->gameObject());
  EXPECT_EQ(health->OnValueDecreased.Count(), 1u);
  Hit(health, 20);
}

class DamageNumbers : public CombatFeedback {
 protected:
  void SetUp() override {
    CombatFeedback::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartAtTheFirstLevel());
    const auto json = Engine::JsonText::Parse(R"({
      "name": "Number",
      "components": [
        {"type": "TextLabel", "fields": {"color": [1, 1, 1, 1]}},
        {"type": "DamagedFlyingTextBehaviour", "fields": {"_textReference": {"component": "Number:TextLabel"},
                                                          "_durationForAnimation": 2}}
      ]})",
                                              "Number");
    ASSERT_TRUE(json);
    numberTemplate = std::make_unique<Engine::Template>("Number", *json);
    health = MakeHealth();
    numbers = health->gameObject()->AddComponent<DamagedFlyingTextController>();
    numbers->_healthStatComponent = health;
    numbers->_templateForText = numberTemplate.get();
    numbers->SetWorldCanvas(GameObject::Create("NumberOrigin")->transform());
    StartLevel();
  }
  void TearDown() override {
    numberTemplate.reset();
    CombatFeedback::TearDown();
  }
  struct Shown {
    std::string text;
    Engine::Color color;
  };
  std::vector<Shown> Numbers() const {
    std::vector<Shown> out;
    for (const auto& n : numbers->ListOfFlyingTextBehaviour())
      out.push_back({n->_textReference->text(), n->InitialColor()});
    return out;
  }

  std::unique_ptr<Engine::Template> numberTemplate;
  HealthStatComponent* health = nullptr;
  DamagedFlyingTextController* numbers = nullptr;
};

TEST_F(DamageNumbers, ThreeHitsInOneFrameShowThreeRedPlusNumbersAQuarterSecondApart) {
  // Asked in one frame, all three are announced from the same shown value.
  Hit(health, -10);
  Hit(health, -20);
  Hit(health, -5);
  EXPECT_EQ(numbers->ActiveCounter(), 3);
  std::vector<std::size_t> counts;
  for (int i = 0; i < 40; ++i) {
    Step();
    counts.push_back(Numbers().size());
  }
  const auto shown = Numbers();
  ASSERT_EQ(shown.size(), 3u);
  const std::vector<std::string> texts = {shown[0].text, shown[1].text, shown[2].text};
  EXPECT_EQ(texts, (std::vector<std::string>{"+10", "+20", "+5"}));
  for (const Shown& s : shown) EXPECT_EQ(s.color, (Engine::Color{1, 0, 0, 1}));
  // One at once, the next 15 frames (0.25 s) later, the third 15 after that, or a frame later.
  EXPECT_EQ(counts[0], 1u);
  EXPECT_EQ(counts[13], 1u);
  EXPECT_EQ(counts[16], 2u);
  EXPECT_EQ(counts[28], 2u);
  EXPECT_EQ(counts[32], 3u);
}

TEST_F(DamageNumbers, HealingShowsGreenAndTheAmountHasNoDecimals) {
  Hit(health, -50);
  Step(30);
  health->AddStatValue(12.6f);
  Step(30);
  const auto shown = Numbers();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, "+13");
  EXPECT_EQ(shown[1].color, (Engine::Color{0, 1, 0, 1}));

  struct Case {
    float amount;
    const char* text;
  };
  for (const Case& c : {Case{12.6f, "+13"}, Case{12.4f, "+12"}, Case{0.5f, "+1"}, Case{30, "+30"}, Case{0, "+0"}})
    EXPECT_EQ(DamagedFlyingTextController::AmountText(c.amount), c.text) << c.amount;
}

TEST_F(DamageNumbers, NumbersStopWhenTheLevelIsCompleteAndGoWhenTheirTimeIsUp) {
  Hit(health, -10);
  Step(2);
  gm()->OnLevelCompleteEvent()->Raise();
  Hit(health, -10);
  EXPECT_EQ(numbers->ActiveCounter(), 1);
  Step(130);  // the number's two seconds
  EXPECT_EQ(numbers->ActiveCounter(), 0);
  EXPECT_TRUE(Numbers().empty());
}

TEST_F(CombatFeedback, AFlashUsesItsOwnCurveAndDurationAndASecondFlashRestarts) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheFirstLevel());
  GameObject* go = GameObject::Create("Flash");
  auto* image = go->AddComponent<Engine::UI::Image>();
  auto* flash = go->AddComponent<ImageFlash>();
  flash->_imageFlashReference = image;
  flash->_flashColor = {1, 0.2f, 0.1f, 1};
  flash->_alphaCurve = Engine::AnimationCurve::Constant(0, 1, 0.6f);
  flash->_duration = 0.5f;

  flash->Flash(nullptr, 1, -1);
  Step(3);
  EXPECT_FLOAT_EQ(image->color().a, 0.6f);  // the component's own curve
  EXPECT_FLOAT_EQ(image->color().g, 0.2f);
  Step(24);  // 0.45 s
  EXPECT_TRUE(flash->IsFlashing());
  Step(6);  // 0.55 s: its own duration is over
  EXPECT_FALSE(flash->IsFlashing());
  EXPECT_FLOAT_EQ(image->color().a, 0.6f);

  flash->Flash(nullptr, 1, -1);
  Step(12);
  // A second flash during the first starts again from 0 with its own values and colour.
  flash->_flashColor = {0, 0, 1, 1};
  const Engine::AnimationCurve fade = Engine::AnimationCurve::Linear(0, 1, 1, 0);
  flash->Flash(&fade, 0.5f, 1);
  Step();
  EXPECT_NEAR(image->color().a, 0.5f, 0.05f);  // near curve(0) × 0.5
  EXPECT_FLOAT_EQ(image->color().b, 1);
  Step(58);
  EXPECT_TRUE(flash->IsFlashing());  // one second, not what was left of the first
  Step(3);
  EXPECT_FALSE(flash->IsFlashing());
  EXPECT_NEAR(image->color().a, 0, 1e-6f);
}

// The content's pieces: a bar about 0.8 m wide above a 1.8 m stickman and a number, both
// facing the camera and wired inside.
class FeedbackTemplates : public Engine::Testing::RuntimeFixture {
 protected:
  void SetUp() override {
    com::brenhal::core::RegisterModule();
    RegisterFlowModule();
    RegisterUIGameModule();
    RegisterCombatModule();
    Project::Camera::RegisterModule();
    StartRuntime(COMBOFORGE_ASSETS_DIR);
  }
};

TEST_F(FeedbackTemplates, TheHealthBarAndTheFlyingNumberLoadWired) {
  GameObject* stickman = GameObject::Create("Stickman");
  GameObject* bar = Engine::Instantiate(Engine::Resources::Load<Engine::Template>("HealthBar"), stickman->transform());
  ASSERT_TRUE(bar);
  auto* view = bar->GetComponent<AnimatedHealthBar>();
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->_rootOfHealthBar.get());
  EXPECT_TRUE(view->_damageFiller.get());
  EXPECT_TRUE(view->_healFiller.get());
  EXPECT_NE(view->_damageFiller.get(), view->_healFiller.get());
  EXPECT_EQ(view->_healFiller->fillMethod(), Engine::UI::Image::FillMethod::Horizontal);
  auto* rect = dynamic_cast<Engine::RectTransform*>(bar->transform());
  ASSERT_TRUE(rect);
  const float width = rect->rect().width * bar->transform()->lossyScale().x;
  EXPECT_NEAR(width, 0.8f, 0.05f);
  EXPECT_GT(bar->transform()->position().y, 1.8f);
  EXPECT_LT(bar->transform()->position().y, 2.3f);
  EXPECT_TRUE(bar->GetComponent<Project::Camera::HardLookAtCamera>());

  GameObject* number = Engine::Instantiate(Engine::Resources::Load<Engine::Template>("FlyingDamageText"));
  ASSERT_TRUE(number);
  auto* behaviour = number->GetComponent<DamagedFlyingTextBehaviour>();
  ASSERT_TRUE(behaviour);
  ASSERT_TRUE(behaviour->_textReference.get());
  EXPECT_GT(behaviour->_durationForAnimation, 0);
  EXPECT_TRUE(number->GetComponent<Project::Camera::HardLookAtCamera>());
  EXPECT_EQ(capture->Texts(Engine::LogLevel::Error), std::vector<std::string>{});
  // The bar is a level-flow listener; here no game manager runs.
  for (const std::string& warning : capture->Texts(Engine::LogLevel::Warning))
    EXPECT_NE(warning.find("no GameManager exists"), std::string::npos) << warning;
}

}  // namespace
