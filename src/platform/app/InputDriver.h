#pragma once
// A player at the controls that is neither a person nor a recorded timeline: it looks at what
// a frame drew (Observe, after the render) and answers in the next frame's input phase
// (Feed), through Engine::Input like every other backend. Owned by the Runtime, which tells
// it when the run ends (Finish, while the world is still there). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {

class InputDriver {
 public:
  virtual ~InputDriver() = default;
  virtual void Feed(std::int64_t frame) = 0;
  virtual void Observe(std::int64_t frame) = 0;
  virtual void Finish() {}
};

// Makes the driver of a run from its seed.
using InputDriverFactory = std::function<std::unique_ptr<InputDriver>(std::uint64_t seed)>;

}  // namespace Engine
