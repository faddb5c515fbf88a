#pragma once
// The reader's contract on arbitrary bytes, shared by the fuzz target and the mutation test:
// the bytes are refused with a reason, or the graph read from them is written back as a
// message that reads again and writes back to the very same bytes. Returns what broke, or
// nothing.
#include <string>
#include <string_view>

#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"

namespace Engine::Testing {

inline std::string CheckNrbfBytes(std::string_view bytes) {
  NrbfReader::Result first = NrbfReader::Read(bytes);
  if (!first) return first.error.empty() ? "refused without a reason" : std::string();
  const std::string written = NrbfWriter::Write(*first.root);
  NrbfReader::Result second = NrbfReader::Read(written);
  if (!second) return "the writer's message of an accepted graph is refused: " + second.error;
  if (NrbfWriter::Write(*second.root) != written) return "a graph written twice gives different bytes";
  return {};
}

}  // namespace Engine::Testing
