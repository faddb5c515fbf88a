#pragma once
// For the tests of the content authors under tools/: every file an author wrote into a scratch
// folder must be committed under assets/ with the same bytes. Reports each file that is missing
// or differs (naming the command that rewrites it) and returns how many files the author wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TextFile.h"

namespace Engine::Testing {

inline int ExpectAuthoredFilesCommitted(const std::filesystem::path& written, const std::string& rewriteCommand) {
  namespace fs = std::filesystem;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(written)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const std::string name = fs::relative(entry.path(), written).generic_string();
    const fs::path committed = fs::path(COMBOFORGE_ASSETS_DIR) / name;
    if (!fs::exists(committed)) {
      ADD_FAILURE() << name << " is authored but not committed under assets/";
      continue;
    }
    EXPECT_TRUE(ReadTextFile(committed) == ReadTextFile(entry.path()))
        << name << " differs from the author's output; run " << rewriteCommand;
  }
  return files;
}

}  // namespace Engine::Testing
