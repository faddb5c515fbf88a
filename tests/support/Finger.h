#pragma once
// A test's finger: the actions queued in `next` run at the start of the following frame's
// update, before the event system reads the pointer.
#include <functional>
#include <vector>

#include "platform/object/Component.h"

namespace Engine::Testing {

class Finger : public Engine::Behaviour {
 public:
  std::vector<std::function<void()>> next;
  int ExecutionOrder() const override { return -2000; }

 protected:
  void Update() override {
    auto actions = std::move(next);
    next.clear();
    for (auto& a : actions) a();
  }
};

}  // namespace Engine::Testing
