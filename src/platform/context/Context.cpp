#include "platform/context/Context.h"

namespace Engine {

Context::~Context() { Clear(); }

void Context::Clear() {
  // Reverse order, one at a time: a service torn down may still reach the earlier ones
  // through this context, and must not find the ones already gone.
  while (!owners_.empty()) owners_.pop_back();
}

}  // namespace Engine
