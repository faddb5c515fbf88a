/*
 * Captures the transform's local scale once in Awake, then blends from it to the targeted scale at
 * each step the base class delivers.
 */
#include "combat/animation/ScaleInterpolatorComponent.h"

#include "platform/object/Transform.h"

namespace Game::Scripts {

void ScaleInterpolatorComponent::Awake() {
  InterpolatorComponent::Awake();
  // Without a transform the start scale stays (1, 1, 1).
  if (Engine::Transform* target = _transformReference.get()) _initialScale = target->localScale();
}

void ScaleInterpolatorComponent::OnPassingInterpolatedValue(float value) {
  if (Engine::Transform* target = _transformReference.get())
    target->set_localScale(Engine::Vector3::Lerp(_initialScale, _targetedScaleValue, value));
}

}  // namespace Game::Scripts
