#include "platform/time/Time.h"

namespace Engine {

void Time::BeginFrame(float unscaledDelta) {
  s_.unscaledDeltaTime = unscaledDelta;
  s_.deltaTime = unscaledDelta * EffectiveTimeScale();
  s_.unscaledTime += unscaledDelta;
  s_.time += s_.deltaTime;
  ++s_.frameCount;
}

void Time::Reset() { s_ = detail::TimeState{}; }

}  // namespace Engine
