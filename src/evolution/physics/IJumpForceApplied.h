#pragma once
// Implemented by a component that wants to know a jump pad has just launched its object.
namespace Project::Physics {

class IJumpForceApplied {
 public:
  virtual ~IJumpForceApplied() = default;
  virtual void OnAppliedJumpForce() = 0;
};

}  // namespace Project::Physics
