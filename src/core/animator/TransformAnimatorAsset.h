#pragma once
// A data asset describing a short procedural animation of local position, rotation and
// scale, driven by curves over a set duration, that it plays on any list of transforms on
// request. One asset drives several lists at once; a transform it is already animating is
// refused until that run ends. Each run steps on a 17 ms timer of its own (the engine's
// timer waits, resumed on the main thread at the end of a frame) rather than once per
// frame, so a run takes ceil(duration / 17 ms) steps whatever the frame rate. A run whose
// transform is destroyed is cancelled where it stands and stays listed (its other
// transforms stay busy for this asset). Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "core/CoreEnums.h"
#include "platform/content/DataAsset.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector.h"
#include "platform/object/Transform.h"
#include "platform/routine/Routine.h"

namespace com::brenhal::core {

class TransformAnimatorAsset : public Engine::DataAsset {
 public:
  static constexpr double kStepMilliseconds = 17.0;

  // One running animation: its cancellation flag and its own copy of the transform list.
  class ControllerForDynamicAnimation {
   public:
    explicit ControllerForDynamicAnimation(std::vector<Engine::Ref<Engine::Transform>> transforms)
        : _animatedTransforms(std::move(transforms)) {}
    const std::vector<Engine::Ref<Engine::Transform>>& GetAnimatedTransform() const { return _animatedTransforms; }
    bool IsCancelled() const { return _cancellationRequested; }
    void Cancel() { _cancellationRequested = true; }
    bool Contains(const Engine::Transform* transform) const;
    // The steps this run has taken so far (the first one inside DoAnimate).
    int StepCount() const { return _steps; }

   private:
    friend class TransformAnimatorAsset;
    bool _cancellationRequested = false;
    std::vector<Engine::Ref<Engine::Transform>> _animatedTransforms;
    Engine::RoutineHandle _routine;
    int _steps = 0;
  };

  ~TransformAnimatorAsset() override;

  // Starts a run on the list (its first step happens before this returns); refused with a
  // warning, and no callback, when one of them is already animated by this asset.
  void DoAnimate(const std::vector<Engine::Transform*>& listOfTransforms, std::function<void()> OnAnimationEnd = {});
  bool IsAnyTransformAlreadyAnimating(const std::vector<Engine::Transform*>& listOfTransforms) const;
  const std::vector<std::shared_ptr<ControllerForDynamicAnimation>>& ListOfDynamicAnimation() const {
    return _listOfDynamicAnimation;
  }

  bool isPositionAnimationEnabled = false;
  bool isRotationAnimationEnabled = false;
  bool isScalingAnimationEnabled = false;
  float durationOfAnimation = 1.0f;

  CoreEnums::AxisType axisTypeForPositionAnimation = CoreEnums::AxisType::OneForAll;
  CoreEnums::TransitionType transitionTypeForPosition = CoreEnums::TransitionType::TransitionIn;
  Engine::Vector3 animatedLocalPosition;
  Engine::AnimationCurve curveForPositionAnimation;
  Engine::AnimationCurve curveForPositionAnimationOnX;
  Engine::AnimationCurve curveForPositionAnimationOnY;
  Engine::AnimationCurve curveForPositionAnimationOnZ;

  CoreEnums::AxisType axisTypeForRotationAnimation = CoreEnums::AxisType::OneForAll;
  Engine::Vector3 animatedLocalEulerAngle;
  Engine::AnimationCurve curveForLocalEulerAngleAnimation;
  Engine::AnimationCurve curveForLocalEulerAngleAnimationOnX;
  Engine::AnimationCurve curveForLocalEulerAngleAnimationOnY;
  Engine::AnimationCurve curveForLocalEulerAngleAnimationOnZ;

