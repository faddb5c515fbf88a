#pragma once
// A painting rule (abstract data asset): how a pixel's colour moves toward the paint colour.
// Every rule returns current + (x - current) × t on all four channels for its own x and t.
// PaintRow is the whole-row form the controller's stamp uses: the same formula, pixel by
// pixel, without a virtual call per pixel.
#include "platform/content/DataAsset.h"
#include "platform/math/Vector.h"

namespace com::brenhal::toolset::texture_painting {

class PaintingType : public Engine::DataAsset {
 public:
  virtual Engine::Color Paint(Engine::Color current, Engine::Color target, float blendValue,
                              float interpolatedDistance) const = 0;
  // pixels[k] = Paint(pixels[k], targets[k], blendValue, distances[k]) for k < count.
  virtual void PaintRow(Engine::Color* pixels, const Engine::Color* targets, const float* distances, int count,
                        float blendValue) const;

 protected:
  static Engine::Color Toward(Engine::Color current, Engine::Color x, float t) {
    return {current.r + (x.r - current.r) * t, current.g + (x.g - current.g) * t, current.b + (x.b - current.b) * t,
            current.a + (x.a - current.a) * t};
  }
  static float Clamp01(float t) { return t > 0 ? (t < 1 ? t : 1.0f) : 0.0f; }
};

}  // namespace com::brenhal::toolset::texture_painting
