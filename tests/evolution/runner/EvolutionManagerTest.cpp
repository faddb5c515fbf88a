// The age on its 360-day calendar: the start-up hook, the starting-year floor, the unit
// conversions, the truncated whole years and their saturation.
#include <climits>
#include <vector>

#include "evolution/runner/EvolutionFixture.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"

using namespace EvolutionTest;
using GameFramework::EvolutionRunner::EvolutionManager;

namespace {

// 360 days of 86,400 seconds. Ages are whole seconds in most checks, and a double holds those
// exactly at this size (2023 * kYear is 62,923,392,000), which is why the tests can compare with
// EXPECT_EQ.
constexpr double kYear = 31104000.0;

// The two vectors stay empty until Listen subscribes. Tests clear them before the call they
// measure, so their sizes count the notifications of that call alone.
class EvolutionManagerTest : public EvolutionFixture {
 protected:
  // Records every notification pair of the manager from now on.
  void Listen() {
    Manager()->OnEvolutionValueChanged += [this](double v) { seconds.push_back(v); };
    Manager()->OnYearValueChanged += [this](int y) { years.push_back(y); };
  }
  // The setting is written first because ResetYear takes its year from it; in the other order the
  // reset would still report the previous starting year.
  void ResetWithStartingYear(int startingYear) {
    Settings()->_startingYear = startingYear;
    Manager()->ResetYear();
  }
  std::vector<double> seconds;
  std::vector<int> years;
};

TEST_F(EvolutionManagerTest, StartUpMakesOnePersistentManagerAtTheStartingYear) {
  Start();
  ASSERT_NE(Manager(), nullptr);
  EXPECT_EQ(Manager()->StartingYear(), 2023);
  EXPECT_EQ(Manager()->EvolutionValue(), 62923392000.0);
  EXPECT_EQ(Manager()->EvolutionYear(), 2023.0);
  EvolutionManager* first = Manager();
  ASSERT_TRUE(Engine::SceneManager::LoadScene("WithManager"));
  Step(2);
  // The manager the scene places removes itself; the start-up one carries on.
  EXPECT_EQ(Manager(), first);
  EXPECT_EQ(Engine::GameObject::Find("PlacedManager"), nullptr);
}

// The placed manager starts at 5 rather than 2023, so these values also show that it brings its
// own starting year.
TEST_F(EvolutionManagerTest, DisabledFrameworkMakesNoManagerButASceneMayPlaceOne) {
  Start("evolution_off");
  EXPECT_EQ(Manager(), nullptr);
  ASSERT_TRUE(Engine::SceneManager::LoadScene("WithManager"));
  Step(2);
  ASSERT_NE(Manager(), nullptr);
  EXPECT_EQ(Manager()->StartingYear(), 5);
  EXPECT_EQ(Manager()->EvolutionValue(), 5 * kYear);
}

TEST_F(EvolutionManagerTest, ResetReportsTheStartingYearExactly) {
  Start();
  Listen();
  // The years go up, down, to zero and up again, so a reset is seen to lower the age as well as
  // raise it. The last one, 7, is the age checked after the loop.
  for (int startingYear : {2000, 2023, 0, 7}) {
    SCOPED_TRACE(startingYear);
    seconds.clear();
    years.clear();
    ResetWithStartingYear(startingYear);
    ASSERT_EQ(seconds.size(), 1u);
    EXPECT_EQ(seconds[0], startingYear * kYear);
    EXPECT_EQ(years, std::vector<int>{startingYear});
  }
  EXPECT_EQ(Manager()->EvolutionValue(), 7 * kYear);
}

TEST_F(EvolutionManagerTest, UnitConversionsAndTheFloor) {
  Start();
  struct Case {
    const char* name;
    // A member pointer lets one loop drive all four adding methods.
    void (EvolutionManager::*op)(double);
    double amount;
    double secondsAbove;  // above the starting year, after the call
    int year;
  };
  // 359 days fall 86,400 seconds short of a year, so the year stays 2023, while 2.5 years give
  // 2025.5, truncated to 2025. The negative amounts would end below the starting year and are
  // lifted back to it.
  const Case cases[] = {
      {"days 360", &EvolutionManager::AddDays, 360, kYear, 2024},
      {"days 359", &EvolutionManager::AddDays, 359, 359 * 86400.0, 2023},
      {"months 12", &EvolutionManager::AddMonths, 12, kYear, 2024},
      {"months 1", &EvolutionManager::AddMonths, 1, 2592000.0, 2023},
      {"years 1", &EvolutionManager::AddYears, 1, kYear, 2024},
      {"years 2.5", &EvolutionManager::AddYears, 2.5, 2.5 * kYear, 2025},
      {"seconds -1", &EvolutionManager::Add, -1, 0, 2023},
      {"years -100", &EvolutionManager::AddYears, -100, 0, 2023},
      {"seconds 0", &EvolutionManager::Add, 0, 0, 2023},
  };
  Listen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from 2023 again so amounts don't add up; the reset's own notifications are
    // then cleared.
    ResetWithStartingYear(2023);
    seconds.clear();
    years.clear();
    (Manager()->*c.op)(c.amount);
    // Both notifications come on every call, clamped or not.
    ASSERT_EQ(seconds.size(), 1u);
    EXPECT_EQ(seconds[0], 2023 * kYear + c.secondsAbove);
    EXPECT_EQ(years, std::vector<int>{c.year});
  }
}

TEST_F(EvolutionManagerTest, ReplaceGoesBelowTheFloorUntilTheNextAdd) {
  Start();
  Listen();
  Manager()->Replace(10 * kYear);
  EXPECT_EQ(Manager()->EvolutionValue(), 10 * kYear);
  EXPECT_EQ(years.back(), 10);
  // Adding nothing is enough to apply the floor: year 10 becomes 2023.
  Manager()->Add(0);
  EXPECT_EQ(Manager()->EvolutionValue(), 2023 * kYear);
  EXPECT_EQ(years.back(), 2023);
}

TEST_F(EvolutionManagerTest, NegativeYearsTruncateTowardZero) {
  Start();
  // A starting year of -1 moves the floor below zero; otherwise AddDays would lift the age to a
  // positive year and hide the rounding.
  ResetWithStartingYear(-1);
  Listen();
  Manager()->Replace(-0.5 * kYear);
  EXPECT_EQ(years.back(), 0);
  ResetWithStartingYear(-1);
  EXPECT_EQ(years.back(), -1);
  // 180 days are half a year, so -1 becomes -0.5. Truncation gives year 0, where rounding down
  // would give -1.
  Manager()->AddDays(180);
  EXPECT_EQ(Manager()->EvolutionYear(), -0.5);
  EXPECT_EQ(years.back(), 0);
}

TEST_F(EvolutionManagerTest, YearCountsBeyondTheIntRangeSaturate) {
  Start();
  Listen();
  // Three billion years exceed INT_MAX (2,147,483,647), and converting such a double to int is
  // undefined in C++, so the year has to be limited first. The seconds are reported in full.
  Manager()->Replace(3e9 * kYear);
  EXPECT_EQ(seconds.back(), 3e9 * kYear);
  EXPECT_EQ(years.back(), INT_MAX);
  Manager()->Replace(-3e9 * kYear);
  EXPECT_EQ(years.back(), INT_MIN);
  // The largest year that fits comes back unchanged, so the limit does not cut in early.
  EXPECT_EQ(EvolutionManager::WholeYears(static_cast<double>(INT_MAX) * kYear), INT_MAX);
  EXPECT_EQ(EvolutionManager::WholeYears(-1.0 * kYear), -1);
}

}  // namespace
