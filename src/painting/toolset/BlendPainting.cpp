/*
 * Fades pixels toward the paint colour without regard to distance; the single-pixel and row forms
 * repeat one formula and must change together.
 */
#include "painting/toolset/BlendPainting.h"

namespace com::brenhal::toolset::texture_painting {

Engine::Color BlendPainting::Paint(Engine::Color current, Engine::Color target, float blendValue, float) const {
  return Toward(current, target, Clamp01(target.a * blendValue));
}

void BlendPainting::PaintRow(Engine::Color* pixels, const Engine::Color* targets, const float*, int count,
                             float blendValue) const {
  // With alpha 1 and pressure 0.1, a channel at 1 with target 0 becomes 0.9, then 0.81.
  for (int k = 0; k < count; ++k) pixels[k] = Toward(pixels[k], targets[k], Clamp01(targets[k].a * blendValue));
}

}  // namespace com::brenhal::toolset::texture_painting
