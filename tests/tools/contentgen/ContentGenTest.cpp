// The committed fighters and levels are the content author's output: running it again into
// an empty folder gives the same files, byte for byte, and it writes nothing the tree lacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/Process.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Keys are paths relative to the root with forward slashes, such as "scenes/Level01.json", so a
// key can be appended to another root to find the counterpart. Files of every extension are taken.
std::map<std::string, std::string> Files(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    files[fs::relative(entry.path(), root).generic_string()] = bytes.str();
  }
  return files;
}

TEST(ContentGen, RegeneratesTheCommittedFightersAndLevelsByteForByte) {
  Engine::Testing::ScratchFolder out;
  const auto run = Engine::Testing::RunProcess(std::string(CONTENTGEN_COMMAND) + " " + out.Path().string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto made = Files(out.Path());
  // A sample of required outputs. Without it, a run that succeeded but wrote nothing would pass,
  // because the loop below would have nothing to compare.
  for (const char* file : {"templates/PlayerStickman.json", "templates/EnemyStickman.json", "scenes/Level01.json",
                           "scenes/Level08.json", "data/levels/Level08.json"})
    EXPECT_TRUE(made.count(file)) << file << " is not authored";
  // Only authored names are looked up, so other files under the assets folder do not matter.
  for (const auto& [name, bytes] : made) {
    std::ifstream in(fs::path(COMBOFORGE_ASSETS_DIR) / name, std::ios::binary);
    ASSERT_TRUE(in) << name << " is authored but not committed under assets/";
    std::stringstream committed;
    committed << in.rdbuf();
    // Compared as a plain condition, so a mismatch prints the file's name and not both contents.
    EXPECT_TRUE(committed.str() == bytes) << name << " differs from the author's output; run "
                                          << "tools/contentgen/contentgen.py assets";
  }
}

}  // namespace
