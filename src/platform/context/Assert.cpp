#include "platform/context/Assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace Engine {
namespace {
std::atomic<Assert::Handler> g_handler{nullptr};
}  // namespace

Assert::Handler Assert::SetHandler(Handler handler) { return g_handler.exchange(handler); }

void Assert::Fail(const char* expression, const char* message, const char* file, int line) {
  if (Handler h = g_handler.load()) h(expression, message, file, line);
  // The log may be what failed, so this goes straight to stderr.
  std::fprintf(stderr, "Assertion failed: %s (%s) at %s:%d\n", message, expression, file, line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace Engine
