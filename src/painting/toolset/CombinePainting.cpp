/*
 * Pulls a pixel toward the midpoint between itself and the paint colour, so one application covers
 * at most half the difference. Both forms repeat the formula and must change together.
 */
#include "painting/toolset/CombinePainting.h"

namespace com::brenhal::toolset::texture_painting {

namespace {
Engine::Color Mid(Engine::Color a, Engine::Color b) { return (a + b) * 0.5f; }
}  // namespace

Engine::Color CombinePainting::Paint(Engine::Color current, Engine::Color target, float blendValue, float) const {
  return Toward(current, Mid(current, target), Clamp01(target.a * blendValue));
}

void CombinePainting::PaintRow(Engine::Color* pixels, const Engine::Color* targets, const float*, int count,
                               float blendValue) const {
  // At full weight a channel at 1 with target 0 becomes 0.5, then 0.25.
  for (int k = 0; k < count; ++k)
    pixels[k] = Toward(pixels[k], Mid(pixels[k], targets[k]), Clamp01(targets[k].a * blendValue));
}

}  // namespace com::brenhal::toolset::texture_painting
