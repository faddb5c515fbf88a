// The fuzz target's contract, smoke-run on every build: a few thousand deterministic
// mutations of each fuzz seed (bytes changed, cut, repeated, dropped, inserted) are refused
// with a reason or read and write back consistently (see NrbfReadCheck.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/file/File.h"
#include "support/ByteMutation.h"
#include "support/NrbfReadCheck.h"

namespace Engine {
namespace {

TEST(NrbfReaderMutationTest, MutatedSeedsAreRefusedOrReadConsistently) {
  const std::filesystem::path seeds = std::filesystem::path(COMBOFORGE_FUZZ_SEEDS_DIR) / "NrbfReaderFuzz";
  int files = 0, accepted = 0;
  for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
    const std::string seed = File::ReadAll(entry.path()).value_or("");
    ASSERT_EQ(Testing::CheckNrbfBytes(seed), "") << entry.path();
    ASSERT_TRUE(NrbfReader::Read(seed)) << entry.path() << " is no valid seed";
    std::mt19937 random(2026u + static_cast<unsigned>(files++));
    for (int round = 0; round < 1500; ++round) {
      const std::string mutated = Testing::MutateBytes(seed, random);
      const std::string fault = Testing::CheckNrbfBytes(mutated);
      ASSERT_EQ(fault, "") << entry.path().filename() << " round " << round << ": " << Testing::CheckNrbfBytes(mutated);
      accepted += NrbfReader::Read(mutated) ? 1 : 0;
    }
  }
  EXPECT_GE(files, 5);
  EXPECT_GT(accepted, 0);  // some mutations keep a valid message (a changed value), and are read
}

}  // namespace
}  // namespace Engine
