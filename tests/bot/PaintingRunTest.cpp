// The Painting scene played by its bot, as a user runs it headless: each stroke changes
// pixels of the stickman's texture, SAVE writes the picture to the data folder and LOAD
// brings it back, the scene loads without a complaint, and the run ends with a summary.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/ScratchFolder.h"

namespace {

using Engine::Testing::ProcessResult;
using Engine::Testing::RunProcess;

TEST(PaintingRun, StrokesPaintTheStickmanAndTheSavedPictureComesBack) {
  Engine::Testing::ScratchFolder data;
  const ProcessResult r = RunProcess(std::string(COMBOFORGE_EXE) + " --assets " COMBOFORGE_ASSETS_DIR
                                     " --headless --autoplay --frames 700 --scene Painting --seed 3 --data-dir " +
                                     data.Path().string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(r.Contains("Scene 'Painting' loaded")) << r.output;
  EXPECT_FALSE(r.Contains("WARN") || r.Contains("ERROR")) << r.output;
  static const std::regex stroke(R"(Painting: stroke (\d+) changed (\d+) pixels)");
  std::vector<int> changed;
  std::stringstream s(r.output);
  for (std::string text; std::getline(s, text);) {
    std::smatch m;
    if (std::regex_search(text, m, stroke)) changed.push_back(std::stoi(m[2]));
  }
  ASSERT_EQ(changed.size(), 4u) << r.output;
  for (std::size_t i = 0; i < changed.size(); ++i) EXPECT_GT(changed[i], 200) << "stroke " << i + 1;
  EXPECT_TRUE(r.Contains("Painting: saved Painting.jpg (save number 1)")) << r.output;
  EXPECT_TRUE(r.Contains("Painting: loaded Painting.jpg")) << r.output;
  EXPECT_TRUE(std::filesystem::exists(data / "Painting.jpg"));
  EXPECT_TRUE(r.Contains("Painting: 6 of 6 gestures")) << r.output;
  EXPECT_TRUE(r.Contains("Painting: paint shot 1 from")) << r.output;
}

}  // namespace
