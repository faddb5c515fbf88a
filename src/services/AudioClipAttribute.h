#pragma once
// One clip the audio manager may play: its sound, volume and kind (music, sound effect or
// both), as set in content. The manager fills in the name when it starts.
#include <string>

#include "platform/audio/AudioClip.h"

namespace com::brenhal::gameplay::service {

struct AudioClipAttribute {
  std::string name;
  bool usePreloadedAudioSource = false;
  float volumn = 1.0f;
  Engine::AudioClip audioClip;
  bool IsMusic = false;
  bool IsSoundFX = false;

  template <class D>
  static void Describe(D& d) {
    d.Field("usePreloadedAudioSource", &AudioClipAttribute::usePreloadedAudioSource);
    d.Field("volumn", &AudioClipAttribute::volumn);
    d.Field("audioClip", &AudioClipAttribute::audioClip);
    d.Field("IsMusic", &AudioClipAttribute::IsMusic);
    d.Field("IsSoundFX", &AudioClipAttribute::IsSoundFX);
  }
};

}  // namespace com::brenhal::gameplay::service
