#pragma once
// Reads one message of the .NET binary record format ([MS-NRBF]) into an object graph: the
// records NrbfWriter writes, plus the same objects nested in place instead of referred to.
// Anything malformed is refused with one error text and no graph: a truncated record, an
// unknown or unsupported record or type kind, a length or count beyond the bytes left, an id
// defined twice, a reference to an object, class or library that is not there, a cycle,
// nesting deeper than kMaxNesting, bytes after the message end. Never throws or crashes on
// any input. Pure function of the bytes; any thread.
#include <memory>
#include <string>
#include <string_view>

#include "platform/serial/NrbfObject.h"

namespace Engine {

class NrbfReader {
 public:
  static constexpr int kMaxNesting = 32;

  struct Result {
    std::shared_ptr<const NrbfObject> root;  // null when the bytes are refused
    std::string error;                       // why, when they are
    explicit operator bool() const { return root != nullptr; }
  };

  static Result Read(std::string_view bytes);
};

}  // namespace Engine
