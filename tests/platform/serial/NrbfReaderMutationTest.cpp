// The fuzz target's contract, smoke-run on every build: a few thousand deterministic
// mutations of each fuzz seed (bytes changed, cut, repeated, dropped, inserted) are refused
// with a reason or read and write back consistently (see NrbfReadCheck.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/file/File.h"
#include "support/NrbfReadCheck.h"

namespace Engine {
namespace {

std::string Mutate(std::string bytes, std::mt19937& random) {
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % (n == 0 ? 1 : n)); };
  static const int kInteresting[] = {0x00, 0x01, 0x02, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B,
                                     0x0C, 0x10, 0x16, 0x7F, 0x80, 0xFF};
  const int edits = 1 + static_cast<int>(random() % 3);
  for (int e = 0; e < edits && !bytes.empty(); ++e) {
    const std::size_t at = pick(bytes.size());
    switch (random() % 6) {
      case 0: bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8))); break;
      case 1: bytes[at] = static_cast<char>(kInteresting[pick(std::size(kInteresting))]); break;
      case 2: bytes.resize(at); break;
      case 3: bytes.insert(at, bytes.substr(pick(bytes.size()), 1 + pick(16))); break;
      case 4: bytes.erase(at, 1 + pick(8)); break;
      default: bytes.insert(at, 1, static_cast<char>(random())); break;
    }
  }
  return bytes;
}

TEST(NrbfReaderMutationTest, MutatedSeedsAreRefusedOrReadConsistently) {
  const std::filesystem::path seeds = std::filesystem::path(COMBOFORGE_FUZZ_SEEDS_DIR) / "NrbfReaderFuzz";
  int files = 0, accepted = 0;
  for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
    const std::string seed = File::ReadAll(entry.path()).value_or("");
    ASSERT_EQ(Testing::CheckNrbfBytes(seed), "") << entry.path();
    ASSERT_TRUE(NrbfReader::Read(seed)) << entry.path() << " is no valid seed";
    std::mt19937 random(2026u + static_cast<unsigned>(files++));
    for (int round = 0; round < 1500; ++round) {
      const std::string mutated = Mutate(seed, random);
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
