#include "platform/camera/CameraNoise.h"

#include <cmath>

namespace Engine {

void CameraNoise::Advance(float dt) {
  const double step = static_cast<double>(dt) * frequency_ * frequencyGain_;
  if (std::isfinite(step)) time_ += step;
}

Vector3 CameraNoise::Sample(int firstChannel, Vector3 amplitude) const {
  if (!isActiveAndEnabled()) return Vector3::zero();
  // Channels read the one noise far apart from each other, so the axes move independently.
  auto channel = [this](int c) { return noise_.Sample(static_cast<float>(std::fmod(time_, 4096.0) + c * 37.13)); };
  return Vector3{amplitude.x * channel(firstChannel), amplitude.y * channel(firstChannel + 1),
                 amplitude.z * channel(firstChannel + 2)} *
         amplitudeGain_;
}

Vector3 CameraNoise::PositionOffset() const { return Sample(0, positionAmplitude_); }
Vector3 CameraNoise::RotationOffset() const { return Sample(3, rotationAmplitude_); }

}  // namespace Engine
