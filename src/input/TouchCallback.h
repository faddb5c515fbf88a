#pragma once
// A replaceable, combinable touch callback (position, touch index): users assign one (which
// replaces whatever was there; nullptr leaves none), add more beside it, take theirs out again
// by the token they got, or clear it. Calling it with nothing assigned does nothing.
// Main thread.
#include <functional>
#include <utility>

#include "platform/event/Event.h"
#include "platform/math/Vector.h"

namespace com::brenhal::gameplay::service {

class TouchCallback {
 public:
  using Function = std::function<void(Engine::Vector3 touchPosition, int touchIndex)>;

  TouchCallback& operator=(Function callback) {
    calls_.Clear();
    if (callback) calls_.Add(std::move(callback));
    return *this;
  }
  Engine::EventToken operator+=(Function callback) { return calls_.Add(std::move(callback)); }
  bool operator-=(Engine::EventToken token) { return calls_.Remove(token); }

  explicit operator bool() const { return calls_.HasListeners(); }
  void operator()(Engine::Vector3 touchPosition, int touchIndex) { calls_.Invoke(touchPosition, touchIndex); }

 private:
  Engine::Event<Engine::Vector3, int> calls_;
};

}  // namespace com::brenhal::gameplay::service
