// The bot on a small board: it reads the slots from the drawn UI and plays them through the
// pointer only; what it did is seen through the game's own notifications.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "bot/AutoplayBot.h"
#include "bot/ScreenReader.h"
#include "merge/game/MergeGameFixture.h"

namespace {

using namespace MergeGameTest;
using Game::Bot::AutoplayBot;
using Game::Bot::LevelResult;
using Game::Bot::ScreenReader;

class BotOnABoard : public MergeGameFixture {
 protected:
  // Four slots, three of them ready: two equal strikes and a kick.
  void SetUpBoard() {
    BuildScene(4);
    CreateBoard();
    Ready(0, A1);
    Ready(1, A1);
    Ready(2, B1);
    Step();
    board->OnMergeSucceedEvent.Add([this](MergableItem*, MergableItem*, MergableItemAsset* merged) {
      mergedInto.push_back(merged ? merged->name() : "");
    });
    combat->OnActionEnqueuedEvent.Add([this](MergableItemAsset* item) { cast.push_back(item ? item->name() : ""); });
  }
  // Lets the bot play until the game has heard a merge and a cast, at most `seconds`.
  void PlayUntilAMergeAndACast(AutoplayBot& bot, float seconds) {
    startFrame = Engine::Time::frameCount();
    loop->SetInputDriver(&bot);
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && (mergedInto.empty() || cast.empty()); ++i) Step();
    Step(2);
    loop->SetInputDriver(nullptr);
  }
  std::vector<std::string> mergedInto;
  std::vector<std::string> cast;
  std::int64_t startFrame = 0;
};

TEST_F(BotOnABoard, TheScreenShowsTheSlotsTheirPicturesAndLevelsAndTheCastArea) {
  SetUpBoard();
  const Game::Bot::Screen screen = ScreenReader::Read();
  ASSERT_EQ(screen.items.size(), 3u);
  EXPECT_EQ(screen.boardSlots, 4);
  ASSERT_TRUE(screen.castArea.has_value());
  EXPECT_EQ(screen.elements[*screen.castArea].name, "CastArea");
  std::map<std::string, int> pictures;
  for (const auto& item : screen.items) {
    ++pictures[item.picture];
    EXPECT_EQ(item.level, 1);
    // The element is where the slot is drawn.
    const Engine::Vector2 c = screen.elements[item.element].Centre();
    bool matches = false;
    for (int s = 0; s < 4; ++s) matches |= std::abs(c.x - SlotPixel(s).x) < 1 && std::abs(c.y - SlotPixel(s).y) < 1;
    EXPECT_TRUE(matches);
  }
  EXPECT_EQ(pictures["Jab Lv1.png"], 2);
  EXPECT_EQ(pictures["Kick Lv1.png"], 1);
}

TEST_F(BotOnABoard, ItMergesTheEqualItemsAndCastsThroughThePointerAlone) {
  SetUpBoard();
  AutoplayBot bot(7, {});
  PlayUntilAMergeAndACast(bot, 20);
  ASSERT_FALSE(mergedInto.empty());
  EXPECT_EQ(mergedInto.front(), "Jab Lv2");
  ASSERT_FALSE(cast.empty());
  // What the bot counted for itself is what the game heard.
  EXPECT_EQ(bot.merges(), static_cast<int>(mergedInto.size()));
  EXPECT_EQ(bot.casts(), static_cast<int>(cast.size()));
  EXPECT_GE(bot.highestItemLevel(), 2);
  // A person's pace: the first move comes after a reaction pause, not in the first frames.
  std::int64_t firstPress = -1;
  for (const auto& r : log->Records())
    if (firstPress < 0 && r.text.find("(Selected)") != std::string::npos) firstPress = r.frame;
  ASSERT_GE(firstPress, 0);
  // A reaction pause (at least 0.25 s) and the hand's travel to the slot (0.12 s at least).
  EXPECT_GE(firstPress - startFrame, 21);
}

TEST(AutoplaySummary, ALineReadsBackAsTheResultItSays) {
  const LevelResult results[] = {{3, true, 41.25, 12, 4, 3, 310, 45}, {12, false, 90.5, 0, 0, 1, 0, 100}};
  for (const LevelResult& r : results) {
    const std::string line = AutoplayBot::SummaryLine(r);
    const auto back = AutoplayBot::ParseSummaryLine("[  1234] INFO  " + line);
    ASSERT_TRUE(back.has_value()) << line;
    EXPECT_EQ(*back, r) << line;
  }
  EXPECT_EQ(AutoplayBot::SummaryLine(results[0]),
            "Autoplay: level 3 won in 41.25 s, 12 casts, 4 merges, highest item level 3, damage dealt 310, taken 45");
  for (const char* bad : {"", "Autoplay: level x won", "Autoplay: level 2 drew in 1.00 s, 1 casts, 1 merges, highest item level 1"})
    EXPECT_FALSE(AutoplayBot::ParseSummaryLine(bad).has_value()) << bad;
}

TEST(AutoplayScreen, LevelLabelsAndNumbersAreReadAsShown) {
  EXPECT_EQ(ScreenReader::ParseLevelLabel("Lv3"), 3);
  EXPECT_EQ(ScreenReader::ParseLevelLabel("Lv 12"), 12);
  for (const char* bad : {"", "Lv", "Lv x", "LEVEL : 03", "Lv3a"}) EXPECT_FALSE(ScreenReader::ParseLevelLabel(bad)) << bad;
  EXPECT_EQ(ScreenReader::FirstNumber("COST 150"), 150);
  EXPECT_EQ(ScreenReader::FirstNumber("LEVEL : 07"), 7);
  EXPECT_FALSE(ScreenReader::FirstNumber("MAX"));
}

TEST(AutoplayScreen, ANumberBelongsToTheBarItRisesNextTo) {
  Game::Bot::Screen screen;
  EXPECT_EQ(screen.NearestBar({0, 2.3f, 0}), nullptr);
  // The player's bar over its head at the left, an enemy's 1.7 m to the right.
  screen.bars = {{{150, 600}, {-0.85f, 2.12f, 0}, true}, {{390, 610}, {0.85f, 2.12f, 0.2f}, false}};
  struct Case {
    Engine::Vector3 at;
    int bar;  // index, -1 for none
  } cases[] = {{{-0.85f, 2.3f, 0}, 0}, {{0.85f, 2.5f, 0.2f}, 1}, {{0.3f, 2.2f, 0}, 1}, {{-0.2f, 2.2f, 0}, 0},
               {{0.85f, 0.5f, 0.2f}, -1}, {{3.0f, 2.2f, 0}, -1}};
  for (const Case& c : cases) {
    const auto* bar = screen.NearestBar(c.at);
    EXPECT_EQ(bar ? static_cast<int>(bar - screen.bars.data()) : -1, c.bar) << c.at.x << "," << c.at.y;
  }
}

}  // namespace
