// The stats on a bare engine run, stepped at 1/60 s: what each request announces and in which
// order, the slide restarting from the shown value, death on request, and the text binding.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "combat/stat/DamageStatComponent.h"
#include "combat/stat/HealthStatComponent.h"
#include "platform/object/GameObject.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"

using Project::Stat::HealthStatComponent;
using Project::Stat::StatComponent;

namespace {

class Stats : public EngineTest::EngineFixture {
 protected:
  // A health of `max` with the given default slide duration, created at its maximum.
  HealthStatComponent* MakeHealth(float max, float duration = 0.5f) {
    Engine::GameObject* go = Engine::GameObject::Create("Stickman");
    go->SetActive(false);  // the fields are set before the stat is created
    auto* health = go->AddComponent<HealthStatComponent>();
    health->_baseStatValue = max;
    health->_animationDuration = duration;
    go->SetActive(true);
    return health;
  }
  // Brings the shown value to `value` at once (a slide of 0 s, stepped once).
  void SetShown(StatComponent* stat, float value) {
    stat->AddStatValue(value - stat->CurrentStatValue(), 0);
    Step();
    ASSERT_FLOAT_EQ(stat->CurrentStatValue(), value);
  }
};

std::string Num(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Every request-time notification of a stat, in the order raised.
std::vector<std::string>* Record(StatComponent* stat, std::vector<std::string>* out) {
  stat->OnValueIncreased.Add([out](float a, float b) { out->push_back("Increased(" + Num(a) + "," + Num(b) + ")"); });
  stat->OnValueDecreased.Add([out](float a, float b) { out->push_back("Decreased(" + Num(a) + "," + Num(b) + ")"); });
  stat->OnValueChanged.Add([out](float a, float b) { out->push_back("Changed(" + Num(a) + "," + Num(b) + ")"); });
  stat->OnPassingInterpolatedStatValue.Add([out](float a) { out->push_back("Passing(" + Num(a) + ")"); });
  return out;
}

TEST_F(Stats, ARequestAnnouncesItsClampedTargetInOrder) {
  struct Case {
    float shown, request;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {90, 20, {"Increased(90,100)", "Changed(90,100)", "Passing(1)"}},
      {30, -500, {"Decreased(30,0)", "Changed(30,0)", "Passing(0)"}},
      {50, 0, {"Changed(50,50)", "Passing(0.5)"}},
      {100, 25, {"Changed(100,100)", "Passing(1)"}},  // held at the maximum: neither rise nor fall
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("shown " + Num(c.shown) + ", request " + Num(c.request));
    HealthStatComponent* health = MakeHealth(100);
    SetShown(health, c.shown);
    std::vector<std::string> seen;
    Record(health, &seen);
    health->AddStatValue(c.request);
    EXPECT_EQ(seen, c.expected);
    EXPECT_FLOAT_EQ(health->CurrentStatValue(), c.shown);  // the value has not moved yet
  }
}

TEST_F(Stats, TheSlideReportsTheShownValueAndTheRequestedAmountOnEveryStep) {
  HealthStatComponent* health = MakeHealth(100, 0.5f);
  std::vector<float> shown, amounts, fractions;
  health->OnAnimatedValueChanged.Add([&](float v, float amount) {
    shown.push_back(v);
    amounts.push_back(amount);
  });
  health->OnAnimatedPassingInterpolatedStatValue.Add([&](float f) { fractions.push_back(f); });
  health->AddStatValue(-30);
  Step(40);
  ASSERT_GE(shown.size(), 30u);  // 0.5 s at 60 frames a second
  EXPECT_FLOAT_EQ(shown.back(), 70);
  EXPECT_FLOAT_EQ(health->CurrentStatValue(), 70);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(amounts[i], -30);
    EXPECT_FLOAT_EQ(fractions[i], shown[i] / 100);
    if (i > 0) {
      EXPECT_LE(shown[i], shown[i - 1]);
    }
  }
  // A request of 0 still restarts the slide, from the shown value to the same value.
  shown.clear();
  health->AddStatValue(0);
  Step(40);
  ASSERT_FALSE(shown.empty());
  for (float v : shown) EXPECT_FLOAT_EQ(v, 70);
}

TEST_F(Stats, ARequestDuringASlideStartsFromTheShownValueNotFromTheEarlierTarget) {
  HealthStatComponent* health = MakeHealth(100, 0.5f);
  std::vector<std::string> seen;
  Record(health, &seen);
  health->AddStatValue(-30);
  while (health->CurrentStatValue() > 94) Step();
  const float shown = health->CurrentStatValue();
  ASSERT_GT(shown, 70);  // still sliding
  seen.clear();
  health->AddStatValue(-30);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0], "Decreased(" + Num(shown) + "," + Num(shown - 30) + ")");  // 94 → 64, not 40
  Step(40);
  EXPECT_FLOAT_EQ(health->CurrentStatValue(), shown - 30);

  // Two requests before the slide has stepped both start from the same shown value.
  HealthStatComponent* other = MakeHealth(100, 0.5f);
  other->AddStatValue(-30);
  other->AddStatValue(-30);
  Step(40);
  EXPECT_FLOAT_EQ(other->CurrentStatValue(), 70);
}

