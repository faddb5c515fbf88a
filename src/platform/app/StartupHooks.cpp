/*
 * Keeps two process-wide lists of named hooks: start-up hooks, sorted by order on each addition,
 * and shutdown hooks, kept as added and run backwards. Both are filled through Put, which holds a
 * name at most once per list.
 */
#include "platform/app/StartupHooks.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {
struct Hook {
  int order;
  std::string name;
  std::function<void()> fn;
};
std::vector<Hook>& Startup() {
  static std::vector<Hook> hooks;
  return hooks;
}
std::vector<Hook>& Shutdown() {
  static std::vector<Hook> hooks;
  return hooks;
}
void Put(std::vector<Hook>& list, Hook hook) {
  for (auto& h : list)
    if (h.name == hook.name) {
      // The new hook takes over the old one's slot, so a replaced shutdown hook keeps its turn.
      h = std::move(hook);
      return;
    }
  list.push_back(std::move(hook));
}
}  // namespace

void StartupHooks::Add(int order, const std::string& name, std::function<void()> hook) {
  Put(Startup(), {order, name, std::move(hook)});
  std::stable_sort(Startup().begin(), Startup().end(), [](const Hook& a, const Hook& b) { return a.order < b.order; });
}

void StartupHooks::RunAll() {
  auto hooks = Startup();  // a hook may add others; they run next time
  for (auto& h : hooks) h.fn();
}

std::vector<std::string> StartupHooks::Names() {
  std::vector<std::string> out;
  for (auto& h : Startup()) out.push_back(h.name);
  return out;
}

void StartupHooks::AddShutdown(const std::string& name, std::function<void()> hook) {
  Put(Shutdown(), {0, name, std::move(hook)});
}

void StartupHooks::RunShutdown() {
  // The loop runs over a copy, so a hook that adds another cannot invalidate the iterators.
  auto hooks = Shutdown();
  for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) it->fn();
}

}  // namespace Engine
