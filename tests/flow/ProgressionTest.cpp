// Level and currency progression on a real preference store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <random>

#include "FlowFixture.h"
#include "flow/CurrencyDataManager.h"
#include "flow/LevelDataManager.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/ContextFixture.h"

using namespace Game::Scripts;
using Engine::PlayerPrefs;

namespace {

// Runs the level and currency counters against a preference store in a scratch folder, without
// booting the game. A test seeds saved values through PlayerPrefs, builds a manager with Make,
// calls Initialization to take the values in, then completes or fails levels and reads the stored
// counters back. The seeding has to come before Initialization. The currency tests add a component
// that keeps a balance and a lifetime total in the same store. One test moves the play into child
// processes and kills them to check what the store holds afterwards.
class Progression : public Engine::Testing::ContextFixture {
 protected:
  void SetUp() override { PlayerPrefs::Open(dir); }
  void TearDown() override { PlayerPrefs::Close(); }
  // A manager with n levels (their assets owned here) and the looping start index.
  GameDataManager& Make(int n, int loopStart) {
    // Replacing the manager destroys the earlier one, so a reference from a previous Make is dead
    // after this; it goes before the levels its list points to are freed.
    manager = std::make_unique<GameDataManager>();
    manager->set_name("TestLevels");
    levels.clear();
    for (int i = 0; i < n; ++i) {
      levels.push_back(std::make_unique<GameLevelData>());
      manager->_levelDatas.push_back(levels.back().get());
    }
    manager->_levelStartIndexWhenLooped = loopStart;
    return *manager;
  }
  Engine::Testing::ScratchFolder scratch;
  std::filesystem::path dir = scratch.Path();
  std::unique_ptr<GameDataManager> manager;
  std::vector<std::unique_ptr<GameLevelData>> levels;
  Engine::LogCapture capture;
};

TEST_F(Progression, FreshInstallStartsAtLevelOne) {
  GameDataManager& m = Make(5, 0);
  int loaded = 0;
  m.Initialization([&] { ++loaded; });
  EXPECT_EQ(loaded, 1);
  // The default of -1 differs from the expected 0, so a key that was never written cannot pass for
  // a stored zero.
  for (const char* key : {"LEVEL_INDEX", "INCREMENTAL_LEVEL_INDEX", "NUMBER_OF_ATTEMPT_PER_LEVEL", "NUMBER_OF_LEVEL_LOOP_COMPLETE"}) {
    EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0) << key;
  }
  EXPECT_EQ(m.CurrentLevelData.get(), levels[0].get());
  EXPECT_EQ(m.SceneTitle, "SCENE 00");
  EXPECT_EQ(m.GetIncrementalSceneIndex(), 1);
}

TEST_F(Progression, CompletingTheLastLevelLoopsToTheStartIndex) {
  PlayerPrefs::SetInt("LEVEL_INDEX", 4);
  PlayerPrefs::SetInt("INCREMENTAL_LEVEL_INDEX", 4);
  PlayerPrefs::SetInt("NUMBER_OF_ATTEMPT_PER_LEVEL", 3);
  GameDataManager& m = Make(5, 2);
  m.Initialization(nullptr);
  EXPECT_EQ(m.GetInGameSceneSequenceIndex(), 5);
  // Index 4 is the last of 5, so completion jumps to 2, counts a loop and clears the attempts. The
  // sequence number goes from 4 + 5 x 0 + 1 = 5 to 2 + 5 x 1 + 1 = 8.
  m.UpdateLevelProgressionDataOnLevelComplete();
  EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_INDEX"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("NUMBER_OF_LEVEL_LOOP_COMPLETE"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("INCREMENTAL_LEVEL_INDEX"), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("NUMBER_OF_ATTEMPT_PER_LEVEL"), 0);
  EXPECT_EQ(m.GetInGameSceneSequenceIndex(), 8);
  EXPECT_EQ(m.GetIncrementalSceneIndex(), 6);
  EXPECT_EQ(m.CurrentLevelData.get(), levels[2].get());
  m.UpdateLevelProgressionDataOnLevelFailed();
  m.UpdateLevelProgressionDataOnLevelFailed();
  EXPECT_EQ(PlayerPrefs::GetInt("NUMBER_OF_ATTEMPT_PER_LEVEL"), 2);
}

TEST_F(Progression, SingleLevelKeepsIndexZeroAndCountsLoops) {
  GameDataManager& m = Make(1, 0);
  m.Initialization(nullptr);
  for (int i = 1; i <= 3; ++i) {
    m.UpdateLevelProgressionDataOnLevelComplete();
    EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_INDEX"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("NUMBER_OF_LEVEL_LOOP_COMPLETE"), i);
  }
}

