/*
 * Forwards calls on a tween handle to the manager that made it, passing slot and generation so the
 * manager can tell whether the slot still holds that tween. Owner stands before each forwarded
 * call: when it gives null, the set-up calls return the handle unchanged and IsPlaying is false.
 */
#include "platform/tween/Tween.h"

#include <utility>

#include "platform/tween/TweenManager.h"

namespace Engine {

// Compares ids rather than addresses, so a new manager that lands where a destroyed one stood does
// not answer for its handles. Generation 0 is the default handle and is turned away before the
// slot is looked at.
TweenManager* Tween::Owner() const {
  TweenManager* m = TweenManager::Current();
  return m && generation_ != 0 && m->id_ == manager_ ? m : nullptr;
}

bool Tween::IsPlaying() const {
  TweenManager* m = Owner();
  return m && m->IsPlaying(slot_, generation_);
}

void Tween::Kill(bool complete) const {
  if (TweenManager* m = Owner()) m->Kill(slot_, generation_, complete);
}

Tween Tween::SetEase(Ease ease) const {
  if (TweenManager* m = Owner()) m->SetEase(slot_, generation_, ease);
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
  if (TweenManager* m = Owner()) m->SetLoops(slot_, generation_, loops, type);
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  if (TweenManager* m = Owner()) m->SetDelay(slot_, generation_, seconds);
  return *this;
}

Tween Tween::SetUpdate(bool ignoreTimeScale) const {
  if (TweenManager* m = Owner()) m->SetUpdate(slot_, generation_, ignoreTimeScale);
  return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
  if (TweenManager* m = Owner()) m->SetOnUpdate(slot_, generation_, std::move(callback));
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  if (TweenManager* m = Owner()) m->SetOnComplete(slot_, generation_, std::move(callback));
  return *this;
}

Tween Tween::SetTarget(ObjectHandle target) const {
  if (TweenManager* m = Owner()) m->SetTarget(slot_, generation_, target);
  return *this;
}

Tween Tween::SetTarget(const Object* target) const {
  return SetTarget(target ? target->handle() : ObjectHandle{});
}

}  // namespace Engine
