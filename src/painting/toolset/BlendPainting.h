#pragma once
// Painting rule "BlendPainting" (data asset, no fields): t = clamp(target.a × blendValue, 0, 1),
// x = target: moves the pixel toward the paint colour by the pressure.
#include "painting/toolset/PaintingType.h"

namespace com::brenhal::toolset::texture_painting {

class BlendPainting : public PaintingType {
 public:
  template <class D>
  static void Describe(D&) {}

  Engine::Color Paint(Engine::Color current, Engine::Color target, float blendValue,
                      float interpolatedDistance) const override;
  void PaintRow(Engine::Color* pixels, const Engine::Color* targets, const float* distances, int count,
                float blendValue) const override;
};

}  // namespace com::brenhal::toolset::texture_painting
