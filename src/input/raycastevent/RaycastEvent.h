#pragma once
// Casts a physics ray at a reduced rate while switched on and reports what it hits: the
// abstract base of the raycast-event toolset. A subclass gives the ray (GetRay) and answers
// the start, hit and end hooks, which are subscribed to the three notifications while the
// component is enabled. The casts run through the batched update scheduler: every
// _rayCastUpdateFrequency frames (1 at frequency 1 up to 60 at frequency 0), from the frame
// after StartRayCasting. A scene unload makes the scheduler forget the casts, which ends
// casting without the end notification. Main thread only.
#include "core/scheduling/BatchedUpdateThread.h"
#include "core/variables/FloatReference.h"
#include "platform/event/Event.h"
#include "platform/math/Ray.h"
#include "platform/object/Component.h"
#include "platform/physics/RaycastHit.h"

namespace com::brenhal::toolset::raycastevent {

class RaycastEvent : public Engine::Behaviour {
 public:
  Engine::Event<> OnRaycastingStartEvent;
  Engine::Event<> OnRaycastingEndEvent;
  Engine::Event<Engine::RaycastHit> OnRaycastHitEvent;

  // 1 casts every frame, lower values less often; read once, when the component is created.
  float _rayCastFrequency = 0.5f;
  // Nothing is hit until the content names the layers.
  int _rayCastingLayer = 0;
  core::FloatReference _maxDistanceForRay;

  bool IsRaycasting() const { return _updateThreadForRayCasting.IsUpdateThreadRunning(); }

  void StartRayCasting();
  void StopRaycasting();
  void ChangeLayerMask(int layerMask);
  // Back to the layer mask the component had when it was created.
  void ResetLayerMask();

  // Frames between casts for a casting rate: 60 + (1 - 60) * f, f held to [0, 1].
  static int UpdateFrequencyOf(float rayCastFrequency);

  template <class D>
  static void Describe(D& d) {
    d.Field("_rayCastFrequency", &RaycastEvent::_rayCastFrequency);
    d.Field("_rayCastingLayer", &RaycastEvent::_rayCastingLayer);
    d.Field("_maxDistanceForRay", &RaycastEvent::_maxDistanceForRay);
    d.Method("StartRayCasting", &RaycastEvent::StartRayCasting);
    d.Method("StopRaycasting", &RaycastEvent::StopRaycasting);
    d.Method("ChangeLayerMask", &RaycastEvent::ChangeLayerMask);
    d.Method("ResetLayerMask", &RaycastEvent::ResetLayerMask);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  virtual Engine::Ray GetRay() = 0;
  virtual void OnRaycastHit(Engine::RaycastHit raycastHit) = 0;
  virtual void OnRaycastingStart() = 0;
  virtual void OnRaycastingEnd() = 0;

 private:
  void CastStep();

  core::BatchedUpdateThread _updateThreadForRayCasting{[this] { CastStep(); }};
  int _defaultRayCastingLayer = 0;
  int _rayCastUpdateFrequency = UpdateFrequencyOf(0.5f);
  Engine::EventToken _startHookToken = 0;
  Engine::EventToken _hitHookToken = 0;
  Engine::EventToken _endHookToken = 0;
};

}  // namespace com::brenhal::toolset::raycastevent
