/*
 * Stores one frame's labels in the current context and tags them with the frame number; a stale
 * list is emptied only by the next post, so no reset call per frame is needed.
 */
#include "platform/debug/OverlayLabels.h"

#include <utility>

#include "platform/context/Context.h"
#include "platform/time/Time.h"

namespace Engine::Debug {

OverlayLabels* OverlayLabels::Current() {
  Context* c = Context::Current();
  return c ? c->overlayLabels : nullptr;
}

void OverlayLabels::Label(OverlayLabel label) {
  if (OverlayLabels* labels = Current()) labels->Add(std::move(label));
}

void OverlayLabels::Add(OverlayLabel label) {
  const std::int64_t frame = Time::frameCount();
  if (frame != frame_) {
    labels_.clear();
    frame_ = frame;
  }
  labels_.push_back(std::move(label));
}

// Labels from an earlier frame may still be stored, so the frame number decides whether they are
// shown.
const std::vector<OverlayLabel>& OverlayLabels::ThisFrame() const {
  static const std::vector<OverlayLabel> none;
  return frame_ == Time::frameCount() ? labels_ : none;
}

}  // namespace Engine::Debug
