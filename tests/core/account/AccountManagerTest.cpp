/*
 * Checks currency accounts on a headless runtime: how balances start, change and persist, and how
 * managers share Instance. Make wakes a manager with its settings in place, AddBalance or
 * DeductBalance moves a currency's target, and stepping the runtime carries the current balance
 * there. The two numbers must be kept apart: the target moves at once, the current balance lags
 * until the animation lands. Listeners are called with the current value as soon as they are
 * registered, so tests clear their lists before the change they study.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/account/AccountManager.h"
#include "platform/object/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "support/ToolkitFixture.h"

using com::brenhal::core::AccountManager;
using com::brenhal::core::AccountManagerCurrencyEnum;
using com::brenhal::core::AccountManagerSettings;
using com::brenhal::core::CoreEnums;
using State = CoreEnums::ValueChangedState;
using Seen = std::vector<std::pair<double, State>>;

namespace {

constexpr auto kCash = AccountManagerCurrencyEnum::DEFAULT;
// Built from its number, which is also the currency's place in CurrencyTypes().
constexpr AccountManagerCurrencyEnum kGems{1};

// The settings asset is looked up anew for each test, after the base fixture has started the
// runtime it comes from.
class AccountManagerTest : public ToolkitTest::ToolkitFixture {
 protected:
  void SetUp() override {
    ToolkitFixture::SetUp();
    settings = Asset<AccountManagerSettings>("AccountManagerSetting");
    ASSERT_NE(settings, nullptr);
  }
  // A manager on an object of its own, its fields set before it wakes.
  AccountManager* Make(CoreEnums::InstanceBehaviour behaviour = CoreEnums::InstanceBehaviour::UseAsReference) {
    Engine::GameObject* go = Engine::GameObject::Create("Accounts");
    go->SetActive(false);
    auto* manager = go->AddComponent<AccountManager>();
    manager->instanceBehaviour = behaviour;
    manager->accountManagerSettings = settings;
    go->SetActive(true);
    return manager;
  }
  // Steps until the currency's animation ends (a bounded number of frames).
  void Settle(AccountManager* manager, AccountManagerCurrencyEnum currency = kCash) {
    // The limit keeps an animation that doesn't end from hanging the test. The assertion below
    // then reports it, but returns only from this helper, so the calling test goes on.
    for (int i = 0; i < 120 && manager->FindCurrency(currency)->IsAnimationRunning(); ++i) Step();
    ASSERT_FALSE(manager->FindCurrency(currency)->IsAnimationRunning());
  }
  // Matches the whole text, not a part of it. The captured records pile up during a test, so a
  // second refusal is expected as a count of 2.
  std::size_t Errors(const std::string& text) const {
    std::size_t n = 0;
    for (const auto& r : capture->Records()) n += r.level == Engine::LogLevel::Error && r.text == text;
    return n;
  }
  AccountManagerSettings* settings = nullptr;
};

TEST_F(AccountManagerTest, ANewPlayerStartsWithTheDefaultsSaved) {
  // Checked before Make to show that it is the waking manager that writes the keys.
  EXPECT_FALSE(Engine::PlayerPrefs::HasKey("AM_Currency_DEFAULT"));
  AccountManager* manager = Make();
  ASSERT_EQ(manager->CurrencyTypes().size(), 2u);
  EXPECT_TRUE(Engine::PlayerPrefs::HasKey("AM_Currency_DEFAULT"));
  EXPECT_TRUE(Engine::PlayerPrefs::HasKey("AM_Currency_GEMS"));
  EXPECT_DOUBLE_EQ(manager->GetCurrentBalance(kCash), 100.0);
  EXPECT_DOUBLE_EQ(manager->GetCurrentBalance(kGems), 5.0);
  EXPECT_EQ(manager->GetNameOfCurrency(kCash), "Cash");
  EXPECT_EQ(manager->GetNameOfCurrency(kGems), "Gems");
  EXPECT_EQ(manager->CurrencyTypes()[1]->GetCurrencyName(), "GEMS");
  EXPECT_EQ(settings->GetNumberOfAvailableCurrency(), 2);
}

TEST_F(AccountManagerTest, AChangeStepsTowardsTheTargetAndLandsOnIt) {
  AccountManager* manager = Make();
  Seen steps, ends;
  // Registers a step listener and an end listener together. Both are called at once with 100 and
  // VALUE_UNCHANGED, before there is a change.
  manager->OnBalanceChangeEvent([&](double v, State s) { steps.emplace_back(v, s); },
                                [&](double v, State s) { ends.emplace_back(v, s); }, kCash);
  EXPECT_EQ(steps, (Seen{{100, State::VALUE_UNCHANGED}}));
  EXPECT_EQ(ends, (Seen{{100, State::VALUE_UNCHANGED}}));
  steps.clear();
  ends.clear();

  manager->AddBalance(50, kCash);
  EXPECT_TRUE(manager->FindCurrency(kCash)->IsAnimationRunning());
  ASSERT_EQ(steps.size(), 1u);  // the first step, t = 0, runs at once and changes nothing
  EXPECT_DOUBLE_EQ(steps[0].first, 100.0);
  Settle(manager);
  // r = 0.1, 0.0833, 0.0666, 0.0499, 0.0332, 0.0165, then the target itself.
  ASSERT_EQ(steps.size(), 7u);
  // Starts at 1 because the step at t = 0 still reports the old balance of 100.
  for (std::size_t i = 1; i < steps.size(); ++i) {
    EXPECT_GE(steps[i].first, steps[i - 1].first) << i;
    EXPECT_EQ(steps[i].second, State::VALUE_INCREASED);
  }
  // Index 5 is the last interpolated step, short of the target; index 6 is the target itself, so
  // no rounding is left in the final balance.
  EXPECT_LT(steps[5].first, 150.0);
  EXPECT_EQ(steps.back(), (std::pair{150.0, State::VALUE_INCREASED}));
  EXPECT_EQ(ends, (Seen{{150, State::VALUE_INCREASED}}));
  EXPECT_DOUBLE_EQ(manager->GetCurrentBalance(kCash), 150.0);
}

TEST_F(AccountManagerTest, DeductingChecksTheStoredBalanceNotTheTarget) {
  AccountManager* manager = Make();
  manager->AddBalance(50, kCash);
  // The target is already 150 but the stored balance is still 100, so taking 150 is refused and
  // the running increase isn't disturbed.
  EXPECT_FALSE(manager->DeductBalance(150, kCash));
  EXPECT_EQ(Errors("Insufficient Balance!!"), 1u);
  Settle(manager);
  EXPECT_DOUBLE_EQ(manager->GetCurrentBalance(kCash), 150.0);

  Seen ends;
  manager->OnBalanceChangingEndEvent([&](double v, State s) { ends.emplace_back(v, s); }, kCash);
  ends.clear();
  // Taking exactly the whole balance is allowed and ends at 0. After that even 0.5 is too much.
  EXPECT_TRUE(manager->DeductBalance(150, kCash));
  Settle(manager);
  EXPECT_EQ(ends, (Seen{{0, State::VALUE_DECREASED}}));
  EXPECT_FALSE(manager->DeductBalance(0.5, kCash));
  EXPECT_EQ(Errors("Insufficient Balance!!"), 2u);
}

TEST_F(AccountManagerTest, AZeroChangeStillAnimatesAndAChangeMidwayMovesTheTarget) {
  AccountManager* manager = Make();
  Seen ends;
  manager->OnBalanceChangingEndEvent([&](double v, State s) { ends.emplace_back(v, s); }, kGems);
  ends.clear();
  // A change of 0 isn't skipped: it runs an animation and its end is reported as unchanged.
  manager->AddBalance(0, kGems);
  EXPECT_TRUE(manager->FindCurrency(kGems)->IsAnimationRunning());
  Settle(manager, kGems);
  EXPECT_EQ(ends, (Seen{{5, State::VALUE_UNCHANGED}}));

  ends.clear();
  manager->AddBalance(10, kGems);
  Step(2);
  // The target goes 5 + 10 = 15, then 15 - 3 = 12, with a single end event. The reported state
  // follows the last change, so it says decreased although 12 is more than the starting 5.
  manager->AddBalance(-3, kGems);  // joins the running animation
  Settle(manager, kGems);
  EXPECT_EQ(ends, (Seen{{12, State::VALUE_DECREASED}}));
  EXPECT_DOUBLE_EQ(manager->GetCurrentBalance(kCash), 100.0);  // the other currency untouched
}

TEST_F(AccountManagerTest, TheTargetAloneMovesWithoutAnAnimation) {
  AccountManager* manager = Make();
  AccountManager::CurrencyType* cash = manager->FindCurrency(kCash);
  // Sets the target to 100 - 40 = 60 and the state at once, but starts no routine, so ten frames
  // leave the balance at 100.
  cash->SetNewTargetForAccountBalance(-40);
  EXPECT_EQ(cash->GetBalanceState(), State::VALUE_DECREASED);
  EXPECT_DOUBLE_EQ(cash->GetTargetedBalance(), 60.0);
  EXPECT_FALSE(cash->IsAnimationRunning());
  Step(10);
  EXPECT_DOUBLE_EQ(cash->GetCurrentBalance(), 100.0);
  manager->AddBalance(0, kCash);  // the next animation heads for the moved target
  Settle(manager);
  EXPECT_DOUBLE_EQ(cash->GetCurrentBalance(), 60.0);
}

TEST_F(AccountManagerTest, BalancesSurviveARestartAndAStoppedAnimationCanRestart) {
  AccountManager* manager = Make();
  manager->AddBalance(20, kCash);
  // Four frames are too few for the change to finish, so the balance is caught strictly between
  // 100 and 120.
  Step(4);
  manager->gameObject()->SetActive(false);  // stops its routines mid-change
  EXPECT_FALSE(manager->FindCurrency(kCash)->IsAnimationRunning());
  const double stopped = manager->GetCurrentBalance(kCash);
  EXPECT_GT(stopped, 100.0);
  EXPECT_LT(stopped, 120.0);
  manager->gameObject()->SetActive(true);
  // The target of 120 outlives the stopped routine, so adding 0 is enough to carry the balance the
  // rest of the way.
  manager->AddBalance(0, kCash);
  Settle(manager);
  EXPECT_DOUBLE_EQ(manager->GetCurrentBalance(kCash), 120.0);

  // A new runtime stands for the next launch of the game. The settings are fetched again because
  // the old pointer came from the earlier runtime, and Make uses them.
  StartRuntime(Fixtures("toolkit"));
  ASSERT_TRUE(runtime->Boot());
  settings = Asset<AccountManagerSettings>("AccountManagerSetting");
  EXPECT_DOUBLE_EQ(Make()->GetCurrentBalance(kCash), 120.0);
}

TEST_F(AccountManagerTest, AnUnknownCurrencyIsReportedAndChangesNothing) {
  AccountManager* manager = Make();
  constexpr AccountManagerCurrencyEnum kMissing{7};
  manager->AddBalance(10, kMissing);
  EXPECT_FALSE(manager->DeductBalance(1, kMissing));
  EXPECT_DOUBLE_EQ(manager->GetCurrentBalance(kMissing), 0.0);
  EXPECT_EQ(manager->GetNameOfCurrency(kMissing), "");
  EXPECT_EQ(manager->OnBalanceChangingEvent([](double, State) {}, kMissing), 0u);
  // One error for each of the five calls above. The queries fall back to 0 and an empty name, and
  // the registration returns 0.
  EXPECT_EQ(Errors("AccountManager: no currency 7 (there are 2)"), 5u);
  EXPECT_DOUBLE_EQ(manager->GetCurrentBalance(kCash), 100.0);

  Engine::GameObject* bare = Engine::GameObject::Create("Bare");
  bare->SetActive(false);
  bare->AddComponent<AccountManager>();
  // Waking without settings logs one error naming the object.
  bare->SetActive(true);
  EXPECT_EQ(Errors("AccountManager on Bare has no accountManagerSettings: no currencies"), 1u);
}

TEST_F(AccountManagerTest, ASingletonSurvivesSceneLoadsAndLaterOnesGo) {
  ASSERT_TRUE(Engine::SceneManager::LoadScene("Wallet"));
  // Gives the load two frames to take effect before Instance is read.
  Step(2);
  Engine::Ref<AccountManager> first = AccountManager::Instance;
  ASSERT_TRUE(first);
  EXPECT_DOUBLE_EQ(first->GetCurrentBalance(kCash), 100.0);
  ASSERT_TRUE(Engine::SceneManager::LoadScene("Wallet"));
  Step(2);
  // The first manager must still be alive after the second load, not just replaced by an equal
  // one. It sits in the persistent scene, which loading "Wallet" again doesn't clear.
  EXPECT_TRUE(first);
  EXPECT_EQ(AccountManager::Instance, first);
  EXPECT_TRUE(first->gameObject()->scene()->IsPersistent());
  // The second scene's manager destroyed its object.
  EXPECT_TRUE(Engine::SceneManager::GetActiveScene()->GetRootGameObjects().empty());

  // Cached: each new one takes the place; as a reference: Instance is left alone.
  AccountManager* cached = Make(CoreEnums::InstanceBehaviour::CashedAsInstance);
  EXPECT_EQ(AccountManager::Instance.get(), cached);
  Make(CoreEnums::InstanceBehaviour::UseAsReference);
  EXPECT_EQ(AccountManager::Instance.get(), cached);
}

}  // namespace
