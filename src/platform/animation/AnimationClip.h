#pragma once
// A keyframed clip: per bone path (relative to the animator's object, "" for the object
// itself) local positions, rotations and scales, and float curves on other properties of
// the objects below the animator. Positions, scales and floats interpolate linearly,
// rotations by normalised lerp on the shorter arc (exact at the keys and at the midpoint).
// Times before the first key hold the first value, after the last key the last value.
// Clips are made by AnimationLibrary (content) or in code, and never change while an
// animator samples them; the library owns them, so a clip's address is its identity.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/ReadContext.h"
#include "platform/math/Vector.h"

namespace Engine {

class AnimationClip {
 public:
  template <typename V>
  struct Curve {
    std::vector<float> times;  // sorted, non-decreasing
    std::vector<V> values;
    bool empty() const { return times.empty(); }
  };
  struct BoneCurves {
    std::string path;
    Curve<Vector3> position;
    Curve<Quaternion> rotation;
    Curve<Vector3> scale;
  };
  // A float property: `component` is a registered type name ("Transform", "RectTransform"
  // or any component type), `property` one of its serialised float fields or a component
  // of a transform's vector ("localScale.x", "anchoredPosition.y", ...).
  struct PropertyCurve {
    std::string path;
    std::string component;
    std::string property;
    Curve<float> curve;
  };

  AnimationClip(std::string name, float length, bool loop)
      : name_(std::move(name)), length_(length > 0 ? length : 0), loop_(loop) {}

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool isLooping() const { return loop_; }
  const std::vector<BoneCurves>& bones() const { return bones_; }
  const std::vector<PropertyCurve>& properties() const { return properties_; }

  // Building (content and code): the curves' keys must be sorted already.
  BoneCurves& AddBone(std::string path);
  PropertyCurve& AddProperty(std::string path, std::string component, std::string property);

  // The clip's local time for a state time: wrapped into [0, length) when looping, else
  // clamped to [0, length].
  float LocalTime(float time, bool loop) const;

  static Vector3 Sample(const Curve<Vector3>& c, float t) {
    std::size_t i;
    float f;
    if (!Locate(c.times, t, i, f)) return c.values[i];
    return Vector3::LerpUnclamped(c.values[i], c.values[i + 1], f);
  }
  static Quaternion Sample(const Curve<Quaternion>& c, float t) {
    std::size_t i;
    float f;
    if (!Locate(c.times, t, i, f)) return c.values[i];
    return Nlerp(c.values[i], c.values[i + 1], f);
  }
  static float Sample(const Curve<float>& c, float t) {
    std::size_t i;
    float f;
    if (!Locate(c.times, t, i, f)) return c.values[i];
    return c.values[i] + (c.values[i + 1] - c.values[i]) * f;
  }
  // Normalised lerp on the shorter arc; weight 0 gives a, 1 gives b.
  static Quaternion Nlerp(Quaternion a, Quaternion b, float w);

  // Reads a clip from its content; errors are logged through ctx (file, clip, field) and the
  // bad curve is left out. Null when the file has no usable clip at all.
  static std::unique_ptr<AnimationClip> FromJson(const Json& j, const std::string& name, ReadContext& ctx);

 private:
  // The key span holding t: false with i the key to hold outside the keys (or on a single
  // key), true with keys i, i+1 and the fraction f between them.
  static bool Locate(const std::vector<float>& times, float t, std::size_t& i, float& f) {
    const std::size_t n = times.size();
    if (n == 1 || t <= times[0]) {
      i = 0;
      return false;
    }
    if (t >= times[n - 1]) {
      i = n - 1;
      return false;
    }
    i = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin()) - 1;
    const float span = times[i + 1] - times[i];
    f = span > 0 ? (t - times[i]) / span : 0.0f;
    return true;
  }

  std::string name_;
  float length_;
  bool loop_;
  std::vector<BoneCurves> bones_;
  std::vector<PropertyCurve> properties_;
};

// Content: a clip field holds the clip's name, looked up in the current run's AnimationLibrary
// (null for JSON null). A name without a usable clip is reported and leaves the field as is.
bool ReadJson(const Json& j, const AnimationClip*& out, ReadContext& ctx);

}  // namespace Engine
