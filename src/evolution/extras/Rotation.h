#pragma once
// Makes an object spin about its own axes (degrees per second per axis), easing in after
// Initialize and out after Reset, when the spin stops by itself.
#include "platform/math/Vector.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"

namespace GameFramework::Extras {

class Rotation : public Engine::Behaviour {
 public:
  // Starts speeding up (from the current spin when it is still slowing down).
  void Initialize();
  // Starts slowing down; the spin stops once it is gone.
  void Reset();
  bool IsInitialized() const { return _isInitialized; }
  Engine::Vector3 CurrentAngularVelocity() const { return _rotationCurrentAngulerVelocity; }

  template <class D>
  static void Describe(D& d) {
    d.Field("_isInitializedOnAwake", &Rotation::_isInitializedOnAwake);
    d.Field("_rotatingObject", &Rotation::_rotatingObject);
    d.Field("_angulerVelocity", &Rotation::_angulerVelocity);
    d.Field("_angulerAcceleration", &Rotation::_angulerAcceleration);
    d.Field("_angulerDeceleration", &Rotation::_angulerDeceleration);
    d.Method("Initialize", &Rotation::Initialize);
    d.Method("Reset", &Rotation::Reset);
  }

  bool _isInitializedOnAwake = false;
  Engine::Ref<Engine::Transform> _rotatingObject;
  Engine::Vector3 _angulerVelocity{};
  float _angulerAcceleration = 0;
  float _angulerDeceleration = 0;

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool _isInitialized = false;
  bool _isRotating = false;
  Engine::Vector3 _rotationCurrentAngulerVelocity{};
};

}  // namespace GameFramework::Extras
