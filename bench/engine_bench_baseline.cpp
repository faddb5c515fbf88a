/*
 * Calls one hook on each object, in vector order.
 */
#include "engine_bench_baseline.h"

namespace Bench {
void CallAll(const std::vector<Engine::Behaviour*>& objects, Hook hook) {
  // No null check: every pointer must be live.
  for (Engine::Behaviour* b : objects) (b->*hook)();
}
}  // namespace Bench
