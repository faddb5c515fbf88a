#pragma once
// The audio device of a run: plays what its mix produces, on wall time (the time scale never
// slows sound). Owned by the Runtime; a headless run has a NullAudioDevice, a windowed one an
// SDL device (the dummy driver in tests). Main thread only, apart from the mix it calls.
#include <cstdint>

#include "platform/audio/AudioMix.h"

namespace Engine {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual const AudioFormat& format() const = 0;
  // The mix to play from; null plays silence. The mix must outlive the device or be unset.
  virtual void SetMix(AudioMix* mix) = 0;
  // Once a frame in the render phase, with the frame's real duration. A device that pulls on
  // its own thread takes the frame's changes here; the null device mixes the frame's samples.
  virtual void Tick(float unscaledDelta) = 0;
  // Sample frames played so far: the play position that audio sources report their time from.
  virtual std::uint64_t framesPlayed() const = 0;
};

}  // namespace Engine
