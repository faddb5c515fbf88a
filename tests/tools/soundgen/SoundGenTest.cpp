// The committed clips are the generator's output: running it again into an empty folder
// gives the same files, byte for byte. They load as clips, and the music loops without a step.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"
#include "support/Process.h"
#include "support/ScratchFolder.h"

namespace {

// Runs the sound generator as a child process and holds its output against the clips in the assets
// folder. One test regenerates into a scratch folder and compares the two sets in both directions,
// another loads the committed clips through the audio system to check their lengths and the
// music's loop, and the last checks the exit code and usage text when no folder is given.
const std::filesystem::path kCommitted = std::filesystem::path(COMBOFORGE_ASSETS_DIR) / "audio";

// Maps the bare file name to the raw bytes, so clips from two different folders meet under the
// same key. Binary mode keeps the bytes untouched, subfolders are not entered, and a missing
// folder makes directory_iterator throw.
std::map<std::string, std::string> WavFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".wav") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().filename().string()] = bytes.str();
  }
  return files;
}

TEST(SoundGen, RegeneratesTheCommittedClipsByteForByte) {
  Engine::Testing::ScratchFolder out;
  const auto run = Engine::Testing::RunProcess(std::string(SOUNDGEN_EXE) + " " + (out.Path() / "audio").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const auto made = WavFiles(out.Path() / "audio");
  const auto committed = WavFiles(kCommitted);
  for (const char* name : {"Merge", "Cast", "Hit", "KnockOut", "LevelWon", "LevelLost", "Music"})
    EXPECT_TRUE(made.count(std::string(name) + ".wav")) << name << " is not synthesised";
  for (const auto& [name, bytes] : made) {
    auto it = committed.find(name);
    // Has to be an assertion: it ends the test before the end iterator would be dereferenced
    // below.
    ASSERT_NE(it, committed.end()) << name << " is synthesised but not committed under assets/audio";
    EXPECT_TRUE(it->second == bytes) << name << " differs from the generator's output; run soundgen assets/audio";
  }
  for (const auto& [name, bytes] : committed)
    EXPECT_TRUE(made.count(name)) << name << " is committed but the generator no longer makes it";
}

TEST(SoundGen, TheClipsLoadAndTheMusicWrapsWithoutAStep) {
  Engine::LogCapture capture;
  Engine::AudioSystem system(kCommitted);
  for (const char* name : {"Merge", "Cast", "Hit", "KnockOut", "LevelWon", "LevelLost"}) {
    const Engine::AudioClip clip = system.Clip(name);
    ASSERT_FALSE(clip.empty()) << name;
    EXPECT_GT(clip.length(), 0.2f) << name;
    EXPECT_LT(clip.length(), 1.5f) << name;
  }
  const Engine::AudioClip music = system.Clip("Music");
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music.channels(), 2);
  EXPECT_FLOAT_EQ(music.length(), 8.0f);  // four bars at 120 beats a minute
  const auto& d = music.samples()->data;
  // Samples are interleaved by channel, so size - 2 + c is channel c's last sample and c its
  // first. A larger jump between the two would be heard as a click at each repeat.
  for (int c = 0; c < 2; ++c) EXPECT_LT(std::abs(d[d.size() - 2 + c] - d[c]), 1e-3f) << "channel " << c;
}

TEST(SoundGen, WithoutAnOutputFolderItSaysHowToCallIt) {
  const auto run = Engine::Testing::RunProcess(SOUNDGEN_EXE);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.Contains("usage: soundgen OUTDIR"));
}

}  // namespace
