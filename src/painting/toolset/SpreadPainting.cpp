/*
 * Weights the paint by the curve's value at the pixel's distance; the pressure is left unnamed
 * because it plays no part. Both forms must change together.
 */
#include "painting/toolset/SpreadPainting.h"

namespace com::brenhal::toolset::texture_painting {

Engine::Color SpreadPainting::Paint(Engine::Color current, Engine::Color target, float,
                                    float interpolatedDistance) const {
  return Toward(current, target, Clamp01(target.a * _progresstionSaturation.Evaluate(interpolatedDistance)));
}

void SpreadPainting::PaintRow(Engine::Color* pixels, const Engine::Color* targets, const float* distances, int count,
                              float) const {
  // With the default falling line, alpha 1 and distance 0.25 give weight 0.75.
  for (int k = 0; k < count; ++k)
    pixels[k] = Toward(pixels[k], targets[k], Clamp01(targets[k].a * _progresstionSaturation.Evaluate(distances[k])));
}

}  // namespace com::brenhal::toolset::texture_painting
