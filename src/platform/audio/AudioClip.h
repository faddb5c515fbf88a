#pragma once
// A sound: a named handle on samples loaded once from assets/audio/<name>.wav (16-bit PCM,
// mono or stereo) and kept by the run's AudioSystem, converted to float at the system's rate.
// Copies share the samples; an empty clip (no samples) plays nothing. Read from content as
// the clip's name.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/ReadContext.h"

namespace Engine {

class AudioClip {
 public:
  struct Samples {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> data;  // interleaved, in [-1, 1]
    std::size_t frames() const { return channels > 0 ? data.size() / static_cast<std::size_t>(channels) : 0; }
  };

  AudioClip() = default;
  AudioClip(std::string name, std::shared_ptr<const Samples> samples)
      : name_(std::move(name)), samples_(std::move(samples)) {}

  const std::string& name() const { return name_; }
  // Seconds of sound.
  float length() const;
  std::size_t frames() const { return samples_ ? samples_->frames() : 0; }
  int channels() const { return samples_ ? samples_->channels : 0; }
  int sampleRate() const { return samples_ ? samples_->sampleRate : 0; }
  // True when the samples are in memory (they are loaded with the clip): nothing to wait for.
  bool LoadAudioData() const { return samples_ != nullptr; }
  bool empty() const { return samples_ == nullptr; }
  const std::shared_ptr<const Samples>& samples() const { return samples_; }

  friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.samples_ == b.samples_ && a.name_ == b.name_; }

  // Decodes a RIFF WAVE file of 16-bit PCM, mono or stereo, resampled (linearly) to
  // `sampleRate` when it was authored at another rate. Null with `error` set when it is not
  // such a file.
  static std::shared_ptr<Samples> DecodeWav(const std::vector<unsigned char>& bytes, int sampleRate, std::string& error);

  // Content: the clip's name, looked up in the current run's AudioSystem.
  static bool ReadJson(const Json& j, AudioClip& out, ReadContext& ctx);

 private:
  std::string name_;
  std::shared_ptr<const Samples> samples_;
};

}  // namespace Engine