TEST_F(Progression, ASavedIndexBeyondAShortenedListFallsBackToTheLoopStart) {
  PlayerPrefs::SetInt("LEVEL_INDEX", 9);
  GameDataManager& m = Make(3, 1);
  m.Initialization(nullptr);
  // Valid indices are 0 to 2; the saved 9 becomes the looping start 1, and the correction is
  // written back.
  EXPECT_EQ(m.CurrentLevelData.get(), levels[1].get());
  EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_INDEX"), 1);
  EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "saved level index 9 does not fit the 3 levels"));
  // A looping start index that does not fit either falls back to 0.
  PlayerPrefs::SetInt("LEVEL_INDEX", 7);
  GameDataManager& m2 = Make(2, 5);
  m2.Initialization(nullptr);
  EXPECT_EQ(m2.CurrentLevelData.get(), levels[0].get());
  EXPECT_EQ(m2.CurrentLevelIndex(), 0);
}

TEST_F(Progression, SceneTitlePadsBelowTen) {
  GameDataManager& m = Make(1, 0);
  m.SetCurrentLevelInformation(7, levels[0].get());
  EXPECT_EQ(m.SceneTitle, "SCENE 07");
  m.SetCurrentLevelInformation(12, levels[0].get());
  EXPECT_EQ(m.SceneTitle, "SCENE 12");
}

// The component is made while the fixture is constructed, before SetUp opens the store, so the
// tests call Initialize themselves.
struct CurrencyFixture : Progression {
  CurrencyDataManager* currency = Engine::GameObject::Create("C")->AddComponent<CurrencyDataManager>();
};

TEST_F(CurrencyFixture, AddAndDeduct) {
  currency->Initialize();
  currency->Initialize();  // a second call does nothing
  std::vector<std::string> order;
  currency->OnCurrencyChangedEvent.Add([&](double v) { order.push_back("currency " + std::to_string(int(v))); });
  currency->OnCurrencyEarnerOverLifeTimeChanged.Add([&](double v) { order.push_back("lifetime " + std::to_string(int(v))); });
  currency->AddCurrency(5);
  EXPECT_EQ(order, (std::vector<std::string>{"currency 5", "lifetime 5"}));
  currency->AddCurrency(5);
  // A price equal to the balance is accepted; spending leaves the lifetime total alone.
  EXPECT_TRUE(currency->DeductCurrency(10));
  EXPECT_DOUBLE_EQ(currency->Currency(), 0);
  EXPECT_DOUBLE_EQ(currency->CurrencyEarnedOverLifetime(), 10);
  currency->AddCurrency(9.99);
  EXPECT_FALSE(currency->DeductCurrency(10));
  EXPECT_DOUBLE_EQ(currency->Currency(), 9.99);
  // The text form reads back exactly in the next run.
  PlayerPrefs::Close();
  PlayerPrefs::Open(dir);
  auto* again = Engine::GameObject::Create("D")->AddComponent<CurrencyDataManager>();
  again->Initialize();
  EXPECT_EQ(again->Currency(), 9.99);
  // The expected sum is added the same way the component built it, so it can be compared exactly.
  EXPECT_EQ(again->CurrencyEarnedOverLifetime(), 10.0 + 9.99);
}

TEST_F(Progression, CountersAtTheTopStayThere) {
  PlayerPrefs::SetInt("LEVEL_INDEX", 4);
  PlayerPrefs::SetInt("INCREMENTAL_LEVEL_INDEX", INT_MAX);
  PlayerPrefs::SetInt("NUMBER_OF_LEVEL_LOOP_COMPLETE", INT_MAX);
  PlayerPrefs::SetInt("NUMBER_OF_ATTEMPT_PER_LEVEL", INT_MAX);
  GameDataManager& m = Make(5, 1);
  m.Initialization(nullptr);
  EXPECT_EQ(m.GetIncrementalSceneIndex(), INT_MAX);
  // 4 + 5 x INT_MAX + 1 would overflow int, so the result stops at INT_MAX.
  EXPECT_EQ(m.GetInGameSceneSequenceIndex(), INT_MAX);
  m.UpdateLevelProgressionDataOnLevelFailed();
  EXPECT_EQ(PlayerPrefs::GetInt("NUMBER_OF_ATTEMPT_PER_LEVEL"), INT_MAX);
  m.UpdateLevelProgressionDataOnLevelComplete();
  EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_INDEX"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("INCREMENTAL_LEVEL_INDEX"), INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetInt("NUMBER_OF_LEVEL_LOOP_COMPLETE"), INT_MAX);
  EXPECT_EQ(m.GetIncrementalSceneIndex(), INT_MAX);
}

TEST_F(CurrencyFixture, ALifetimeTotalAtTheTopStaysFinite) {
  currency->Initialize();
  currency->AddCurrency(std::numeric_limits<double>::max());
  // A plain sum of these two would be infinity.
  currency->AddCurrency(std::numeric_limits<double>::max());
  EXPECT_EQ(currency->CurrencyEarnedOverLifetime(), std::numeric_limits<double>::max());
  EXPECT_EQ(currency->Currency(), std::numeric_limits<double>::max());
}

