// Each level scene of the build list, started on its own in the real game, loads its whole
// interface without one content error or warning; and a scripted finger plays the first
// level's board: a drag merges two equal moves, a release over the cast area casts one.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstddef>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"

namespace {

std::vector<std::string> LevelScenes() {
  std::ifstream in(std::string(COMBOFORGE_ASSETS_DIR) + "/build.json");
  const nlohmann::json build = nlohmann::json::parse(in);
  std::vector<std::string> levels;
  for (const auto& scene : build["scenes"])
    if (scene.get<std::string>().rfind("Level", 0) == 0) levels.push_back(scene.get<std::string>());
  return levels;
}

// The run's output lines (stdout and stderr) and its exit status.
int RunGame(const std::string& args, std::vector<std::string>& lines) {
  const std::string cmd = std::string(COMBOFORGE_EXE) + " " + args + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  std::string line;
  while (std::fgets(buf, sizeof buf, p)) {
    line += buf;
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      lines.push_back(line);
      line.clear();
    }
  }
  if (!line.empty()) lines.push_back(line);
  return ::pclose(p);
}

TEST(LevelScenes, EachLoadsItsInterfaceWithoutContentErrors) {
  const auto levels = LevelScenes();
  ASSERT_GE(levels.size(), 5u);
  for (const std::string& level : levels) {
    SCOPED_TRACE(level);
    Engine::Testing::ScratchFolder data;
    std::vector<std::string> lines;
    const int status = RunGame("--headless --frames 120 --scene " + level + " --assets " COMBOFORGE_ASSETS_DIR
                           " --data-dir " + data.Path().string(), lines);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    bool loaded = false;
    for (const std::string& l : lines) {
      loaded = loaded || l.find("Scene '" + level + "' loaded") != std::string::npos;
      EXPECT_EQ(l.find("ERROR"), std::string::npos) << l;
      EXPECT_EQ(l.find("WARN"), std::string::npos) << l;
    }
    EXPECT_TRUE(loaded);
  }
}

std::size_t Count(const std::vector<std::string>& lines, const std::string& text) {
  std::size_t n = 0;
  for (const std::string& l : lines) n += l.find(text) != std::string::npos;
  return n;
}

TEST(LevelScenes, ADragOnTheFirstLevelsBoardMergesTwoMovesAndAReleaseOverTheCastAreaCastsOne) {
  // The timeline taps the main menu's start button, then drags slot 0 onto 1, 0 onto 2 and 1
  // onto 2 (two of the three first moves are always equal: the level draws from two), then
  // each slot up to the cast area.
  Engine::Testing::ScratchFolder data;
  std::vector<std::string> lines;
  const int status = RunGame("--headless --frames 430 --seed 7 --scene Level01 --input " COMBOFORGE_FIXTURES_DIR
                             "/content/MergeAndCast.json --assets " COMBOFORGE_ASSETS_DIR " --data-dir " +
                                 data.Path().string(),
                             lines);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  for (const std::string& l : lines) {
    EXPECT_EQ(l.find("ERROR"), std::string::npos) << l;
    EXPECT_EQ(l.find("WARN"), std::string::npos) << l;
  }
  // A merge empties the destination (before it takes the merged move) and then the source.
  bool merged = false;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string cleared = "(Cleared) mergableItemIndex = ";
    const auto a = lines[i].find(cleared), b = lines[i + 1].find(cleared);
    if (a != std::string::npos && b != std::string::npos &&
        lines[i].substr(a + cleared.size()) != lines[i + 1].substr(b + cleared.size()))
      merged = true;
  }
  EXPECT_TRUE(merged) << ::testing::PrintToString(lines);
  EXPECT_GE(Count(lines, "EnqueuAction : "), 1u) << ::testing::PrintToString(lines);
  EXPECT_EQ(Count(lines, "GameEvent : OnLevelComplete"), 0u) << "the level ended before the timeline did";
}

}  // namespace
