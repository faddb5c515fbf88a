#pragma once
// The audio device of a headless run: no sound card. Each Tick mixes exactly the sample
// frames that the frame's real time covers (fractions carried to the next frame), on the main
// thread, and throws them away, so sources advance as they would on a device, reproducibly.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace Engine {

class NullAudioDevice final : public AudioDevice {
 public:
  explicit NullAudioDevice(const AudioFormat& format = {}) : format_(format) {}

  const AudioFormat& format() const override { return format_; }
  void SetMix(AudioMix* mix) override { mix_ = mix; }
  void Tick(float unscaledDelta) override;
  std::uint64_t framesPlayed() const override { return played_; }

 private:
  AudioFormat format_;
  AudioMix* mix_ = nullptr;
  double owed_ = 0;  // sample frames due but not yet whole
  std::uint64_t played_ = 0;
  std::vector<float> buffer_;  // kept between frames: no allocation once it has grown
};

}  // namespace Engine
