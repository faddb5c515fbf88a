#pragma once
// Scales a transform from the local scale it had when this component was created to
// _targetedScaleValue as the interpolated value goes from 0 to 1; every interpolation starts
// from that captured scale.
#include "combat/animation/InterpolatorComponent.h"
#include "platform/math/Vector.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"

namespace Game::Scripts {

class ScaleInterpolatorComponent : public InterpolatorComponent {
 public:
  Engine::Vector3 InitialScale() const { return _initialScale; }

  Engine::Ref<Engine::Transform> _transformReference;
  Engine::Vector3 _targetedScaleValue{1, 1, 1};

  template <class D>
  static void Describe(D& d) {
    InterpolatorComponent::Describe(d);
    d.Field("_transformReference", &ScaleInterpolatorComponent::_transformReference);
    d.Field("_targetedScaleValue", &ScaleInterpolatorComponent::_targetedScaleValue);
  }

 protected:
  void Awake() override;
  void OnPassingInterpolatedValue(float value) override;

 private:
  Engine::Vector3 _initialScale{1, 1, 1};
};

}  // namespace Game::Scripts