TEST_F(Stats, HealthDiesTheMomentADecreaseTargetsZeroOrLess) {
  struct Case {
    float request;
    bool dies;
  };
  const Case cases[] = {{-100, true}, {-130, true}, {-99, false}, {-0.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("request " + Num(c.request));
    HealthStatComponent* health = MakeHealth(100);
    int died = 0;
    health->OnDied.Add([&] { ++died; });
    health->AddStatValue(c.request);
    EXPECT_EQ(health->IsAlive(), !c.dies);  // at request time, before any step
    EXPECT_EQ(died, c.dies ? 1 : 0);
    Step(40);
    EXPECT_FLOAT_EQ(health->CurrentStatValue(), c.dies ? 0 : 100 + c.request);
    // While dead, a further decrease raises no second death.
    health->AddStatValue(-500);
    EXPECT_EQ(died, 1);
    // The engine still finds a dead health on its object.
    EXPECT_EQ(health->gameObject()->GetComponent<HealthStatComponent>(), health);
  }
}

TEST_F(Stats, ADisabledHealthDoesNotDieAndEnablingItLaterDoesNotKillIt) {
  HealthStatComponent* health = MakeHealth(100);
  int died = 0;
  health->OnDied.Add([&] { ++died; });
  health->set_enabled(false);
  health->AddStatValue(-100);
  Step(40);
  EXPECT_FLOAT_EQ(health->CurrentStatValue(), 0);
  health->set_enabled(true);
  EXPECT_TRUE(health->IsAlive());
  EXPECT_EQ(died, 0);
  health->AddStatValue(-1);  // already at 0: no decrease, so no death either
  EXPECT_TRUE(health->IsAlive());
  health->AddStatValue(50, 0);
  Step();
  health->AddStatValue(-60);  // enabled again: a decrease to 0 now kills
  EXPECT_FALSE(health->IsAlive());
  EXPECT_EQ(died, 1);
}

TEST_F(Stats, ReviveAndDie) {
  HealthStatComponent* health = MakeHealth(100, 0.25f);
  int died = 0, alived = 0;
  health->OnDied.Add([&] { ++died; });
  health->OnAlived.Add([&] { ++alived; });
  // Die passes through the decrease (one death) and then announces its own.
  health->Die();
  EXPECT_FALSE(health->IsAlive());
  EXPECT_EQ(died, 2);
  Step(30);
  EXPECT_FLOAT_EQ(health->CurrentStatValue(), 0);
  // Revive makes it alive without giving the value back.
  health->Revive();
  EXPECT_TRUE(health->IsAlive());
  EXPECT_EQ(alived, 1);
  Step(10);
  EXPECT_FLOAT_EQ(health->CurrentStatValue(), 0);
  health->AddStatValue(40);
  Step(30);
  EXPECT_FLOAT_EQ(health->CurrentStatValue(), 40);
}

TEST_F(Stats, ResettingClampsTheValueIntoALoweredRange) {
  HealthStatComponent* health = MakeHealth(100);
  std::vector<std::string> seen;
  Record(health, &seen);
  health->_baseStatValue = 60;
  health->ResetStatValue(true);
  EXPECT_EQ(seen, (std::vector<std::string>{"Decreased(100,60)", "Changed(100,60)", "Passing(1)"}));
  Step(10);  // 0.1 s
  EXPECT_FLOAT_EQ(health->CurrentStatValue(), 60);
  EXPECT_EQ(health->AdditionalStatValue(), 0);
  EXPECT_TRUE(health->IsAlive());
}

TEST_F(Stats, TheTextIsPrefixBlankNumberBlankPostfix) {
  struct Case {
    std::string prefix, postfix;
    int decimals;
    float value;
    std::string expected;
  };
  const Case cases[] = {
      {"HP", "", 0, 57.6f, "HP 58 "},
      {"", "", 0, 57.4f, " 57 "},
      {"", "", 2, 3.14159f, " 3.14 "},
      {"HP", "%", 1, 0.25f, "HP 0.3 %"},  // a half rounds away from zero
      {"", "", 0, 2.5f, " 3 "},
      {"", "", 0, 0, " 0 "},
      {"", "", 3, 7, " 7.000 "},
      {"", "", -2, 7.6f, " 8 "},  // a negative count shows no decimals
  };
  for (const Case& c : cases)
    EXPECT_EQ(StatComponent::StatText(c.prefix, c.value, c.decimals, c.postfix), c.expected)
        << c.value << " with " << c.decimals << " decimals";

  // The binding writes the shown value into the text and the fill image on every step.
  HealthStatComponent* health = MakeHealth(100, 0.2f);
  auto* label = health->gameObject()->AddComponent<Engine::TextLabel>();
  auto* filler = health->gameObject()->AddComponent<Engine::UI::Image>();
  health->_statText = label;
  health->_statFiller = filler;
  health->_prefix = "HP";
  health->AddStatValue(-42.4f);
  Step(20);
  EXPECT_EQ(label->text(), "HP 58 ");
  EXPECT_FLOAT_EQ(filler->fillAmount(), 0.576f);
}

TEST_F(Stats, ADamageStatIsAPlainStat) {
  Engine::GameObject* go = Engine::GameObject::Create("Fists");
  go->SetActive(false);
  auto* damage = go->AddComponent<Project::Stat::DamageStatComponent>();
  damage->_baseStatValue = 12;
  go->SetActive(true);
  EXPECT_FLOAT_EQ(damage->CurrentStatValue(), 12);
  EXPECT_FLOAT_EQ(damage->CurrentMaxStatValue(), 12);
  EXPECT_FLOAT_EQ(damage->CurrentInterpolatedStatValue(), 1);
}

}  // namespace
