#pragma once
// A curve of keyframes evaluated with cubic Hermite segments, the way content authors
// expect: each segment uses the left key's out-tangent and the right key's in-tangent
// (slopes in value per time unit). Outside the key range it holds the first or last value.
// Keys with tangent 0 ("flat") make an S-shape, not a straight line. A plain value type.
#include <initializer_list>
#include <vector>

namespace Engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys may come in any order; they are sorted by time. A key whose time is already
  // taken, or whose time or value is not finite, is dropped.
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(const std::vector<Keyframe>& keys);

  // Two keys holding v from t0 to t1.
  static AnimationCurve Constant(float t0, float t1, float value);
  // A straight line: both tangents are the slope (0 when t0 == t1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends: starts and ends at rest.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // 0 for an empty curve; the single key's value for one key; a NaN time reads as the start.
  // An infinite tangent makes its segment a step that holds the left key's value.
  float Evaluate(float time) const;

  // Inserts the key in time order and returns its index, or -1 (curve unchanged) when a
  // key already sits at that time or the key is not finite.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

  const std::vector<Keyframe>& keys() const { return keys_; }
  std::size_t length() const { return keys_.size(); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace Engine
