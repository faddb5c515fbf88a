/*
 * Gives every rule a default row form that calls Paint once per pixel, so a new rule need only
 * define Paint.
 */
#include "painting/toolset/PaintingType.h"

namespace com::brenhal::toolset::texture_painting {

void PaintingType::PaintRow(Engine::Color* pixels, const Engine::Color* targets, const float* distances, int count,
                            float blendValue) const {
  for (int k = 0; k < count; ++k) pixels[k] = Paint(pixels[k], targets[k], blendValue, distances[k]);
}

}  // namespace com::brenhal::toolset::texture_painting
