/*
 * Checks IsPlaying before Kill, so the result tells whether this call stopped anything.
 */
#include "core/TweenUtility.h"

namespace com::brenhal::core {

bool TweenUtility::KillIfPlaying(const Engine::Tween& tween, bool complete) {
  if (!tween.IsPlaying()) return false;
  tween.Kill(complete);
  return true;
}

}  // namespace com::brenhal::core
