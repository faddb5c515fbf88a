// The MeshDeform scene played by its bot, as a user runs it headless: each gesture raises
// vertices of the grid it was made on, the two strokes across the filled grid fill it on
// release, the scene loads without a complaint, and the same seed plays the same run.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/ScratchFolder.h"

namespace {

using Engine::Testing::ProcessResult;
using Engine::Testing::RunProcess;

struct Stroke {
  int number;
  std::string kind, grid;
  int raised;
};

ProcessResult PlayScene(const std::string& seed) {
  Engine::Testing::ScratchFolder data;
  return RunProcess(std::string(COMBOFORGE_EXE) + " --assets " COMBOFORGE_ASSETS_DIR
                    " --headless --autoplay --frames 720 --scene MeshDeform --seed " + seed + " --data-dir " +
                    data.Path().string());
}

std::vector<Stroke> Strokes(const ProcessResult& r) {
  static const std::regex line(R"(MeshDeform: stroke (\d+) \((hold|drag)\) on (\w+) raised (\d+) vertices)");
  std::vector<Stroke> out;
  std::stringstream s(r.output);
  for (std::string text; std::getline(s, text);) {
    std::smatch m;
    if (std::regex_search(text, m, line)) out.push_back({std::stoi(m[1]), m[2], m[3], std::stoi(m[4])});
  }
  return out;
}

// The run's lines without the ones that name its data folder.
std::string Played(const ProcessResult& r) {
  std::stringstream s(r.output), out;
  for (std::string text; std::getline(s, text);)
    if (text.find("MeshDeform") != std::string::npos || text.find("distance =") != std::string::npos) out << text << "\n";
  return out.str();
}

TEST(MeshDeformRun, EachGestureRaisesItsGridAndTheRunEndsWithASummary) {
  const ProcessResult r = PlayScene("5");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(r.Contains("Scene 'MeshDeform' loaded")) << r.output;
  EXPECT_FALSE(r.Contains("WARN") || r.Contains("ERROR")) << r.output;
  const std::vector<Stroke> strokes = Strokes(r);
  ASSERT_EQ(strokes.size(), 5u) << r.output;
  const char* grids[] = {"FingerGrid", "FingerGrid", "FingerGrid", "FillGrid", "FillGrid"};
  const char* kinds[] = {"hold", "hold", "drag", "drag", "drag"};
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    EXPECT_EQ(strokes[i].number, static_cast<int>(i + 1));
    EXPECT_EQ(strokes[i].grid, grids[i]);
    EXPECT_EQ(strokes[i].kind, kinds[i]);
    EXPECT_GT(strokes[i].raised, 0) << "stroke " << i + 1;
  }
  EXPECT_GT(strokes[2].raised, strokes[0].raised) << "a drag raises a longer stretch than a hold";
  // Each stroke across the filled grid is filled on release, along its whole length.
  std::size_t fills = 0;
  for (std::size_t at = r.output.find("distance = "); at != std::string::npos; at = r.output.find("distance = ", at + 1))
    ++fills;
  EXPECT_EQ(fills, 2u);
  EXPECT_TRUE(r.Contains("MeshDeform: 5 of 5 strokes")) << r.output;

  EXPECT_EQ(Played(PlayScene("5")), Played(r)) << "the same seed plays the same run";
}

}  // namespace
