#pragma once
// The SHA-256 digest (FIPS 180-4) of a byte string, computed in one call. Pure; any thread.
#include <array>
#include <cstdint>
#include <string_view>

namespace com::brenhal::core {

class Sha256 {
 public:
  static std::array<std::uint8_t, 32> Digest(std::string_view bytes);
};

}  // namespace com::brenhal::core
