#pragma once
// ENGINE_ASSERT(condition, "message"): a programmer's precondition, checked whenever the
// build has COMBOFORGE_ASSERTIONS on (the default, independent of NDEBUG). A failure goes
// to the handler: by default the message is printed to stderr and the process aborts; a
// test may install a handler that throws to catch the failure instead. A handler that
// returns still ends in an abort: the code after a failed check is never run.
namespace Engine {

class Assert {
 public:
  using Handler = void (*)(const char* expression, const char* message, const char* file, int line);
  // Installs a handler (null: the default); returns the previous one.
  static Handler SetHandler(Handler handler);
  [[noreturn]] static void Fail(const char* expression, const char* message, const char* file, int line);
};

}  // namespace Engine

#if defined(COMBOFORGE_ASSERTIONS) && COMBOFORGE_ASSERTIONS
#define ENGINE_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::Engine::Assert::Fail(#condition, message, __FILE__, __LINE__))
#else
#define ENGINE_ASSERT(condition, message) static_cast<void>(0)
#endif
