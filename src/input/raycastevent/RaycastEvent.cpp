/*
 * Raises events when ray casting starts, hits and ends, and subscribes its own hooks to them while
 * enabled. Awake prepares the update frequency and the default layer mask that the later calls
 * rely on.
 */
#include "input/raycastevent/RaycastEvent.h"

#include <algorithm>

#include "platform/physics/Physics.h"

namespace com::brenhal::toolset::raycastevent {

int RaycastEvent::UpdateFrequencyOf(float rayCastFrequency) {
  // Written so that a value that is not a number counts as 0 too.
  const float f = rayCastFrequency > 0 ? std::min(rayCastFrequency, 1.0f) : 0.0f;
  // Maps 0 to 1 backwards onto 60 to 1, dropping the fraction: 0 gives 60, 0.5 gives 30 (from
  // 30.5) and 1 gives 1.
  return static_cast<int>(60.0f + (1.0f - 60.0f) * f);
}

void RaycastEvent::Awake() {
  // Remembered before ChangeLayerMask can replace the mask, so that ResetLayerMask has a value to
  // return to.
  _defaultRayCastingLayer = _rayCastingLayer;
  _rayCastUpdateFrequency = UpdateFrequencyOf(_rayCastFrequency);
}

void RaycastEvent::OnEnable() {
  _startHookToken = OnRaycastingStartEvent.Add([this] { OnRaycastingStart(); });
  _hitHookToken = OnRaycastHitEvent.Add([this](Engine::RaycastHit hit) { OnRaycastHit(hit); });
  _endHookToken = OnRaycastingEndEvent.Add([this] { OnRaycastingEnd(); });
}

void RaycastEvent::OnDisable() {
  OnRaycastingStartEvent.Remove(_startHookToken);
  OnRaycastHitEvent.Remove(_hitHookToken);
  OnRaycastingEndEvent.Remove(_endHookToken);
}

void RaycastEvent::StartRayCasting() {
  _updateThreadForRayCasting.StartUpdate(_rayCastUpdateFrequency);
  OnRaycastingStartEvent.Invoke();
}

void RaycastEvent::StopRaycasting() {
  _updateThreadForRayCasting.StopUpdate();
  OnRaycastingEndEvent.Invoke();
}

void RaycastEvent::ChangeLayerMask(int layerMask) { _rayCastingLayer = layerMask; }

void RaycastEvent::ResetLayerMask() { _rayCastingLayer = _defaultRayCastingLayer; }

// Asks for a fresh ray at each step and uses the mask in force at that moment; a miss raises no
// event.
void RaycastEvent::CastStep() {
  const Engine::Ray ray = GetRay();
  Engine::RaycastHit hit;
  if (Engine::Physics::Raycast(ray, hit, _maxDistanceForRay.Value(), _rayCastingLayer)) OnRaycastHitEvent.Invoke(hit);
}

}  // namespace com::brenhal::toolset::raycastevent
