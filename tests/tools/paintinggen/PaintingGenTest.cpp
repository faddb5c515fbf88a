// The committed Painting content is the painting author's output: running it again into an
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

TEST(PaintingGen, RegeneratesTheCommittedPaintingContentByteForByte) {
  Engine::Testing::ScratchFolder out;
  const auto run = Engine::Testing::RunProcess(std::string(PAINTINGGEN_COMMAND) + " " + out.Path().string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out.Path())) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const std::string name = fs::relative(entry.path(), out.Path()).generic_string();
    std::ifstream made(entry.path(), std::ios::binary), committed(fs::path(COMBOFORGE_ASSETS_DIR) / name, std::ios::binary);
    ASSERT_TRUE(committed) << name << " is authored but not committed under assets/";
    std::stringstream a, b;
    a << made.rdbuf();
    b << committed.rdbuf();
    EXPECT_TRUE(a.str() == b.str()) << name << " differs from the author's output; run tools/paintinggen/paintinggen.py assets";
  }
  EXPECT_EQ(files, 5);
}

}  // namespace
