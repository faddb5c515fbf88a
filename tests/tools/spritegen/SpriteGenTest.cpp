// The committed sprites are the generator's output: running it again into an empty folder
// gives the same files, byte for byte, so the drawing code stays the one source of the art.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/ScratchFolder.h"

namespace {

// Draws the sprites afresh into a scratch folder by running the generator through the shell, then
// compares them with the committed ones. This helper reads each folder into a map from bare file
// name to raw bytes, and the comparison walks both maps, so a changed, an uncommitted and a
// leftover sprite each fail under their own name. A last test checks the exit code of a call
// without a folder.
std::map<std::string, std::string> PngFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".png") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().filename().string()] = bytes.str();
  }
  return files;
}

TEST(SpriteGen, RegeneratesTheCommittedSpritesByteForByte) {
  Engine::Testing::ScratchFolder out;
  const std::string cmd = std::string(SPRITEGEN_EXE) + " " + (out / "sprites").string() + " > /dev/null";
  const int status = std::system(cmd.c_str());
  // std::system gives a wait status, not an exit code; WEXITSTATUS has a meaning just when the
  // process ended normally, so that is asserted first.
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  const auto made = PngFiles(out / "sprites");
  const auto committed = PngFiles(std::filesystem::path(COMBOFORGE_ASSETS_DIR) / "sprites");
  // No sprite names are listed here, so two empty folders would otherwise compare as equal.
  ASSERT_FALSE(made.empty());
  for (const auto& [name, bytes] : made) {
    auto it = committed.find(name);
    ASSERT_NE(it, committed.end()) << name << " is drawn but not committed under assets/sprites";
    EXPECT_TRUE(it->second == bytes) << name << " differs from the generator's output; run spritegen assets/sprites";
  }
  for (const auto& [name, bytes] : committed)
    EXPECT_TRUE(made.count(name)) << name << " is committed but the generator no longer draws it";
}

TEST(SpriteGen, WithoutAnOutputFolderItSaysHowToCallIt) {
  const int status = std::system((std::string(SPRITEGEN_EXE) + " 2> /dev/null").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
