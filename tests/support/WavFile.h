#pragma once
// Writes a 16-bit PCM RIFF WAVE file (soundgen's writer), for tests that load clips from disk.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "../../tools/soundgen/WavBytes.h"

namespace Engine::Testing {

inline void WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples, int channels, int rate) {
  const auto bytes = SoundGen::WavBytes(samples, channels, rate);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace Engine::Testing
