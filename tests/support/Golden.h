#pragma once
// Golden-image checks: a captured frame against a reference PNG under tests/golden/, compared
// exactly (the software renderer is pinned, see SoftwareGl.h, so its output does not vary).
// On a difference the actual frame and a difference image (differing pixels magenta over a
// dimmed reference) are written under the build's golden-output folder and the failure names
// them. COMBOFORGE_UPDATE_GOLDEN=1 in the environment rewrites the reference instead; look at
// the picture before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/Image.h"
#include "platform/render/gl/PngFile.h"

namespace Engine::Testing {

inline std::filesystem::path GoldenFolder() { return std::filesystem::path(COMBOFORGE_FIXTURES_DIR).parent_path() / "golden"; }

inline std::filesystem::path GoldenOutputFolder() { return std::filesystem::path(COMBOFORGE_BINARY_DIR) / "golden-output"; }

// Pixels where the two differ: magenta; elsewhere the reference at a quarter of its brightness.
inline Image GoldenDifference(const Image& reference, const Image& actual, int& differing) {
  Image diff = reference;
  differing = 0;
  for (std::size_t p = 0; p + 3 < diff.rgba.size(); p += 4) {
    const bool same = std::equal(reference.rgba.begin() + static_cast<long>(p), reference.rgba.begin() + static_cast<long>(p + 4),
                                 actual.rgba.begin() + static_cast<long>(p));
    if (same) {
      for (int c = 0; c < 3; ++c) diff.rgba[p + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(reference.rgba[p + static_cast<std::size_t>(c)] / 4);
    } else {
      ++differing;
      diff.rgba[p] = 255;
      diff.rgba[p + 1] = 0;
      diff.rgba[p + 2] = 255;
    }
    diff.rgba[p + 3] = 255;
  }
  return diff;
}

// EXPECT_TRUE(MatchesGolden(image, "name")) with tests/golden/name.png.
inline ::testing::AssertionResult MatchesGolden(const Image& actual, const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path reference = GoldenFolder() / (name + ".png");
  const char* update = std::getenv("COMBOFORGE_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    fs::create_directories(reference.parent_path());
    if (!Gl::PngFile::Write(actual, reference)) return ::testing::AssertionFailure() << "cannot write " << reference;
    std::printf("golden image %s rewritten\n", reference.c_str());
    return ::testing::AssertionSuccess();
  }
  const fs::path actualFile = GoldenOutputFolder() / (name + ".actual.png");
  fs::create_directories(actualFile.parent_path());
  const auto expected = Gl::PngFile::Read(reference);
  if (!expected) {
    Gl::PngFile::Write(actual, actualFile);
    return ::testing::AssertionFailure() << "no reference image " << reference << " (the frame is in " << actualFile
                                         << "; COMBOFORGE_UPDATE_GOLDEN=1 makes it the reference)";
  }
  if (expected->width != actual.width || expected->height != actual.height) {
    Gl::PngFile::Write(actual, actualFile);
    return ::testing::AssertionFailure() << "the frame is " << actual.width << "x" << actual.height << ", the reference "
                                         << reference << " is " << expected->width << "x" << expected->height
                                         << "; the frame is in " << actualFile;
  }
  if (expected->rgba == actual.rgba) return ::testing::AssertionSuccess();
  int differing = 0;
  const Image diff = GoldenDifference(*expected, actual, differing);
  const fs::path diffFile = GoldenOutputFolder() / (name + ".diff.png");
  Gl::PngFile::Write(actual, actualFile);
  Gl::PngFile::Write(diff, diffFile);
  return ::testing::AssertionFailure() << differing << " of " << actual.width * actual.height << " pixels differ from "
                                       << reference << "; the frame is in " << actualFile << ", the difference in "
                                       << diffFile;
}

}  // namespace Engine::Testing
