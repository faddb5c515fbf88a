// The binary record reader on arbitrary bytes: every input is refused with a reason, or its
// graph writes back to a message that reads again to the same bytes; the save store's own
// reading agrees with the record reader's (support/BinaryDataReadCheck.h); no crash, leak or
// sanitizer report either way.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "support/BinaryDataReadCheck.h"
#include "support/NrbfReadCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string fault = Engine::Testing::CheckNrbfBytes(bytes);
  if (fault.empty()) fault = Engine::Testing::CheckWrapperBytes(bytes);
  if (!fault.empty()) {
    std::fprintf(stderr, "NrbfReaderFuzz: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
