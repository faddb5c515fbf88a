#pragma once
// Writes an object graph as one message of the .NET binary record format ([MS-NRBF]),
// record for record as Mono's binary formatter does for the same graph: the root is object
// 1; a library record comes just before the first class record that needs it (the class's
// own library first, then those of its members' types) and takes the next id; objects that
// members or array elements refer to are written after the object that refers to them, in
// the order they were met, with ids given as they are met; the second and later instances
// of a class are ClassWithId records; strings are written in place; all empty strings are
// one object (the platform has one empty string); a reference to an object or string that
// is already written uses up an id, unless it names the same thing as the string or object
// value just before it. Pure function of the graph; any thread.
#include <string>

#include "platform/serial/NrbfObject.h"

namespace Engine {

class NrbfWriter {
 public:
  // The message bytes. A member value that does not fit its declared type is a programmer
  // mistake (asserted).
  static std::string Write(const NrbfObject& root);
};

}  // namespace Engine
