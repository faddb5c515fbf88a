#pragma once
// Contact reports for a behaviour: a Behaviour that also derives from CollisionListener
// receives the reports of every collider on its own object, on the main thread, after the
// physics step that found them and after the dynamic bodies wrote their poses back.
//
// Order within a step: pairs by the creation order of their colliders (the older collider of
// the pair first); for each step first every exit, then every enter, then every stay; within
// a pair, the listeners of the older collider's object first, each object's listeners in
// component order. Stay is reported on every step while the pair touches, the step of the
// enter included, so a listener of stays sees the first touching step. Triggers get enter
// and exit only. A pair whose collider was destroyed reports nothing more (no exit); a pair
// that ends because a collider was disabled, deactivated or turned from or into a trigger
// reports its exit. Only enabled behaviours on active objects are called.
namespace Engine {

class Collider;
struct Collision;

class CollisionListener {
 public:
  virtual ~CollisionListener() = default;
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}
};

}  // namespace Engine
