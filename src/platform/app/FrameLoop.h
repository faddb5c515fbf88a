#pragma once
// One frame of the engine, in this order (FrameLoop.cpp is the only place that says it):
//  1. advance time (scaled by the time scale, and unscaled); sample input
//  2. fixed steps at fixedDeltaTime of scaled time: FixedUpdate hooks
//  3. first-frame hooks (Start) of newly enabled behaviours; Update hooks by execution order
//  4. routines resume (next frame, seconds, conditions); tweens and delayed calls step
//     (scaled, then real time)
//  5. LateUpdate hooks
//  6. render (no renderer in a headless run)
//  7. end of frame: end-of-frame and timer waits, the destroy queue, scene load activation,
//     main-thread continuations of services (the publisher SDK)
// Edits made during a phase (new objects, destroys, registrations) are queued by the owner
// of each list and applied at a defined point, never in the middle of a walk.
#include <cstdint>

namespace Engine {

class World;
class TweenManager;
class InputTimeline;

class FrameLoop {
 public:
  FrameLoop(World& world, TweenManager& tweens) : world_(world), tweens_(tweens) {}
  void SetInputTimeline(InputTimeline* timeline) { timeline_ = timeline; }
  // Runs one frame that lasted unscaledDelta seconds of real (or simulated) time.
  void Step(float unscaledDelta);

 private:
  World& world_;
  TweenManager& tweens_;
  InputTimeline* timeline_ = nullptr;
  double fixedAccumulator_ = 0;
};

}  // namespace Engine
