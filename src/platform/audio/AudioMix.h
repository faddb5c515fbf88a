#pragma once
// What an audio device plays: the engine's mixer of audio sources. A real device calls Mix on
// its own audio thread, so an implementation guards what the main thread changes (sources
// started, stopped, their volumes) and never blocks for long; the null device calls it on the
// main thread.
#include <cstddef>

namespace Engine {

struct AudioFormat {
  int sampleRate = 48000;  // sample frames a second
  int channels = 2;        // interleaved
};

class AudioMix {
 public:
  virtual ~AudioMix() = default;
  // Fills frames × format.channels interleaved samples in [-1, 1]; silence is zeros.
  virtual void Mix(float* out, std::size_t frames, const AudioFormat& format) = 0;
};

}  // namespace Engine
