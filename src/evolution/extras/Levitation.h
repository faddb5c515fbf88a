#pragma once
// Makes an object hover: each axis swings between a lower and an upper offset around a local
// position, on a sine whose phase speed eases in after Initialize and eases out after Reset,
// when the hover stops by itself.
#include "platform/math/Vector.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"

namespace GameFramework::Extras {

class Levitation : public Engine::Behaviour {
 public:
  // Starts (or restarts) the hover from phase zero, speeding up.
  void Initialize();
  // Starts slowing down; the hover stops once the phase speed is gone.
  void Reset();
  bool IsInitialized() const { return _isInitialized; }
  Engine::Vector3 CurrentVelocity() const { return _levitationCurrentVelocity; }

  template <class D>
  static void Describe(D& d) {
    d.Field("_isInitializedOnAwake", &Levitation::_isInitializedOnAwake);
    d.Field("_levitatingObject", &Levitation::_levitatingObject);
    d.Field("_levitationVelocity", &Levitation::_levitationVelocity);
    d.Field("_acceleration", &Levitation::_acceleration);
    d.Field("_deceleration", &Levitation::_deceleration);
    d.Field("_startingOffsetForLevitation", &Levitation::_startingOffsetForLevitation);
    d.Field("_levitationLowerAplitude", &Levitation::_levitationLowerAplitude);
    d.Field("_levitationUpperAmplitude", &Levitation::_levitationUpperAmplitude);
    d.Method("Initialize", &Levitation::Initialize);
    d.Method("Reset", &Levitation::Reset);
  }

  bool _isInitializedOnAwake = false;
  Engine::Ref<Engine::Transform> _levitatingObject;
  Engine::Vector3 _levitationVelocity{};
  float _acceleration = 0;
  float _deceleration = 0;
  Engine::Vector3 _startingOffsetForLevitation{};
  Engine::Vector3 _levitationLowerAplitude{};
  Engine::Vector3 _levitationUpperAmplitude{};

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool _isInitialized = false;
  bool _isAccelerating = false;
  Engine::Vector3 _levitationCurrentVelocity{};
  Engine::Vector3 _currentLevitationValue{};
};

}  // namespace GameFramework::Extras
