/*
 * Runs one frame at a time: Step takes the real time that passed and drives input, physics,
 * behaviours, animation, drawing, sound and cleanup in a fixed order. The world, tweens and
 * backends are passed in and not owned, while physics, navigation, animation and cameras are
 * looked up in the current context and skipped when absent. Between frames the loop itself carries
 * over only the fixed-step time that was not yet used up. When a profiler is set, a lap after each
 * stretch of work assigns the time since the previous lap to one part, so moving a call across a
 * lap changes which part pays for it.
 */
#include "platform/app/FrameLoop.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioDevice.h"
#include "platform/camera/CameraSystem.h"
#include "platform/context/Context.h"
#include "platform/app/FrameProfiler.h"
#include "platform/app/InputDriver.h"
#include "platform/app/InputTimeline.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/object/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/MarlowenSdk.h"
#include "platform/thread/MainThreadQueue.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/window/Window.h"

namespace Engine {

// Timeline, driver and profiler are optional, but the backends are used without a null check. The
// delta is real time; the scaled delta is read back from Time after BeginFrame.
void FrameLoop::Step(float unscaledDelta) {
  Context::Main("a frame is run with no live engine context, or off the thread that built it");
  FrameProfiler* const profiler = profiler_;
  using Part = FrameProfiler::Part;
  if (profiler) profiler->BeginFrame(unscaledDelta);
  // 1. time and input
  Time::BeginFrame(unscaledDelta);
  // Set right after the clock moves on, so whatever is logged during the frame carries the new
  // number.
  Log::SetFrame(Time::frameCount());
  Input::BeginFrame();
  backends_.window->PollEvents();
  if (timeline_) timeline_->Apply(Time::frameCount());
  if (driver_) driver_->Feed(Time::frameCount());
  if (profiler) profiler->Lap(Part::Other);

  // 2. fixed steps; a long frame runs at most 8 of them so a stall cannot snowball
  fixedAccumulator_ += Time::deltaTime();
  // Time is saved up and spent in whole steps. With a fixed step of 0.02 s, a frame of 0.05 s runs
  // two and carries 0.01 over; a frame shorter than the step may run none.
  const double fixed = Time::fixedDeltaTime();
  int steps = 0;
  while (fixedAccumulator_ >= fixed && steps < 8) {
    RunPhase(FramePhase::FixedUpdate);
    // Physics follows the hooks, so what FixedUpdate changes takes effect in the same step.
    if (PhysicsWorld* physics = Context::Current()->physics) physics->Step(static_cast<float>(fixed));
    if (profiler) profiler->Lap(Part::Physics);
    fixedAccumulator_ -= fixed;
    ++steps;
  }
  // Time beyond the limit is dropped, not made up later. With a step of 0.02 s, a stall of 0.5 s
  // simulates 0.16 s and forgets the other 0.34 s.
  if (steps == 8) fixedAccumulator_ = 0;

  // 3. first frame, then per-frame hooks
  world_.RunStarts();
  if (profiler) profiler->Lap(Part::GameCode);
  RunPhase(FramePhase::Update);

  // 4. routines, then tweens and delayed calls, then navigation agents
  world_.routines().ResumeFrame();
  if (profiler) profiler->Lap(Part::GameCode);
  tweens_.Update(Time::deltaTime(), Time::unscaledDeltaTime());
  if (NavigationSystem* navigation = Context::Current()->navigation) navigation->Update(Time::deltaTime());

  // 5. animators pose their skeletons, then after-update hooks, then cameras
  if (profiler) profiler->Lap(Part::Other);
  if (AnimationSystem* animation = AnimationSystem::Current()) animation->Evaluate(Time::deltaTime());
  if (profiler) profiler->Lap(Part::Animation);
  RunPhase(FramePhase::LateUpdate);
  if (CameraSystem* cameras = CameraSystem::Current()) cameras->Update(Time::deltaTime());

  // 6. render, then sound
  if (profiler) profiler->Lap(Part::Other);
  Renderer& renderer = *backends_.renderer;
  renderer.BeginFrame(backends_.window->width(), backends_.window->height());
  renderer.DrawScenes(world_);
  if (profiler) profiler->Lap(Part::Render);
  renderer.DrawCanvases(world_);
  if (profiler) profiler->Lap(Part::UI);
  renderer.DrawOverlay();
  renderer.EndFrame();
  if (profiler) profiler->Lap(Part::Render);
  backends_.audio->Tick(Time::unscaledDeltaTime());
  // Comes after EndFrame because the driver is meant to see the finished picture. What it decides
  // from that can reach the input at the next Feed, one frame later.
  if (driver_) driver_->Observe(Time::frameCount());

  // 7. end of frame
  world_.routines().ResumeEndOfFrame();
  backends_.mainThread->Drain();
  world_.FlushDestroyQueue();
  SceneManager::ProcessPending();
  MarlowenSdk::Update(Time::unscaledDeltaTime());
  if (profiler) profiler->Lap(Part::Other);
}

// The profiler walks the same phase of the same world and only adds its timing, so both branches
// run the same hooks.
void FrameLoop::RunPhase(FramePhase phase) {
  if (profiler_) profiler_->RunPhase(world_, phase);
  else world_.RunPhase(phase);
}

}  // namespace Engine
