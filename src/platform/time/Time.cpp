/*
 * Moves the current context's clocks on by one frame, summing real time and scaled time
 * separately.
 */
#include "platform/time/Time.h"

namespace Engine {

void Time::BeginFrame(float unscaledDelta) {
  detail::TimeState& st = S();
  st.unscaledDeltaTime = unscaledDelta;
  st.deltaTime = unscaledDelta * EffectiveTimeScale();
  st.unscaledTime += unscaledDelta;
  st.time += st.deltaTime;
  ++st.frameCount;
}

void Time::Reset() { S() = detail::TimeState{}; }

}  // namespace Engine
