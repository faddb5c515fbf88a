// The application's two boosts: one live controller, both timers started and stopped
// together, and each boost's answer read from its own timer's stored state.
#include <gtest/gtest.h>

#include "platform/prefs/PlayerPrefs.h"
#include "services/monetization/GlobalMonetizationStateController.h"
#include "support/MonetizationFixture.h"

using namespace Engine;
using com::brenhal::gameplay::service::GlobalMonetizationStateController;

namespace {

using GlobalMonetizationStateControllerTest = AdsTest::MonetizationFixture;

// Wires one controller to two separate timers while its object is inactive, then checks that it
// acts on both together but answers for each apart. The answers follow the preference store, so
// writing a key is enough to switch a boost on without running its timer. A second controller then
// has to give way to the first.
TEST_F(GlobalMonetizationStateControllerTest, BothBoostsStartStopAndAnswerFromTheirOwnTimers) {
  MakeAds();
  auto* coin = MakeTimer("Coin", 30);
  auto* water = MakeTimer("Water", 30);
  GameObject* go = GameObject::Create("GlobalMonetizationStateController");
  go->SetActive(false);
  auto* global = go->AddComponent<GlobalMonetizationStateController>();
  global->earningBooster = coin;
  global->waterPowerBooster = water;
  go->SetActive(true);
  EXPECT_EQ(GlobalMonetizationStateController::Instance.get(), global);
  EXPECT_TRUE(go->scene() == runtime->world().persistentScene());

  EXPECT_FALSE(global->IsCoinEarnBoostEnabled() || global->IsWaterBoostEnabled());
  // Only the key of the timer named Water is written; the coin answer staying false shows that the
  // two keys do not mix.
  PlayerPrefs::SetInt("TRACKER_FOR_ACTIVE_Water_MONETIZATION", 1);
  EXPECT_FALSE(global->IsCoinEarnBoostEnabled());
  EXPECT_TRUE(global->IsWaterBoostEnabled());

  global->StartMonetization();
  EXPECT_TRUE(coin->IsMonetizationControllerRunning() && water->IsMonetizationControllerRunning());
  global->StopMonetization();
  EXPECT_FALSE(coin->IsMonetizationControllerRunning() || water->IsMonetizationControllerRunning());

  GameObject* second = GameObject::Create("GlobalMonetizationStateController (2)");
  second->AddComponent<GlobalMonetizationStateController>();
  // The Ref reads false once its object is destroyed, where the raw pointer would dangle. The Step
  // after it gives the removal a frame to happen.
  Ref<GameObject> secondRef(second);
  Step();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(GlobalMonetizationStateController::Instance.get(), global);
}

}  // namespace
