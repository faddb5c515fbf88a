#pragma once
// Marks a list as being walked. The walk holds a Scope for its duration (walks may nest);
// code that changes the list's structure (erases, re-sorts, swaps its storage) calls
// CheckEdit first, which asserts while any walk is on. Edits a walk allows are queued by
// the list's owner and applied once Idle() is true again.
#include "platform/context/Assert.h"

namespace Engine {

class WalkGuard {
 public:
  class Scope {
   public:
    explicit Scope(WalkGuard& guard) : guard_(guard) { ++guard_.depth_; }
    ~Scope() { --guard_.depth_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    WalkGuard& guard_;
  };

  bool Idle() const { return depth_ == 0; }
  // `what` names the list and the edit in the failure message.
  void CheckEdit([[maybe_unused]] const char* what) const { ENGINE_ASSERT(depth_ == 0, what); }

 private:
  int depth_ = 0;
};

}  // namespace Engine
