#pragma once
// A component that plays a clip through the run's AudioSystem: volume, loop and play on
// awake, Play (from the start), Stop, isPlaying, and one-shots that sound over it. Its
// sound follows the device's play position (wall time), not the game's time scale. Main
// thread only; its voices end with it.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/object/Component.h"

namespace Engine {

class AudioSource : public Behaviour {
 public:
  const AudioClip& clip() const { return clip_; }
  void set_clip(AudioClip clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  void set_volume(float volume);
  bool loop() const { return loop_; }
  void set_loop(bool loop);
  bool playOnAwake() const { return playOnAwake_; }
  void set_playOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

  // Plays the clip from its start (restarting it if it sounds).
  void Play();
  void Stop();
  bool isPlaying() const;
  // Plays a clip once at volume × the source's volume, over whatever the source plays; Stop
  // does not end it.
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
  // Sample frames of the clip played since the last Play.
  std::size_t timeSamples() const;

  template <class D>
  static void Describe(D& d) {
    d.Field("clip", &AudioSource::clip_);
    d.Field("volume", &AudioSource::volume_);
    d.Field("loop", &AudioSource::loop_);
    d.Field("playOnAwake", &AudioSource::playOnAwake_);
    d.Method("Play", &AudioSource::Play);
    d.Method("Stop", &AudioSource::Stop);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  AudioClip clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = false;
  AudioSystem::VoiceId voice_ = AudioSystem::kNoVoice;
  std::vector<AudioSystem::VoiceId> oneShots_;
};

}  // namespace Engine
