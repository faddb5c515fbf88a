// The committed EvolutionRunner level is the level author's output: running it again into an
// empty folder gives the same files, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/AuthoredContent.h"
#include "support/Process.h"
#include "support/ScratchFolder.h"

namespace {

TEST(RunnerGen, RegeneratesTheCommittedRunnerLevelByteForByte) {
  Engine::Testing::ScratchFolder out;
  const auto run = Engine::Testing::RunProcess(std::string(RUNNERGEN_COMMAND) + " " + out.Path().string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const int files = Engine::Testing::ExpectAuthoredFilesCommitted(out.Path(), "tools/runnergen/runnergen.py assets");
  EXPECT_GE(files, 4);
  EXPECT_TRUE(std::filesystem::exists(out.Path() / "scenes/EvolutionRunner.json"));
}

}  // namespace
