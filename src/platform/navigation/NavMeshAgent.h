#pragma once
// An agent that walks the navigation mesh on the context's Detour crowd. Its transform
// follows the crowd agent every frame (on the mesh surface); with updateRotation on it also
// turns towards its velocity at angularSpeed, otherwise the code turns it. It joins the
// crowd while enabled and a mesh is in use; moving its transform by code moves it to the
// nearest point of the mesh there. Main thread only.
#include "platform/math/Vector.h"
#include "platform/object/Component.h"

namespace Engine {

class NavigationSystem;

class NavMeshAgent : public Behaviour {
 public:
  float speed() const { return _speed; }
  void set_speed(float v);
  float acceleration() const { return _acceleration; }
  void set_acceleration(float v);
  float angularSpeed() const { return _angularSpeed; }  // degrees per second
  void set_angularSpeed(float v) { _angularSpeed = v; }
  float stoppingDistance() const { return _stoppingDistance; }
  void set_stoppingDistance(float v) { _stoppingDistance = v; }
  float radius() const { return _radius; }
  void set_radius(float v);
  float height() const { return _height; }
  void set_height(float v);
  bool updateRotation() const { return _updateRotation; }
  void set_updateRotation(bool v) { _updateRotation = v; }

  // Stopped: the agent brakes and stays, keeping its destination; released, it walks on.
  bool isStopped() const { return isStopped_; }
  void set_isStopped(bool stopped);
  // The current velocity; setting it changes the agent's speed at once (zero halts it).
  Vector3 velocity() const;
  void set_velocity(Vector3 v);

  // Heads for the point of the mesh nearest to target. False (nothing changes) when the
  // agent is not on a mesh or no mesh lies near target.
  bool SetDestination(Vector3 target);
  Vector3 destination() const { return destination_; }
  // Forgets the destination; the agent brakes to a halt.
  void ResetPath();
  bool hasPath() const { return hasPath_; }
  bool pathPending() const;
  // Along the path to the destination; 0 without one, infinite while it is being searched.
  float remainingDistance() const;
  // Puts the agent at the point of the mesh nearest to position, keeping its destination.
  bool Warp(Vector3 position);
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  Vector3 nextPosition() const;

  template <class D>
  static void Describe(D& d) {
    d.Field("_speed", &NavMeshAgent::_speed);
    d.Field("_acceleration", &NavMeshAgent::_acceleration);
    d.Field("_angularSpeed", &NavMeshAgent::_angularSpeed);
    d.Field("_stoppingDistance", &NavMeshAgent::_stoppingDistance);
    d.Field("_radius", &NavMeshAgent::_radius);
    d.Field("_height", &NavMeshAgent::_height);
    d.Field("_updateRotation", &NavMeshAgent::_updateRotation);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  void JoinCrowd(NavigationSystem& system);
  void LeaveCrowd(NavigationSystem& system);
  void BeforeCrowdUpdate(NavigationSystem& system);
  void AfterCrowdUpdate(NavigationSystem& system, float deltaTime);
  void PushParameters();
  void RequestTarget();
  NavigationSystem* System() const;

  float _speed = 3.5f;
  float _acceleration = 8.0f;
  float _angularSpeed = 120.0f;
  float _stoppingDistance = 0.0f;
  float _radius = 0.5f;
  float _height = 2.0f;
  bool _updateRotation = true;

  int crowdIndex_ = -1;
  bool registered_ = false;  // in the navigation system's list
  bool isStopped_ = false;
  bool hasDestination_ = false;
  bool hasPath_ = false;
  bool arrived_ = false;
  Vector3 destination_{};
  Vector3 written_{};  // where the crowd last put the transform
  float remaining_ = 0;
};

}  // namespace Engine