  CoreEnums::AxisType axisTypeForScalingAnimation = CoreEnums::AxisType::OneForAll;
  CoreEnums::InitialScalePoint initialScalePoint = CoreEnums::InitialScalePoint::Current;
  Engine::Vector3 initialLocalScale;
  Engine::Vector3 animatedLocalScale;
  Engine::AnimationCurve curveForLocalScaleAnimation;
  Engine::AnimationCurve curveForLocalScaleAnimationOnX;
  Engine::AnimationCurve curveForLocalScaleAnimationOnY;
  Engine::AnimationCurve curveForLocalScaleAnimationOnZ;

  template <class D>
  static void Describe(D& d) {
    d.Field("isPositionAnimationEnabled", &TransformAnimatorAsset::isPositionAnimationEnabled);
    d.Field("isRotationAnimationEnabled", &TransformAnimatorAsset::isRotationAnimationEnabled);
    d.Field("isScalingAnimationEnabled", &TransformAnimatorAsset::isScalingAnimationEnabled);
    d.Field("durationOfAnimation", &TransformAnimatorAsset::durationOfAnimation);
    d.Field("axisTypeForPositionAnimation", &TransformAnimatorAsset::axisTypeForPositionAnimation);
    d.Field("transitionTypeForPosition", &TransformAnimatorAsset::transitionTypeForPosition);
    d.Field("animatedLocalPosition", &TransformAnimatorAsset::animatedLocalPosition);
    d.Field("curveForPositionAnimation", &TransformAnimatorAsset::curveForPositionAnimation);
    d.Field("curveForPositionAnimationOnX", &TransformAnimatorAsset::curveForPositionAnimationOnX);
    d.Field("curveForPositionAnimationOnY", &TransformAnimatorAsset::curveForPositionAnimationOnY);
    d.Field("curveForPositionAnimationOnZ", &TransformAnimatorAsset::curveForPositionAnimationOnZ);
    d.Field("axisTypeForRotationAnimation", &TransformAnimatorAsset::axisTypeForRotationAnimation);
    d.Field("animatedLocalEulerAngle", &TransformAnimatorAsset::animatedLocalEulerAngle);
    d.Field("curveForLocalEulerAngleAnimation", &TransformAnimatorAsset::curveForLocalEulerAngleAnimation);
    d.Field("curveForLocalEulerAngleAnimationOnX", &TransformAnimatorAsset::curveForLocalEulerAngleAnimationOnX);
    d.Field("curveForLocalEulerAngleAnimationOnY", &TransformAnimatorAsset::curveForLocalEulerAngleAnimationOnY);
    d.Field("curveForLocalEulerAngleAnimationOnZ", &TransformAnimatorAsset::curveForLocalEulerAngleAnimationOnZ);
    d.Field("axisTypeForScalingAnimation", &TransformAnimatorAsset::axisTypeForScalingAnimation);
    d.Field("initialScalePoint", &TransformAnimatorAsset::initialScalePoint);
    d.Field("initialLocalScale", &TransformAnimatorAsset::initialLocalScale);
    d.Field("animatedLocalScale", &TransformAnimatorAsset::animatedLocalScale);
    d.Field("curveForLocalScaleAnimation", &TransformAnimatorAsset::curveForLocalScaleAnimation);
    d.Field("curveForLocalScaleAnimationOnX", &TransformAnimatorAsset::curveForLocalScaleAnimationOnX);
    d.Field("curveForLocalScaleAnimationOnY", &TransformAnimatorAsset::curveForLocalScaleAnimationOnY);
    d.Field("curveForLocalScaleAnimationOnZ", &TransformAnimatorAsset::curveForLocalScaleAnimationOnZ);
  }

 private:
  // What a run captured of one transform when it started.
  struct Start {
    Engine::Vector3 position, targetPosition, euler, targetEuler, scale;
  };
  Engine::Routine Run(std::shared_ptr<ControllerForDynamicAnimation> controller, std::function<void()> OnAnimationEnd);
  void Apply(Engine::Transform& transform, const Start& start, float t) const;
  void ApplyFinal(Engine::Transform& transform, const Start& start) const;

  std::vector<std::shared_ptr<ControllerForDynamicAnimation>> _listOfDynamicAnimation;
};

}  // namespace com::brenhal::core
