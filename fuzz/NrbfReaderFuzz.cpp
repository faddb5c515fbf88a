// The binary record reader on arbitrary bytes: every input is refused with a reason, or its
// graph writes back to a message that reads again to the same bytes; no crash, leak or
// sanitizer report either way.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "support/NrbfReadCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fault = Engine::Testing::CheckNrbfBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!fault.empty()) {
    std::fprintf(stderr, "NrbfReaderFuzz: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
