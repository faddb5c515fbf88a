// comboforge --profile: a short autoplayed run ends with every figure of its frames, and the
// parts' shares of the wall time add up to the whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "support/Process.h"
#include "support/ScratchFolder.h"

namespace {

// The figure lines of the output, by their label (the text before the first digit).
std::map<std::string, std::string> ProfileLines(const std::string& output) {
  std::map<std::string, std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    // rfind limited to position 0 can match only at the start of the line, so this is a prefix
    // test; other log lines are skipped.
    if (line.rfind("profile: ", 0) != 0) continue;
    // The 9 here and below is the length of "profile: ". A line "profile: frames 240" gives the
    // label "frames" and the value "240"; a line without a digit holds no figure and is dropped.
    const auto digit = line.find_first_of("0123456789", 9);
    if (digit == std::string::npos) continue;
    std::string label = line.substr(9, digit - 9);
    while (!label.empty() && label.back() == ' ') label.pop_back();
    // The value keeps the rest of the line, units and further figures included, and a label that
    // comes twice keeps its last line.
    lines[label] = line.substr(digit);
  }
  return lines;
}

TEST(ComboforgeProfile, AShortRunPrintsEveryFigureAndTheSharesAddUpToOne) {
  Engine::Testing::ScratchFolder data;
  const auto r = Engine::Testing::RunProcess(std::string(COMBOFORGE_EXE) + " --headless --autoplay --seed 7 --frames 240 --profile" +
                                             " --assets " + COMBOFORGE_ASSETS_DIR + " --data-dir " + data.Path().string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto lines = ProfileLines(r.output);
  for (const char* label : {"cores", "frames", "simulated seconds", "wall seconds", "simulated per wall second",
                            "peak memory"})
    EXPECT_TRUE(lines.count(label)) << label << "\n" << r.output;
  EXPECT_GE(std::atoi(lines.at("cores").c_str()), 1);
  EXPECT_EQ(std::atoll(lines.at("frames").c_str()), 240);
  // 240 frames in 4 simulated seconds is a step of 1/60 s, whatever the wall time was.
  EXPECT_NEAR(std::atof(lines.at("simulated seconds").c_str()), 4.0, 0.01);
  EXPECT_GT(std::atof(lines.at("peak memory").c_str()), 0.0);

  double shares = 0;
  for (const char* part : {"physics", "animation", "game code", "UI", "render", "other"}) {
    const auto it = lines.find(std::string("phase ") + part);
    ASSERT_NE(it, lines.end()) << part << "\n" << r.output;
    const auto share = it->second.find("share ");
    ASSERT_NE(share, std::string::npos) << it->second;
    EXPECT_GE(std::atof(it->second.c_str()), 0.0);
    // The 6 steps over "share "; atof then reads the number and stops at the first character that
    // cannot belong to it.
    shares += std::atof(it->second.c_str() + share + 6);
  }
  EXPECT_NEAR(shares, 1.0, 0.001) << r.output;
}

}  // namespace
