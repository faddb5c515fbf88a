#pragma once
// A switch for debug interface in a level scene: content reads _isDebugEnabled; the
// component itself does nothing.
#include "flow/GameBehaviour.h"

namespace Game::Scripts {

class DebugUI : public GameBehaviour {
 public:
  bool _isDebugEnabled = false;

  template <class D>
  static void Describe(D& d) {
    d.Field("_isDebugEnabled", &DebugUI::_isDebugEnabled);
  }
};

}  // namespace Game::Scripts
