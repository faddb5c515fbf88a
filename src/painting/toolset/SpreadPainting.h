#pragma once
// Painting rule "SpreadPainting" (data asset): x = target, t = clamp(target.a ×
// _progresstionSaturation(interpolatedDistance), 0, 1): the pressure is ignored and the weight
// follows the distance from the stamp's centre through the curve.
#include "painting/toolset/PaintingType.h"
#include "platform/math/AnimationCurve.h"

namespace com::brenhal::toolset::texture_painting {

class SpreadPainting : public PaintingType {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_progresstionSaturation", &SpreadPainting::_progresstionSaturation);
  }

  Engine::Color Paint(Engine::Color current, Engine::Color target, float blendValue,
                      float interpolatedDistance) const override;
  void PaintRow(Engine::Color* pixels, const Engine::Color* targets, const float* distances, int count,
                float blendValue) const override;

  void SetCurve(Engine::AnimationCurve curve) { _progresstionSaturation = std::move(curve); }

 private:
  Engine::AnimationCurve _progresstionSaturation = Engine::AnimationCurve::Linear(0, 1, 1, 0);
};

}  // namespace com::brenhal::toolset::texture_painting