// The progression of a list of 5 levels looping from index 1, after `completed` levels.
constexpr int kLevels = 5, kLoopStart = 1;
// After the first pass only indices 1 to 4 repeat: 5 completions give 1 + 0 % 4 = 1, 8 give 4, and
// 9 give 1 again.
int ExpectedIndex(int completed) {
  return completed < kLevels ? completed : kLoopStart + (completed - kLevels) % (kLevels - kLoopStart);
}
// The first loop ends after 5 levels and each later one after 4: 8 completions give 1 loop, 9 give
// 2.
int ExpectedLoops(int completed) { return completed < kLevels ? 0 : 1 + (completed - kLevels) / (kLevels - kLoopStart); }

// A child process plays level after level (a failure or two, then a completion with a
// currency reward) and writes one byte to the pipe after each completion; it is killed
// with SIGKILL after a random number of completions and a random spin into the next one.
// After each kill the saved counters must fit each other, and no completion the child
// finished may be lost.
TEST_F(CurrencyFixture, AKillAtAnyMomentOfALevelChangeLeavesTheCountersInStep) {
  constexpr int kKills = 120;
  std::mt19937 random(20261224);
  // No open store is carried through fork; the child and the parent each open their own, in turn.
  PlayerPrefs::Close();
  int completedBefore = 0;
  int inconsistencies = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const int waitFor = static_cast<int>(random() % 40) + 1;
    const unsigned spin = random() % 200000;
    int progress[2];
    ASSERT_EQ(::pipe(progress), 0);
    std::fflush(nullptr);
    pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      ::close(progress[0]);
      Engine::Log::SetConsole(false);
      PlayerPrefs::Open(dir);
      GameDataManager& m = Make(kLevels, kLoopStart);
      m.Initialization(nullptr);
      // The parent never initialises this component, so the child's copy is fresh and reads the
      // saved balance; a second Initialize would do nothing.
      currency->Initialize();
      for (int round = 0;; ++round) {
        // Zero, one or two failures per round, which is why the saved attempts must stay below 3.
        for (int fail = 0; fail < round % 3; ++fail) m.UpdateLevelProgressionDataOnLevelFailed();
        m.UpdateLevelProgressionDataOnLevelComplete();
        currency->AddCurrency(1.5);
        // The byte goes out only after the completion and the reward have returned, so the
        // parent's count is a lower bound on what must be saved.
        const char done = 1;
        if (::write(progress[1], &done, 1) != 1) ::_exit(1);
      }
    }
    ::close(progress[1]);
    for (int seen = 0; seen < waitFor;) {
      char buffer[64];
      const ssize_t n = ::read(progress[0], buffer, std::min<std::size_t>(sizeof buffer, static_cast<std::size_t>(waitFor - seen)));
      // The parent closed its own write end, so a dead child shows up as end of file with n = 0
      // instead of a read that blocks.
      ASSERT_GT(n, 0) << "the child stopped on its own";
      seen += static_cast<int>(n);
    }
    // The empty loop only burns time, so that the kills land at different points of the next
    // round.
    for (std::atomic<unsigned> spun{0}; spun.fetch_add(1, std::memory_order_relaxed) < spin;) {
    }
    ::kill(child, SIGKILL);
    int status = 0;
    // The child must be gone before the store is reopened, or it could still be writing.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(progress[0]);

    PlayerPrefs::Open(dir);
    const int completed = PlayerPrefs::GetInt("INCREMENTAL_LEVEL_INDEX", -1);
    const int index = PlayerPrefs::GetInt("LEVEL_INDEX", -1);
    const int loops = PlayerPrefs::GetInt("NUMBER_OF_LEVEL_LOOP_COMPLETE", -1);
    const int attempts = PlayerPrefs::GetInt("NUMBER_OF_ATTEMPT_PER_LEVEL", -1);
    const std::string money = PlayerPrefs::GetString("CURRENCY");
    const std::string lifetime = PlayerPrefs::GetString("CURRENCY_EARNED_OVER_LIFETIME");
    PlayerPrefs::Close();
    // The child may have finished more levels than were counted, hence >=. With 9 completed, the
    // index must be 1 and the loops 2; the currency strings match because nothing is spent.
    const bool consistent = completed >= completedBefore + waitFor && index == ExpectedIndex(completed) &&
                            loops == ExpectedLoops(completed) && attempts >= 0 && attempts < 3 && money == lifetime;
    if (!consistent) ++inconsistencies;
    EXPECT_TRUE(consistent) << "completed " << completed << " (at least " << completedBefore + waitFor << "), index "
                            << index << ", loops " << loops << ", attempts " << attempts << ", currency " << money
                            << " of lifetime " << lifetime;
    completedBefore = completed;
  }
  EXPECT_EQ(inconsistencies, 0);
  EXPECT_GT(completedBefore, kKills);
  PlayerPrefs::Open(dir);  // for the fixture's tear-down
}

}  // namespace
