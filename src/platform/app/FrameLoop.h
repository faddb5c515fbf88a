#pragma once
// One frame of the engine, in this order (FrameLoop.cpp is the only place that says it):
//  1. advance time (scaled by the time scale, and unscaled); the window's events are polled
//     (pointer and touch into Input, close requests); sample input (the scripted timeline,
//     then an input driver such as the autoplay bot)
//  2. fixed steps at fixedDeltaTime of scaled time: FixedUpdate hooks, then the physics step
//     (kinematic bodies follow their transforms, the step, dynamic bodies write their poses
//     back, contact and trigger reports; platform/physics/PhysicsWorld.h)
//  3. first-frame hooks (Start) of newly enabled behaviours; Update hooks by execution order
//  4. routines resume (next frame, seconds, conditions); tweens and delayed calls step
//     (scaled, then real time); navigation agents move on their crowd (scaled time) and
//     their transforms follow
//  5. animators evaluate (scaled time x their speed) and pose their skeletons; LateUpdate
//     hooks; then cameras: virtual cameras move, brains place their cameras
//  6. render: the renderer draws the scenes, the UI canvases and the overlay at the window's
//     size (the null renderer in a headless run); then the audio device is ticked with the
//     frame's real time (sound plays on wall time, whatever the time scale); an input
//     driver looks at what was drawn
//  7. end of frame: end-of-frame and timer waits; the main-thread queue is drained (results
//     that worker threads posted: web transfer, reachability, the SDK's callbacks), so what
//     they destroy goes with this frame's destroy queue; the destroy queue; scene load
//     activation; main-thread continuations of services (the publisher SDK)
// Edits made during a phase (new objects, destroys, registrations) are queued by the owner
// of each list and applied at a defined point, never in the middle of a walk.
#include <cstdint>

#include "platform/object/FramePhase.h"

namespace Engine {

class World;
class TweenManager;
class InputTimeline;
class InputDriver;
class Window;
class Renderer;
class AudioDevice;
class MainThreadQueue;
class FrameProfiler;

// What the frame loop drives besides the world; owned by the Runtime, which outlives the loop.
struct FrameBackends {
  Window* window = nullptr;
  Renderer* renderer = nullptr;
  AudioDevice* audio = nullptr;
  MainThreadQueue* mainThread = nullptr;
};

class FrameLoop {
 public:
  FrameLoop(World& world, TweenManager& tweens) : world_(world), tweens_(tweens) {}
  void SetInputTimeline(InputTimeline* timeline) { timeline_ = timeline; }
  void SetInputDriver(InputDriver* driver) { driver_ = driver; }
  // Every backend must be set before the first Step.
  void SetBackends(const FrameBackends& backends) { backends_ = backends; }
  // Times each part of the following frames (none when null, the default).
  void SetProfiler(FrameProfiler* profiler) { profiler_ = profiler; }
  // Runs one frame that lasted unscaledDelta seconds of real (or simulated) time.
  void Step(float unscaledDelta);

 private:
  void RunPhase(FramePhase phase);
  World& world_;
  TweenManager& tweens_;
  InputTimeline* timeline_ = nullptr;
  InputDriver* driver_ = nullptr;
  FrameBackends backends_;
  FrameProfiler* profiler_ = nullptr;
  double fixedAccumulator_ = 0;
};

}  // namespace Engine
