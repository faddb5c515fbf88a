#pragma once
// The run-long player of named clips: the first manager created becomes Instance and survives
// scene loads, a later one destroys itself. It keeps a pool of audio sources on child objects
// ("Audio Source (n)"): dedicated ones made at start for the clips that ask for them, others
// reused when idle, made when all are busy and removed, one per check, once expired. The
// preferences "GAME_MUSIC_CONTROLLER" and "GAME_SOUNDFX_CONTROLLER" (1 = off) switch music
// and sound effects off; a clip whose kind is off is refused. Its operations are meant for
// content bindings (buttons, events). Main thread only.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/routine/Routine.h"
#include "services/AudioClipAttribute.h"

namespace com::brenhal::gameplay::service {

class AudioManager : public Engine::Behaviour {
 public:
  struct AudioSourceAttribute {
    Engine::Ref<Engine::GameObject> audioSourceObject;
    Engine::Ref<Engine::AudioSource> audioSourceReference;
    float autoDestructTime = 0;
  };

  static inline Engine::Ref<AudioManager> Instance;

  float lifeCycleCheckDuration = 1.0f;
  std::vector<AudioClipAttribute> audio;
  std::string IS_GAME_MUSIC_DISABLED = "GAME_MUSIC_CONTROLLER";
  std::string IS_GAME_SOUNDFX_DISABLED = "GAME_SOUNDFX_CONTROLLER";

  void PlaySound(const std::string& name) { PlaySound(name, false); }
  void PlaySound(const std::string& name, bool loop);
  void PlaySound(const Engine::AudioClip& soundClip) { PlaySound(soundClip.name(), false); }
  void PlaySound(const Engine::AudioClip& soundClip, bool loop) { PlaySound(soundClip.name(), loop); }
  void StopSound(const std::string& name);
  void StopSound(const Engine::AudioClip& soundClip) { StopSound(soundClip.name()); }
  bool IsSoundAlreadyPlayingInAnyAudioSource(const Engine::AudioClip& soundClip);

  bool IsMusicEnabled() const;
  bool IsSoundFXEnabled() const;
  void EnableMusic();
  void EnableSoundFX();
  void DisableMusic();
  void DisableSoundFX();
  void ResetAudioSource();

  const std::vector<AudioSourceAttribute>& AudioSourceList() const { return m_AudioSourceList; }
  int NumberOfPreloadedAudio() const { return m_NumberOfPreloadedAudio; }

  template <class D>
  static void Describe(D& d) {
    d.Field("lifeCycleCheckDuration", &AudioManager::lifeCycleCheckDuration);
    d.Field("audio", &AudioManager::audio);
    d.Method("PlaySound", static_cast<void (AudioManager::*)(const std::string&, bool)>(&AudioManager::PlaySound));
    d.Method("StopSound", static_cast<void (AudioManager::*)(const std::string&)>(&AudioManager::StopSound));
    d.Method("EnableMusic", &AudioManager::EnableMusic);
    d.Method("DisableMusic", &AudioManager::DisableMusic);
    d.Method("EnableSoundFX", &AudioManager::EnableSoundFX);
    d.Method("DisableSoundFX", &AudioManager::DisableSoundFX);
    d.Method("ResetAudioSource", &AudioManager::ResetAudioSource);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int GetAudioClipIndex(const std::string& name);
  bool IsListed(const std::string& name) const;
  bool IsAllowed(const std::string& name);
  AudioSourceAttribute& AddAudioSource();
  Engine::Routine AudioSourceLifeCycleController();

  bool m_RunASLCController = false;
  bool m_OnMainSceneLoaded = false;
  int m_NumberOfPreloadedAudio = 0;
  std::vector<AudioSourceAttribute> m_AudioSourceList;
};

}  // namespace com::brenhal::gameplay::service
