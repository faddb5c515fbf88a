/*
 * Keeps keyframes sorted by finite, unique times and interpolates between the two neighbours of a
 * requested time. The constructors and factories all insert through AddKey, and Evaluate depends
 * on the order it maintains for its binary search and for a span above zero.
 */
#include "platform/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
  for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve::AnimationCurve(const std::vector<Keyframe>& keys) {
  for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve{{t0, value, 0, 0}, {t1, value, 0, 0}};
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // From (0, 1) to (2, 5) the slope is 2.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

int AnimationCurve::AddKey(Keyframe key) {
  // Sorting relies on finite times; a NaN would break the ordering for every later key.
  if (!std::isfinite(key.time) || !std::isfinite(key.value)) return -1;
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) return -1;
  it = keys_.insert(it, key);
  // The index holds only until a key with an earlier time is inserted, which shifts this one up.
  return static_cast<int>(it - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  const Keyframe& first = keys_.front();
  const Keyframe& last = keys_.back();
  if (!(time > first.time)) return first.value;  // also catches NaN
  if (time >= last.time) return last.value;

  auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                [](float t, const Keyframe& k) { return t < k.time; });
  // The early returns leave time strictly between the first and last key, so right is neither
  // begin nor end and both neighbours exist.
  const Keyframe& k1 = *right;
  const Keyframe& k0 = *(right - 1);
  float span = k1.time - k0.time;
  // Tangents are slopes per time unit, while the polynomial runs over s from 0 to 1, so they are
  // scaled by the span.
  float m0 = k0.outTangent * span;
  float m1 = k1.inTangent * span;
  if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;

  float s = (time - k0.time) / span;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Flat keys (0, 0) and (2, 10) at time 0.5 give s = 0.25, h01 = 0.15625 and a result of 1.5625,
  // where a straight line would give 2.5.
  return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

}  // namespace Engine
