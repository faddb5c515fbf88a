#include "platform/math/Gradient.h"

#include <cmath>

namespace Engine {

namespace {

// One channel set of keys: the value at `time`, `fallback` without keys. Walks the keys
// without assuming an order, as content may give them in any.
template <class Key, class Value, class Read>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Value fallback, Read read) {
  if (keys.empty()) return fallback;
  if (std::isnan(time)) time = -INFINITY;
  const Key* below = nullptr;  // the last key at or before time
  const Key* above = nullptr;  // the first key at or after time
  const Key* first = &keys.front();
  const Key* last = &keys.front();
  for (const Key& k : keys) {
    if (k.time <= time && (!below || k.time >= below->time)) below = &k;
    if (k.time >= time && (!above || k.time < above->time)) above = &k;
    if (k.time < first->time) first = &k;
    if (k.time >= last->time) last = &k;
  }
  if (!above) return read(*last);
  if (!below) return read(*first);
  if (mode == GradientMode::Fixed || above->time <= below->time) return read(*above);
  const float t = (time - below->time) / (above->time - below->time);
  return read(*below) + (read(*above) - read(*below)) * t;
}

}  // namespace

Gradient::Gradient() : Gradient({{Color::white(), 0}, {Color::white(), 1}}, {{1, 0}, {1, 1}}) {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys, GradientMode mode)
    : colorKeys_(std::move(colorKeys)), alphaKeys_(std::move(alphaKeys)), mode_(mode) {}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
  const Vector3 rgb = Sample(colorKeys_, time, mode_, Vector3{1, 1, 1},
                             [](const GradientColorKey& k) { return Vector3{k.color.r, k.color.g, k.color.b}; });
  const float a = Sample(alphaKeys_, time, mode_, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return {rgb.x, rgb.y, rgb.z, a};
}

}  // namespace Engine
