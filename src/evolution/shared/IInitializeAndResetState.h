#pragma once
// The frameworks' two-step role: Initialize brings an object into its running state, Reset
// takes it out again. Main thread.
namespace GameFramework::Shared {

class IInitializeAndResetState {
 public:
  virtual ~IInitializeAndResetState() = default;
  virtual void Initialize() = 0;
  virtual void Reset() = 0;
};

}  // namespace GameFramework::Shared
