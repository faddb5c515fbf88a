// The toolkit demo scene played headless by its bot, as a user runs it: the balances move,
// the offer is pressed, the rewarded ad plays to its end and is closed, the boost shows; a
// second run on the same data folder starts from the saved balance with the boost still on.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/ScratchFolder.h"

namespace {

using Engine::Testing::ProcessResult;
using Engine::Testing::RunProcess;

ProcessResult PlayDemo(const std::string& dataDir, int frames) {
  // 25 frames a second keeps the run short; the ad's clip still plays its 6 seconds.
  return RunProcess(std::string(COMBOFORGE_EXE) + " --assets " COMBOFORGE_ASSETS_DIR
                    " --headless --scene ToolkitDemo --autoplay --seed 3 --dt 0.04 --frames " +
                    std::to_string(frames) + " --data-dir " + dataDir);
}

// The bot's lines, without the frame prefix.
std::vector<std::string> BotLines(const ProcessResult& r) {
  std::vector<std::string> out;
  std::stringstream s(r.output);
  for (std::string line; std::getline(s, line);) {
    const auto at = line.find("ToolkitDemoBot: ");
    if (at != std::string::npos) out.push_back(line.substr(at + 16));
  }
  return out;
}

std::string After(const std::string& text, const std::string& prefix) {
  const auto at = text.find(prefix);
  return at == std::string::npos ? "" : text.substr(at + prefix.size());
}

TEST(ToolkitDemoRun, TheBotPressesTheOfferWatchesTheAdAndSeesTheBoost) {
  Engine::Testing::ScratchFolder data;
  const ProcessResult first = PlayDemo(data.Path().string(), 300);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_FALSE(first.Contains("ERROR")) << first.output;
  EXPECT_FALSE(first.Contains("WARN")) << first.output;
  EXPECT_TRUE(first.Contains("ToolkitDemo: DEVICE 9:16 (1.78)")) << first.output;
  EXPECT_TRUE(first.Contains("ToolkitDemo: cash balance 350.00")) << first.output;
  EXPECT_TRUE(first.Contains("ToolkitDemo: coin boost active, payments doubled")) << first.output;

  const std::vector<std::string> lines = BotLines(first);
  const std::vector<std::string> expected = {"balances moved", "offer pressed (WATCH AD: 2X COINS)", "ad started",
                                             "ad finished after 6.0 s, closing it", "boost active (00:20 left)",
                                             "ad closed", "run ended"};
  ASSERT_EQ(lines.size(), expected.size()) << first.output;
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << lines[i];
  EXPECT_EQ(lines[0], "balances moved (CASH 100.00 -> CASH 100.57)");
  EXPECT_TRUE(first.Contains(", 1 offer(s) pressed, 1 ad(s) watched, boost seen")) << first.output;

  // The saved balance and the boost carry over; no offer while the boost runs.
  const std::string lastCash = After(lines.back(), "run ended: ");
  const ProcessResult second = PlayDemo(data.Path().string(), 60);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  const std::vector<std::string> again = BotLines(second);
  const std::string resumed = "balances moved (" + lastCash.substr(0, lastCash.find(',')) + " -> ";
  EXPECT_TRUE(second.Contains("ToolkitDemoBot: " + resumed)) << resumed << "\n" << second.output;
  EXPECT_TRUE(second.Contains("ToolkitDemoBot: boost active")) << second.output;
  EXPECT_TRUE(second.Contains(", 0 offer(s) pressed, 0 ad(s) watched, boost seen")) << second.output;
}

}  // namespace
