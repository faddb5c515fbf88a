/*
 * Starts the VideoPlayer on the same object and polls it in a routine until it stops. Without one,
 * Start logs an error and OnVideoEnd never runs.
 */
#include "services/ads/VideoPlayerController.h"

#include "platform/log/Log.h"

namespace com::brenhal::gameplay::service {

void VideoPlayerController::Start() {
  m_VideoPlayerReference = GetComponent<Engine::VideoPlayer>();
  if (!m_VideoPlayerReference) {
    Engine::Log::Error("VideoPlayerController : no VideoPlayer on '" + gameObject()->name() + "'");
    return;
  }
  StartRoutine(PlayAndWatch());
}

Engine::Routine VideoPlayerController::PlayAndWatch() {
  if (m_VideoPlayerReference) m_VideoPlayerReference->Play();
  co_await Engine::Seconds{2.5f};
  while (true) {
    co_await Engine::EndOfFrame{};
    // A player that has gone away counts as ended, so OnVideoEnd still runs.
    if (!m_VideoPlayerReference || !m_VideoPlayerReference->isPlaying()) break;
  }
  OnVideoEnd.Invoke();
}

}  // namespace com::brenhal::gameplay::service
