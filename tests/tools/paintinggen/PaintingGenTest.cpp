// The committed Painting content is the painting author's output: running it again into an
// empty folder gives the same files, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "support/AuthoredContent.h"
#include "support/Process.h"
#include "support/ScratchFolder.h"

namespace {

TEST(PaintingGen, RegeneratesTheCommittedPaintingContentByteForByte) {
  Engine::Testing::ScratchFolder out;
  const auto run = Engine::Testing::RunProcess(std::string(PAINTINGGEN_COMMAND) + " " + out.Path().string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Engine::Testing::ExpectAuthoredFilesCommitted(out.Path(), "tools/paintinggen/paintinggen.py assets"), 5);
}

}  // namespace
