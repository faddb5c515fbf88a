#pragma once
// Moves a source transform onto a target transform as the interpolated value goes from 0
// to 1: world position and local scale by the value clamped to [0, 1], world rotation by
// the value itself, each from the source's placement captured when this component was
// created towards the target's placement read anew at every step (a moving target is
// followed). With _unparent the source leaves its parent, keeping its world placement, at
// the first step.
#include "combat/animation/InterpolatorComponent.h"
#include "platform/math/Vector.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"

namespace Game::Scripts {

class TransformInterpolatorComponent : public InterpolatorComponent {
 public:
  // Puts the source back to its captured placement; a detached source stays detached.
  void Reset();

  bool HasUnparent() const { return _hasUnparent; }
  Engine::Vector3 SourcePosition() const { return _sourcePosition; }
  Engine::Quaternion SourceRotation() const { return _sourceRotation; }
  Engine::Vector3 SourceScale() const { return _sourceScale; }

  bool _unparent = false;
  bool _interpolatedPosition = true;
  bool _interpolatedRotation = true;
  bool _interpolatedScale = true;
  Engine::Ref<Engine::Transform> _sourceTransform;
  Engine::Ref<Engine::Transform> _targetTransform;

  template <class D>
  static void Describe(D& d) {
    InterpolatorComponent::Describe(d);
    d.Field("_unparent", &TransformInterpolatorComponent::_unparent);
    d.Field("_interpolatedPosition", &TransformInterpolatorComponent::_interpolatedPosition);
    d.Field("_interpolatedRotation", &TransformInterpolatorComponent::_interpolatedRotation);
    d.Field("_interpolatedScale", &TransformInterpolatorComponent::_interpolatedScale);
    d.Field("_sourceTransform", &TransformInterpolatorComponent::_sourceTransform);
    d.Field("_targetTransform", &TransformInterpolatorComponent::_targetTransform);
    d.Method("Reset", &TransformInterpolatorComponent::Reset);
  }

 protected:
  void Awake() override;
  void OnPassingInterpolatedValue(float value) override;

 private:
  Engine::Vector3 _sourcePosition{};
  Engine::Quaternion _sourceRotation{};
  Engine::Vector3 _sourceScale{1, 1, 1};
  bool _hasUnparent = false;
};

}  // namespace Game::Scripts
