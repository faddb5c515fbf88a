/*
 * Ties a behaviour's enabled flag and routines to the current World, and gives components
 * shortcuts to their object. Without a world or an object these calls do little or nothing instead
 * of failing.
 */
#include "platform/object/Component.h"

#include "platform/object/GameObject.h"
#include "platform/object/World.h"

namespace Engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const {
  // Static because the function returns a reference, which must stay valid after the call.
  static const std::string none;
  return gameObject_ ? gameObject_->tag() : none;
}

bool Component::CompareTag(const std::string& t) const { return gameObject_ && gameObject_->CompareTag(t); }

Behaviour::~Behaviour() {
  // A behaviour freed without going through destruction (its world is being torn down)
  // must not stay in any list.
  if (World* w = World::Current()) {
    if (live_) {
      live_ = false;
      w->Unlist(this);
    }
    if (hasRoutines_) w->routines().StopOwner(this);
  }
}

void Behaviour::set_enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  World* w = World::Current();
  GameObject* go = gameObject();
  // The flag is already stored at this point; while the object is being built, no hook is
  // triggered from here.
  if (!w || !go || go->building_ || !IsAlive()) return;
  if (value) {
    if (go->activeInHierarchy()) w->Activate(this);
  } else {
    w->Disable(this);
  }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  World* w = World::Current();
  if (!w || !IsAlive() || !gameObject() || !gameObject()->activeInHierarchy()) return {};
  // Set before Start, because the routine runs at once and may itself call StopAllRoutines, which
  // checks this flag.
  hasRoutines_ = true;
  return w->routines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  if (World* w = World::Current()) w->routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
  if (World* w = World::Current(); w && hasRoutines_) w->routines().StopOwner(this);
}

}  // namespace Engine
