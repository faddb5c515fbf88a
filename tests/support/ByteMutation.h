#pragma once
// Random edits of a byte string as a fuzzer makes them: one to three of a bit flipped, a byte
// set to a value the record format gives meaning to, the rest cut, a run repeated, bytes
// dropped or one inserted. Deterministic for the generator's seed.
#include <cstddef>
#include <iterator>
#include <random>
#include <string>

namespace Engine::Testing {

inline std::string MutateBytes(std::string bytes, std::mt19937& random) {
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

}  // namespace Engine::Testing
