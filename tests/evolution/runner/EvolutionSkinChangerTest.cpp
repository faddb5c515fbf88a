/*
 * Drives the manager's age and checks which of a character's skins are left active. Character
 * builds the object with one child per skin year, Initialize connects its changer to the manager,
 * and AgeTo then sets an age whose notification makes the changer switch skins; Shown reads the
 * result from the children's active flags. Start has to come first, since both Initialize and
 * AgeTo depend on the manager it makes. Initialize alone switches nothing, so each test sends an
 * age before it expects a change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evolution/runner/EvolutionFixture.h"
#include "evolution/runner/EvolutionSkinChanger.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace EvolutionTest {
namespace {

using Engine::GameObject;
using GameFramework::EvolutionRunner::EvolutionSkinChanger;

constexpr double kYear = 360 * 86400.0;

class EvolutionSkinChangerTest : public EvolutionFixture {
 protected:
  // A character with one skin per year, in the given (editor) order, all shown at first.
  EvolutionSkinChanger* Character(const std::vector<int>& years, bool initializeOnStart = false) {
    GameObject* character = GameObject::Create("Runner");
    // Kept inactive while it is put together, so that it becomes active only once the skin list
    // and the start flag are filled in.
    character->SetActive(false);
    auto* changer = character->AddComponent<EvolutionSkinChanger>();
    for (int year : years) {
      GameObject* skin = GameObject::Create("Skin" + std::to_string(year));
      skin->transform()->SetParent(character->transform(), false);
      changer->_evolutionSkin.push_back({skin, year});
    }
    changer->_initializeOnStart = initializeOnStart;
    character->SetActive(true);
    return changer;
  }
  // The years of the skins shown, in the changer's order.
  static std::vector<int> Shown(const EvolutionSkinChanger* changer) {
    // Reads each skin's own flag, so the result does not depend on whether the character itself is
    // active.
    std::vector<int> shown;
    for (const auto& skin : changer->Skins())
      if (skin.SkinParent()->activeSelf()) shown.push_back(skin.EvolveYear());
    return shown;
  }
  // Replace skips the starting-year floor, which lets the tests use ages such as 3 or -3; an Add
  // would lift them to the starting year.
  static void AgeTo(double years) { Manager()->Replace(years * kYear); }
};

TEST_F(EvolutionSkinChangerTest, ShowsTheSkinOfTheHighestYearNotAboveTheAge) {
  Start();
  // Listed out of order on purpose: Initialize is expected to sort the skins by year.
  EvolutionSkinChanger* changer = Character({20, 0, 10});
  changer->Initialize();
  ASSERT_TRUE(changer->IsInitialized());
  std::vector<int> years;
  for (const auto& skin : changer->Skins()) years.push_back(skin.EvolveYear());
  EXPECT_EQ(years, (std::vector<int>{0, 10, 20}));
  EXPECT_EQ(Shown(changer), (std::vector<int>{0, 10, 20})) << "nothing applied before the next notification";
  // The whole year decides: 9.99 counts as 9 and keeps skin 0, 19.5 counts as 19 and keeps skin
  // 10. Ages also fall again, from 25 to 0, and -3 lies below every skin, so the lowest one is
  // shown.
  struct Case {
    double age;
    int shown;
  } cases[] = {{9, 0}, {9.99, 0}, {10, 10}, {19.5, 10}, {20, 20}, {25, 20}, {0, 0}, {-3, 0}};
  for (const Case& c : cases) {
    AgeTo(c.age);
    EXPECT_EQ(Shown(changer), (std::vector<int>{c.shown})) << c.age;
  }
  // A repeated year is applied again.
  changer->Skins()[0].SkinParent()->SetActive(true);
  AgeTo(0.5);
  EXPECT_EQ(Shown(changer), (std::vector<int>{0}));
}

TEST_F(EvolutionSkinChangerTest, AnAgeBelowEverySkinShowsTheYoungest) {
  Start();
  EvolutionSkinChanger* changer = Character({30, 5, 12});
  changer->Initialize();
  // No skin has a year of 2 or less, so the lowest, 5, is the fallback and the character is never
  // left without a skin.
  AgeTo(2);
  EXPECT_EQ(Shown(changer), (std::vector<int>{5}));
}

TEST_F(EvolutionSkinChangerTest, AfterResetTheVisibleSkinStays) {
  Start();
  EvolutionSkinChanger* changer = Character({0, 10});
  changer->Initialize();
  AgeTo(12);
  changer->Reset();
  EXPECT_FALSE(changer->IsInitialized());
  // A changer still listening would switch to skin 0 here.
  AgeTo(3);
  EXPECT_EQ(Shown(changer), (std::vector<int>{10}));
  changer->Initialize();  // and again
  // The same age is sent once more because initializing again does not apply the current age by
  // itself.
  AgeTo(3);
  EXPECT_EQ(Shown(changer), (std::vector<int>{0}));
}

TEST_F(EvolutionSkinChangerTest, InitializesOnItsFirstFrameWhenAsked) {
  Start();
  EvolutionSkinChanger* later = Character({0, 10}, true);
  EvolutionSkinChanger* never = Character({0, 10}, false);
  Step();
  EXPECT_TRUE(later->IsInitialized());
  EXPECT_FALSE(never->IsInitialized());
  AgeTo(11);
  EXPECT_EQ(Shown(later), (std::vector<int>{10}));
  EXPECT_EQ(Shown(never), (std::vector<int>{0, 10}));
}

TEST_F(EvolutionSkinChangerTest, WithoutAManagerOrSkinsNothingChanges) {
  Start("evolution_off");
  ASSERT_EQ(Manager(), nullptr);
  EvolutionSkinChanger* changer = Character({0, 10});
  // With no manager to subscribe to, Initialize logs an error and leaves the changer
  // uninitialized, with the skins untouched.
  changer->Initialize();
  EXPECT_TRUE(capture->Contains(Engine::LogLevel::Error, "found no EvolutionManager"));
  EXPECT_FALSE(changer->IsInitialized());
  EXPECT_EQ(Shown(changer), (std::vector<int>{0, 10}));
}

TEST_F(EvolutionSkinChangerTest, AnEmptyListAndADestroyedChangerAreLeftAlone) {
  Start();
  EvolutionSkinChanger* empty = Character({});
  empty->Initialize();
  AgeTo(4);
  EvolutionSkinChanger* gone = Character({0});
  gone->Initialize();
  // Destroyed at once rather than at the end of a frame, so the next notification already finds it
  // gone.
  GameObject::DestroyImmediate(gone->gameObject());
  AgeTo(5);  // the destroyed changer's handler is gone with it
  EXPECT_TRUE(empty->IsInitialized());
}

}  // namespace
}  // namespace EvolutionTest
