#pragma once
// A colour gradient over time (usually [0, 1]): colour keys and alpha keys, kept apart and
// evaluated apart. Blend mode interpolates linearly between the two keys around a time;
// Fixed mode takes the first key at or after it. Before the first key and after the last the
// end key's value holds; no colour keys read as white, no alpha keys as opaque. Keys may
// come in any order. A plain value type; content gives
// {"colorKeys": [{"color": [r, g, b], "time": 0}, ...], "alphaKeys": [{"alpha": 1, "time": 0}, ...],
//  "mode": 0 (Blend) or 1 (Fixed)}.
#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"

namespace Engine {

struct GradientColorKey {
  Color color;
  float time = 0;
  template <class D>
  static void Describe(D& d) {
    d.Field("color", &GradientColorKey::color);
    d.Field("time", &GradientColorKey::time);
  }
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
  template <class D>
  static void Describe(D& d) {
    d.Field("alpha", &GradientAlphaKey::alpha);
    d.Field("time", &GradientAlphaKey::time);
  }
};

enum class GradientMode : std::uint8_t { Blend, Fixed };

class Gradient {
 public:
  // White at 0 and 1, opaque at 0 and 1.
  Gradient();
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
           GradientMode mode = GradientMode::Blend);

  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  // The colour (rgb from the colour keys, a from the alpha keys) at `time`; a NaN time reads
  // as the start.
  Color Evaluate(float time) const;

  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
  GradientMode mode() const { return mode_; }
  void set_mode(GradientMode mode) { mode_ = mode; }

  template <class D>
  static void Describe(D& d) {
    d.Field("colorKeys", &Gradient::colorKeys_);
    d.Field("alphaKeys", &Gradient::alphaKeys_);
    d.Field("mode", &Gradient::mode_);
  }

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
  GradientMode mode_ = GradientMode::Blend;
};

}  // namespace Engine
