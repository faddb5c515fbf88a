#pragma once
// The number carried by the damage-number template; a FlyingTextBehaviour as it is.
#include "ui/feedback/FlyingTextBehaviour.h"

namespace Game::Scripts {

class DamagedFlyingTextBehaviour : public Project::UI::FlyingTextBehaviour {
 public:
  DamagedFlyingTextBehaviour() = default;

  template <class D>
  static void Describe(D& d) {
    Project::UI::FlyingTextBehaviour::Describe(d);
  }
};

}  // namespace Game::Scripts
