#pragma once
// Small helpers over tween handles that callers reuse from frame to frame.
#include "platform/tween/Tween.h"

namespace com::brenhal::core {

class TweenUtility {
 public:
  // Stops the tween only when it exists and is still playing (completing it when asked);
  // true when it stopped one. A finished or empty handle is left alone.
  static bool KillIfPlaying(const Engine::Tween& tween, bool complete);
};

}  // namespace com::brenhal::core
