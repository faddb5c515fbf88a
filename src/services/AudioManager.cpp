/*
 * Plays listed clips by name through a pool of audio sources, each on a child object of its own.
 * Awake puts the preloaded sources, bound to one clip each, at the front of m_AudioSourceList;
 * those added later are shared, take whichever clip is asked for and carry an expiry time.
 * PlaySound finds or makes a source, and the coroutine started in Awake removes or renews shared
 * ones whose time has passed. Awake has to run before any PlaySound, which looks clips up by the
 * names filled in there.
 */
#include "services/AudioManager.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/log/Log.h"
#include "platform/object/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/time/Time.h"

namespace com::brenhal::gameplay::service {

using Engine::Log;

void AudioManager::Awake() {
  // A duplicate destroys its object and returns before it makes sources or starts the coroutine.
  if (Instance && Instance.get() != this) {
    Engine::GameObject::Destroy(gameObject());
    return;
  }
  Instance = this;
  Engine::GameObject::DontDestroyOnLoad(gameObject());
  if (!GetComponent<Engine::AudioListener>()) gameObject()->AddComponent<Engine::AudioListener>();

  m_OnMainSceneLoaded = true;
  m_AudioSourceList.clear();
  for (AudioClipAttribute& clip : audio) {
    clip.name = clip.audioClip.name();
    clip.audioClip.LoadAudioData();
    // A clip with neither kind set counts as music; without this IsAllowed would refuse it
    // whatever the preferences say.
    if (!clip.IsMusic && !clip.IsSoundFX) clip.IsMusic = true;
  }
  m_NumberOfPreloadedAudio = 0;
  // These sources are made before any other, so they take indices 0 to m_NumberOfPreloadedAudio -
  // 1, the range that the search for an idle source and the coroutine both skip.
  for (const AudioClipAttribute& clip : audio) {
    if (!clip.usePreloadedAudioSource) continue;
    AudioSourceAttribute& added = AddAudioSource();
    added.audioSourceReference->set_clip(clip.audioClip);
    added.audioSourceReference->set_volume(clip.volumn);
    added.autoDestructTime = 0;
    ++m_NumberOfPreloadedAudio;
  }
  // The coroutine ends after a pass that finds this false, so it is raised before the start.
  m_RunASLCController = true;
  StartRoutine(AudioSourceLifeCycleController());
}

void AudioManager::OnDestroy() {
  m_RunASLCController = false;
  // The check lets a destroyed duplicate leave the first manager registered.
  if (Instance.get() == this) Instance.reset();
}

// Returns a reference into the vector, good only until the list next grows or loses an entry. The
// number in the child's name is the list's size before the push, so the first is "Audio Source
// (0)".
AudioManager::AudioSourceAttribute& AudioManager::AddAudioSource() {
  Engine::GameObject* child = Engine::GameObject::Create("Audio Source (" + std::to_string(m_AudioSourceList.size()) + ")");
  child->transform()->SetParent(transform(), false);
  auto* source = child->AddComponent<Engine::AudioSource>();
  source->set_playOnAwake(false);
  m_AudioSourceList.push_back({child, source, 0});
  return m_AudioSourceList.back();
}

int AudioManager::GetAudioClipIndex(const std::string& name) {
  for (std::size_t i = 0; i < audio.size(); ++i)
    if (audio[i].audioClip.name() == name) return static_cast<int>(i);
  Log::Error("Invalid AudioClip name : " + name);
  return -1;
}

bool AudioManager::IsListed(const std::string& name) const {
  return std::any_of(audio.begin(), audio.end(), [&](const AudioClipAttribute& a) { return a.audioClip.name() == name; });
}

// An unlisted name is logged by GetAudioClipIndex and refused. A clip of both kinds is allowed
// while either kind is on, so with music off and effects on it still plays.
bool AudioManager::IsAllowed(const std::string& name) {
  const int index = GetAudioClipIndex(name);
  if (index < 0) return false;
  const AudioClipAttribute& clip = audio[static_cast<std::size_t>(index)];
  if (clip.IsMusic && IsMusicEnabled()) return true;
  return clip.IsSoundFX && IsSoundFXEnabled();
}

void AudioManager::PlaySound(const std::string& name, bool loop) {
  if (!IsAllowed(name)) return;
  const auto listed = std::find_if(audio.begin(), audio.end(), [&](const AudioClipAttribute& a) { return a.name == name; });
  if (listed == audio.end()) return;
  const AudioClipAttribute& clip = *listed;

  if (clip.usePreloadedAudioSource) {
    // A preloaded clip plays on the first source that already holds it and never takes an idle
    // shared one; if no source holds it, the call ends without a sound.
    for (AudioSourceAttribute& pooled : m_AudioSourceList) {
      Engine::AudioSource* source = pooled.audioSourceReference.get();
      if (!source || !(source->clip() == clip.audioClip)) continue;
      source->set_loop(loop);
      source->Play();
      return;
    }
    return;
  }

  AudioSourceAttribute* chosen = nullptr;
  // The minimum keeps the start inside the list when it is shorter than the count, as after
  // ResetAudioSource has emptied it.
  const std::size_t first = std::min(m_AudioSourceList.size(), static_cast<std::size_t>(m_NumberOfPreloadedAudio));
  for (std::size_t i = first; i < m_AudioSourceList.size() && !chosen; ++i) {
    Engine::AudioSource* source = m_AudioSourceList[i].audioSourceReference.get();
    if (source && !source->isPlaying()) chosen = &m_AudioSourceList[i];
  }
  if (!chosen) chosen = &AddAudioSource();
  Engine::AudioSource* source = chosen->audioSourceReference.get();
  // The expiry is the clip's expected end plus a third of the check period as slack: at time 10, a
  // 2 second clip with a period of 1 expires at about 12.33.
  chosen->autoDestructTime = Engine::Time::time() + clip.audioClip.length() + lifeCycleCheckDuration / 3;
  source->set_clip(clip.audioClip);
  source->set_volume(clip.volumn);
  if (loop) source->set_loop(true);
  source->Play();
}

void AudioManager::StopSound(const std::string& name) {
  if (!IsListed(name)) {
    Log::Error(name + " : The following sound clip wasn't added to AudioManager, please add it to audio manager");
    return;
  }
  for (AudioSourceAttribute& pooled : m_AudioSourceList) {
    Engine::AudioSource* source = pooled.audioSourceReference.get();
    if (!source || source->clip().empty() || source->clip().name() != name) continue;
    source->Stop();
    // With the loop flag cleared, the coroutine removes a shared source once it expires instead of
    // renewing it.
    source->set_loop(false);
  }
}

bool AudioManager::IsSoundAlreadyPlayingInAnyAudioSource(const Engine::AudioClip& soundClip) {
  if (!IsListed(soundClip.name())) {
    Log::Error("Invalid AudioSource");
    return false;
  }
  return std::any_of(m_AudioSourceList.begin(), m_AudioSourceList.end(), [&](const AudioSourceAttribute& pooled) {
    const Engine::AudioSource* source = pooled.audioSourceReference.get();
    return source && !source->clip().empty() && source->clip() == soundClip;
  });
}

// The preference stores "disabled", so a key that was never written reads as 0 and the kind is on.
bool AudioManager::IsMusicEnabled() const { return Engine::PlayerPrefs::GetInt(IS_GAME_MUSIC_DISABLED, 0) == 0; }
bool AudioManager::IsSoundFXEnabled() const { return Engine::PlayerPrefs::GetInt(IS_GAME_SOUNDFX_DISABLED, 0) == 0; }
// Only the preference changes here; music that DisableMusic stopped is not started again.
void AudioManager::EnableMusic() { Engine::PlayerPrefs::SetInt(IS_GAME_MUSIC_DISABLED, 0); }
void AudioManager::EnableSoundFX() { Engine::PlayerPrefs::SetInt(IS_GAME_SOUNDFX_DISABLED, 0); }

void AudioManager::DisableMusic() {
  Engine::PlayerPrefs::SetInt(IS_GAME_MUSIC_DISABLED, 1);
  for (AudioSourceAttribute& pooled : m_AudioSourceList) {
    Engine::AudioSource* source = pooled.audioSourceReference.get();
    if (!source || source->clip().empty()) continue;
    // The source knows only its clip, so the kind is looked up in the list. A clip marked as both
    // kinds is stopped too.
    const auto listed = std::find_if(audio.begin(), audio.end(), [&](const AudioClipAttribute& a) {
      return a.IsMusic && a.audioClip == source->clip();
    });
    if (listed == audio.end()) continue;
    source->Stop();
    // Expiring a shared source now makes it due at the coroutine's coming checks, while a
    // preloaded one keeps its place for the next play.
    if (!listed->usePreloadedAudioSource) pooled.autoDestructTime = Engine::Time::time();
  }
}

void AudioManager::DisableSoundFX() {
  Engine::PlayerPrefs::SetInt(IS_GAME_SOUNDFX_DISABLED, 1);
  for (AudioSourceAttribute& pooled : m_AudioSourceList) {
    Engine::AudioSource* source = pooled.audioSourceReference.get();
    if (!source || source->clip().empty()) continue;
    const bool effect = std::any_of(audio.begin(), audio.end(), [&](const AudioClipAttribute& a) {
      return a.IsSoundFX && a.audioClip == source->clip();
    });
    // The expiry time is left alone, so a stopped shared source stays in the pool for reuse at
    // least until that time passes.
    if (effect) source->Stop();
  }
}

void AudioManager::ResetAudioSource() {
  for (AudioSourceAttribute& pooled : m_AudioSourceList) {
    if (Engine::AudioSource* source = pooled.audioSourceReference.get()) source->Stop();
    if (Engine::GameObject* object = pooled.audioSourceObject.get()) Engine::GameObject::Destroy(object);
  }
  m_AudioSourceList.clear();
}

Engine::Routine AudioManager::AudioSourceLifeCycleController() {
  while (true) {
    co_await Engine::Seconds{lifeCycleCheckDuration};
    const float now = Engine::Time::time();
    // Worked out afresh after each wait, since the list can change while the coroutine sleeps.
    const std::size_t first = std::min(m_AudioSourceList.size(), static_cast<std::size_t>(m_NumberOfPreloadedAudio));
    for (std::size_t i = first; i < m_AudioSourceList.size(); ++i) {
      AudioSourceAttribute& pooled = m_AudioSourceList[i];
      if (!(now > pooled.autoDestructTime)) continue;
      Engine::AudioSource* source = pooled.audioSourceReference.get();
      // An expired source survives only if it loops while music is on. It is then renewed for one
      // more clip length plus the slack: at time 20, a 5 second clip with a period of 1 lasts
      // until about 25.33.
      if (!source || !source->loop() || !IsMusicEnabled()) {
        if (Engine::GameObject* object = pooled.audioSourceObject.get()) Engine::GameObject::Destroy(object);
        m_AudioSourceList.erase(m_AudioSourceList.begin() + static_cast<std::ptrdiff_t>(i));
        // The erase moves later entries down and makes pooled refer to another entry or none, so
        // the pass stops here.
        break;
      }
      pooled.autoDestructTime = now + source->clip().length() + lifeCycleCheckDuration / 3;
    }
    // Tested after the pass, so a lowered flag takes effect only once the current wait is over.
    if (!m_RunASLCController) co_return;
  }
}

}  // namespace com::brenhal::gameplay::service
