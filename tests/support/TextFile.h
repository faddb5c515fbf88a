#pragma once
// The whole content of a file as text (empty when it cannot be read), for tests that look at
// what a program wrote.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Engine::Testing {

inline std::string ReadTextFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace Engine::Testing
