/*
 * Drives voices of the current AudioSystem on behalf of one component, looking the system up on
 * each call, so without one nothing plays and queries give false or 0. One voice id stands for the
 * main sound and a list holds the one-shots, while samples and play positions stay in the system.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace Engine {

void AudioSource::Awake() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDestroy() {
  AudioSystem* system = AudioSystem::Current();
  if (!system) return;
  system->Release(voice_);
  for (AudioSystem::VoiceId v : oneShots_) system->Release(v);
  voice_ = AudioSystem::kNoVoice;
  oneShots_.clear();
}

void AudioSource::set_volume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (AudioSystem* system = AudioSystem::Current()) system->SetVolume(voice_, volume_);
}

void AudioSource::set_loop(bool loop) {
  loop_ = loop;
  if (AudioSystem* system = AudioSystem::Current()) system->SetLoop(voice_, loop_);
}

void AudioSource::Play() {
  AudioSystem* system = AudioSystem::Current();
  if (!system) return;
  // The old voice goes first, so the source holds one main voice at a time; Start may hand back
  // the same id.
  system->Release(voice_);
  voice_ = system->Start(clip_, volume_, loop_);
}

void AudioSource::Stop() {
  // The voice is kept, so timeSamples still gives the stopping point until the next Play.
  if (AudioSystem* system = AudioSystem::Current()) system->Stop(voice_);
}

bool AudioSource::isPlaying() const {
  AudioSystem* system = AudioSystem::Current();
  return system && system->IsPlaying(voice_);
}

std::size_t AudioSource::timeSamples() const {
  AudioSystem* system = AudioSystem::Current();
  return system ? system->Position(voice_) : 0;
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
  AudioSystem* system = AudioSystem::Current();
  if (!system) return;
  if (clip.empty()) {
    Log::Warning("PlayOneShot on '" + name() + "' was given no clip; nothing plays");
    return;
  }
  // Finished one-shots are freed here rather than from the mix, which must not touch the list.
  std::erase_if(oneShots_, [system](AudioSystem::VoiceId v) {
    if (system->IsPlaying(v)) return false;
    system->Release(v);
    return true;
  });
  // The volume is fixed here: a scale of 0.5 on volume 0.8 starts at 0.4, and a later set_volume
  // reaches only voice_.
  oneShots_.push_back(system->Start(clip, std::clamp(volumeScale, 0.0f, 1.0f) * volume_, false));
}

}  // namespace Engine
