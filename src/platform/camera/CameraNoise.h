#pragma once
// The noise module of a virtual camera (a component on the same object): Perlin noise that
// shakes the camera's output pose, never its transform. The profile (position and rotation
// amplitudes, a frequency in cycles per second, a seed) is content; amplitudeGain and
// frequencyGain scale it at run time (a shake raises the amplitude gain and sets it back).
// The same seed and time steps give the same offsets on every run. Main thread only.
#include <cstdint>

#include "platform/camera/PerlinNoise.h"
#include "platform/math/Vector.h"
#include "platform/object/Component.h"

namespace Engine {

class CameraNoise : public Behaviour {
 public:
  float amplitudeGain() const { return amplitudeGain_; }
  void set_amplitudeGain(float gain) { amplitudeGain_ = gain; }
  float frequencyGain() const { return frequencyGain_; }
  void set_frequencyGain(float gain) { frequencyGain_ = gain; }
  // The profile, for code that builds a camera (content sets these as fields).
  void SetProfile(Vector3 positionAmplitude, Vector3 rotationAmplitude, float frequency) {
    positionAmplitude_ = positionAmplitude;
    rotationAmplitude_ = rotationAmplitude;
    frequency_ = frequency;
  }
  std::uint32_t seed() const { return seed_; }
  // A new seed starts the pattern over.
  void set_seed(std::uint32_t seed) {
    seed_ = seed;
    noise_ = PerlinNoise(seed);
    time_ = 0;
  }

  // Moves the noise on by dt seconds (its virtual camera does this once a frame).
  void Advance(float dt);
  // The offsets at the current noise time, gains applied: a position offset in the camera's
  // own axes, and Euler degrees applied after the camera's rotation. Zero while disabled.
  Vector3 PositionOffset() const;
  Vector3 RotationOffset() const;
  // Seconds of noise time run so far (frequency and its gain applied).
  double noiseTime() const { return time_; }

  template <class D>
  static void Describe(D& d) {
    d.Field("amplitudeGain", &CameraNoise::amplitudeGain_);
    d.Field("frequencyGain", &CameraNoise::frequencyGain_);
    d.Field("positionAmplitude", &CameraNoise::positionAmplitude_);
    d.Field("rotationAmplitude", &CameraNoise::rotationAmplitude_);
    d.Field("frequency", &CameraNoise::frequency_);
    d.Field("seed", &CameraNoise::seed_);
  }

 protected:
  void Awake() override { noise_ = PerlinNoise(seed_); }

 private:
  Vector3 Sample(int firstChannel, Vector3 amplitude) const;

  float amplitudeGain_ = 1.0f;
  float frequencyGain_ = 1.0f;
  Vector3 positionAmplitude_{0.1f, 0.1f, 0.0f};
  Vector3 rotationAmplitude_{0.5f, 0.5f, 0.5f};
  float frequency_ = 3.0f;
  std::uint32_t seed_ = 0;
  PerlinNoise noise_;
  double time_ = 0;
};

}  // namespace Engine
