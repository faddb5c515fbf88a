#pragma once
// The run's sound: the clips loaded from the content's audio folder (once each) and the
// voices that audio sources play, mixed into the device's buffers. The main thread starts,
// stops and changes voices; the device mixes them on its own thread (the null device on the
// main thread), so both sides take one short lock and the mix never allocates. A voice
// advances only as the device plays, on wall time. Owned by the context, added before the
// world and the device: its sources go first, and the device stops pulling before it goes.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMix.h"

namespace Engine {

class AudioSystem final : public AudioMix {
 public:
  using VoiceId = int;
  static constexpr VoiceId kNoVoice = -1;

  // Clips come from <folder>/<name>.wav; an empty folder has no clips. Voices are mixed in
  // `format` (clips are converted to its rate when loaded).
  explicit AudioSystem(std::filesystem::path folder, AudioFormat format = {});

  // The current context's system, or null.
  static AudioSystem* Current();

  const AudioFormat& format() const { return format_; }
  // The named clip, loaded at the first ask; empty, with one log line, when it is missing or
  // not 16-bit PCM (asked again, it stays empty without a second line).
  AudioClip Clip(const std::string& name);

  // A new voice at the clip's start, sounding from the next mix. An empty clip gives a voice
  // that is not playing.
  VoiceId Start(const AudioClip& clip, float volume, bool loop);
  void Stop(VoiceId voice);
  // Frees the voice (stopping it); its id may be given to a later voice.
  void Release(VoiceId voice);
  bool IsPlaying(VoiceId voice) const;
  void SetVolume(VoiceId voice, float volume);
  void SetLoop(VoiceId voice, bool loop);
  // Sample frames of the clip played so far (within the current turn of a loop).
  std::size_t Position(VoiceId voice) const;
  std::size_t PlayingCount() const;

  // Sums the playing voices (each times its volume, a mono clip on every channel), clamps to
  // [-1, 1]; a voice past its end stops, or wraps to its start when it loops.
  void Mix(float* out, std::size_t frames, const AudioFormat& format) override;

 private:
  struct Voice {
    std::shared_ptr<const AudioClip::Samples> samples;
    std::size_t position = 0;
    float volume = 1;
    bool loop = false;
    bool playing = false;
    bool used = false;
  };
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;

  std::filesystem::path folder_;
  AudioFormat format_;
  std::map<std::string, AudioClip> clips_;  // main thread only; failed names map to empty clips
  mutable std::mutex mutex_;  // guards voices_
  std::vector<Voice> voices_;
};

}  // namespace Engine
