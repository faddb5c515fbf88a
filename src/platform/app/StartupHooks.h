#pragma once
// Start-up hooks: static functions that run once, after the engine is set up and before the
// first scene is loaded. Modules add theirs when they register, each with an order number
// that the module names as a constant next to the class the hook belongs to. Hooks run in
// ascending order; hooks of equal order run in the order they were first added.
// Shutdown hooks run when the runtime is torn down, in the reverse order of adding; modules
// use them to forget static state that must not outlive one run.
// Process-wide by design, like the type registry: modules add their hooks when they
// register in main, before any context exists, and every run of the process runs the same
// hooks. There is no reset: adding under a name that is there replaces the hook.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class StartupHooks {
 public:
  // Adding a hook under a name that is already there replaces it.
  static void Add(int order, const std::string& name, std::function<void()> hook);
  static void RunAll();
  static std::vector<std::string> Names();

  static void AddShutdown(const std::string& name, std::function<void()> hook);
  static void RunShutdown();
};

}  // namespace Engine
