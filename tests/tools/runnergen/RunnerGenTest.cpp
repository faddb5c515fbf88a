// The committed EvolutionRunner level is the level author's output: running it again into an
// empty folder gives the same files, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/Process.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(RunnerGen, RegeneratesTheCommittedRunnerLevelByteForByte) {
  Engine::Testing::ScratchFolder out;
  const auto run = Engine::Testing::RunProcess(std::string(RUNNERGEN_COMMAND) + " " + out.Path().string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out.Path())) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const std::string name = fs::relative(entry.path(), out.Path()).generic_string();
    const fs::path committed = fs::path(COMBOFORGE_ASSETS_DIR) / name;
    ASSERT_TRUE(fs::exists(committed)) << name << " is authored but not committed under assets/";
    EXPECT_TRUE(Bytes(committed) == Bytes(entry.path()))
        << name << " differs from the author's output; run tools/runnergen/runnergen.py assets";
  }
  EXPECT_GE(files, 4);
  EXPECT_TRUE(fs::exists(out.Path() / "scenes/EvolutionRunner.json"));
}

}  // namespace
