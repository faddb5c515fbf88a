/*
 * Plays the asset's position, rotation and scale curves on lists of transforms. DoAnimate wraps a
 * list in a controller, adds it to _listOfDynamicAnimation and starts the Run coroutine, which
 * captures a Start per transform, calls Apply at each step and ApplyFinal at the end. Being in
 * that list is what makes a transform busy, so a controller is listed before its run starts and
 * erased before the callback. Curves and flags are read from the asset at every step, while
 * starting poses and the position and rotation targets are fixed when the run begins.
 */
#include "core/animator/TransformAnimatorAsset.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/routine/RoutineScheduler.h"

namespace com::brenhal::core {

namespace {

using Engine::Mathf;
using Engine::Vector3;

// Keeps a blend between its two ends when a curve overshoots: a curve value of 1.2 counts as 1.
float Clamped(const Engine::AnimationCurve& curve, float t) { return Mathf::Clamp01(curve.Evaluate(t)); }

// Each axis of v times its own curve at t, unclamped.
Vector3 ScaledPerAxis(Vector3 v, const Engine::AnimationCurve& x, const Engine::AnimationCurve& y,
                      const Engine::AnimationCurve& z, float t) {
  return {v.x * x.Evaluate(t), v.y * y.Evaluate(t), v.z * z.Evaluate(t)};
}

}  // namespace

// A null query matches nothing; without the first test it would match an empty Ref in the list.
bool TransformAnimatorAsset::ControllerForDynamicAnimation::Contains(const Engine::Transform* transform) const {
  return transform && std::any_of(_animatedTransforms.begin(), _animatedTransforms.end(),
                                  [transform](const Engine::Ref<Engine::Transform>& r) { return r.get() == transform; });
}

TransformAnimatorAsset::~TransformAnimatorAsset() {
  // Runs refer to this asset from their frames; none may outlive it.
  for (const auto& controller : _listOfDynamicAnimation) controller->_routine.Stop();
}

// An empty list is never busy, so DoAnimate accepts it and the run just waits out the duration
// before its callback.
bool TransformAnimatorAsset::IsAnyTransformAlreadyAnimating(const std::vector<Engine::Transform*>& listOfTransforms) const {
  for (Engine::Transform* transform : listOfTransforms) {
    for (const auto& controller : _listOfDynamicAnimation) {
      if (controller->Contains(transform)) return true;
    }
  }
  return false;
}

void TransformAnimatorAsset::DoAnimate(const std::vector<Engine::Transform*>& listOfTransforms,
                                       std::function<void()> OnAnimationEnd) {
  // One busy transform refuses the whole list, before anything has been changed.
  if (IsAnyTransformAlreadyAnimating(listOfTransforms)) {
    Engine::Log::Warning("One of the 'transform' is busy with another animation. Failed To Execute the requested animation");
    return;
  }
  Engine::RoutineScheduler* scheduler = Engine::RoutineScheduler::Current();
  if (!scheduler) {
    Engine::Log::Error("TransformAnimatorAsset " + name() + ": no running world to animate in");
    return;
  }
  std::vector<Engine::Ref<Engine::Transform>> transforms(listOfTransforms.begin(), listOfTransforms.end());
  auto controller = std::make_shared<ControllerForDynamicAnimation>(std::move(transforms));
  // Must come before Start: a run with no duration erases its controller inside Start, and adding
  // it afterwards would leave its transforms busy for good. The local pointer keeps the controller
  // alive for the assignment to _routine.
  _listOfDynamicAnimation.push_back(controller);
  // The run's first step happens here; a run that ends at once has already left the list.
  controller->_routine = scheduler->Start(Run(controller, std::move(OnAnimationEnd)), nullptr);
}

// Computes the pose for t from the captured start, not from the previous step, so steps don't
// accumulate error. A disabled channel is left untouched.
void TransformAnimatorAsset::Apply(Engine::Transform& transform, const Start& start, float t) const {
  using Axis = CoreEnums::AxisType;
  if (isPositionAnimationEnabled) {
    const bool in = transitionTypeForPosition == CoreEnums::TransitionType::TransitionIn;
    if (axisTypeForPositionAnimation == Axis::OneForAll) {
      // With a start x of 2 and an offset of 10 the target is 12; at c = 0.25 a transition in
      // gives 9.5 and the other direction gives 4.5.
      const float c = Clamped(curveForPositionAnimation, t);
      transform.set_localPosition(in ? Vector3::Lerp(start.targetPosition, start.position, c)
                                     : Vector3::Lerp(start.position, start.targetPosition, c));
    } else if (in) {
      transform.set_localPosition(start.targetPosition);
    } else {
      transform.set_localPosition(ScaledPerAxis(start.position, curveForPositionAnimationOnX,
                                                curveForPositionAnimationOnY, curveForPositionAnimationOnZ, t));
    }
  }
  if (isRotationAnimationEnabled) {
    if (axisTypeForRotationAnimation == Axis::OneForAll) {
      // The target angle is not wrapped: a start of 350 plus 20 blends from 350 to 370, going
      // forward through 360.
      transform.set_localEulerAngles(
          Vector3::Lerp(start.euler, start.targetEuler, Clamped(curveForLocalEulerAngleAnimation, t)));
    } else {
      transform.set_localEulerAngles(ScaledPerAxis(start.targetEuler, curveForLocalEulerAngleAnimationOnX,
                                                   curveForLocalEulerAngleAnimationOnY,
                                                   curveForLocalEulerAngleAnimationOnZ, t));
    }
  }
  if (isScalingAnimationEnabled) {
    if (axisTypeForScalingAnimation == Axis::OneForAll) {
      transform.set_localScale(Vector3::Lerp(start.scale, animatedLocalScale, Clamped(curveForLocalScaleAnimation, t)));
    } else {
      // The animated scale is an absolute size, not an offset like position and rotation: from 1
      // to 3 at a curve value of 0.5 gives 2.
      transform.set_localScale({Mathf::Lerp(start.scale.x, animatedLocalScale.x, Clamped(curveForLocalScaleAnimationOnX, t)),
                                Mathf::Lerp(start.scale.y, animatedLocalScale.y, Clamped(curveForLocalScaleAnimationOnY, t)),
                                Mathf::Lerp(start.scale.z, animatedLocalScale.z, Clamped(curveForLocalScaleAnimationOnZ, t))});
    }
  }
}

// Needed because the loop in Run stops short of t = 1: a 100 ms run takes its sixth and last step
// with 15 ms remaining, at t = 0.85. Rotation and scale keep their values at t = 1.
void TransformAnimatorAsset::ApplyFinal(Engine::Transform& transform, const Start& start) const {
  Apply(transform, start, 1.0f);
  // Position comes home at the end, whichever way it went.
  if (isPositionAnimationEnabled) transform.set_localPosition(start.position);
}

// Holds the controller by value, so the frame keeps it, and the transform list referred to below,
// alive even after it is erased from the asset's list.
Engine::Routine TransformAnimatorAsset::Run(std::shared_ptr<ControllerForDynamicAnimation> controller,
                                            std::function<void()> OnAnimationEnd) {
  const auto& transforms = controller->GetAnimatedTransform();
  std::vector<Start> starts;
  starts.reserve(transforms.size());
  for (const auto& ref : transforms) {
    Start s;
    // An empty reference leaves a zeroed Start that is never applied, because anyDestroyed ends
    // the run before the first step.
    if (Engine::Transform* t = ref.get()) {
      s.position = t->localPosition();
      s.euler = t->localEulerAngles();
      s.scale = initialScalePoint == CoreEnums::InitialScalePoint::Current ? t->localScale() : initialLocalScale;
    }
    s.targetPosition = s.position + animatedLocalPosition;
    s.targetEuler = s.euler + animatedLocalEulerAngle;
    starts.push_back(s);
  }
  auto anyDestroyed = [&transforms] {
    return std::any_of(transforms.begin(), transforms.end(), [](const Engine::Ref<Engine::Transform>& r) { return !r; });
  };

  // Zero or a negative duration skips the loop, so the final pose and the callback happen before
  // DoAnimate returns.
  const float duration = durationOfAnimation * 1000.0f;
  float remaining = duration;
  // Checked again after every wait, since a transform can be destroyed during it and the body
  // dereferences them all.
  while (remaining > 0 && !anyDestroyed() && !controller->IsCancelled()) {
    const float t = 1.0f - remaining / duration;
    for (std::size_t i = 0; i < transforms.size(); ++i) Apply(*transforms[i].get(), starts[i], t);
    ++controller->_steps;
    co_await Engine::Milliseconds{kStepMilliseconds};
    remaining -= static_cast<float>(kStepMilliseconds);
  }
  // Cancelled: left where it stands, still listed, no callback.
  if (anyDestroyed() || controller->IsCancelled()) co_return;

  for (std::size_t i = 0; i < transforms.size(); ++i) ApplyFinal(*transforms[i].get(), starts[i]);
  // Erased before the callback, so that the callback can start this asset again on the same
  // transforms.
  std::erase(_listOfDynamicAnimation, controller);
  if (OnAnimationEnd) OnAnimationEnd();
}

}  // namespace com::brenhal::core
