/*
 * Captures the source's placement in Awake, then blends from it towards the target's live
 * placement at each step; Reset writes the captured placement back.
 */
#include "combat/animation/TransformInterpolatorComponent.h"

#include <algorithm>

#include "platform/object/Transform.h"

namespace Game::Scripts {

void TransformInterpolatorComponent::Awake() {
  InterpolatorComponent::Awake();
  if (Engine::Transform* source = _sourceTransform.get()) {
    _sourcePosition = source->position();
    _sourceRotation = source->rotation();
    _sourceScale = source->localScale();
  }
}

void TransformInterpolatorComponent::OnPassingInterpolatedValue(float value) {
  Engine::Transform* source = _sourceTransform.get();
  if (!source) return;
  // Done before the target check, so the source detaches even without a target, and only once.
  if (_unparent && !_hasUnparent) {
    source->SetParent(nullptr, true);
    _hasUnparent = true;
  }
  Engine::Transform* target = _targetTransform.get();
  if (!target) return;
  const float a = std::clamp(value, 0.0f, 1.0f);
  // The start is fixed and the end is live: from x 0 to a target at 10, 0.5 gives 5; if the target
  // then moves to 20, 0.6 gives 12.
  if (_interpolatedPosition) source->set_position(Engine::Vector3::LerpUnclamped(_sourcePosition, target->position(), a));
  if (_interpolatedRotation) source->set_rotation(Engine::Quaternion::Slerp(_sourceRotation, target->rotation(), value));
  if (_interpolatedScale) source->set_localScale(Engine::Vector3::LerpUnclamped(_sourceScale, target->localScale(), a));
}

void TransformInterpolatorComponent::Reset() {
  Engine::Transform* source = _sourceTransform.get();
  if (!source) return;
  source->set_position(_sourcePosition);
  source->set_rotation(_sourceRotation);
  source->set_localScale(_sourceScale);
}

}  // namespace Game::Scripts
