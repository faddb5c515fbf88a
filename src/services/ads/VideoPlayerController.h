#pragma once
// Plays the VideoPlayer of its object from the first frame on and runs OnVideoEnd once when
// the video no longer plays (checked at the end of each frame from 2.5 s on, so a player
// still opening its clip is not taken for one that ended).
#include "platform/content/CallList.h"
#include "platform/object/Component.h"
#include "platform/routine/Routine.h"
#include "platform/video/VideoPlayer.h"

namespace com::brenhal::gameplay::service {

class VideoPlayerController : public Engine::Behaviour {
 public:
  Engine::CallList<> OnVideoEnd;

  template <class D>
  static void Describe(D& d) {
    d.Field("OnVideoEnd", &VideoPlayerController::OnVideoEnd);
  }

 protected:
  void Start() override;

 private:
  Engine::Routine PlayAndWatch();

  Engine::Ref<Engine::VideoPlayer> m_VideoPlayerReference;
};

}  // namespace com::brenhal::gameplay::service
