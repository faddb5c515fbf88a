#pragma once
// Marks the object that hears the scene. Sound is not placed in space yet, so it carries no
// state; components that need a listener add one when missing.
#include "platform/object/Component.h"

namespace Engine {

class AudioListener : public Component {
 public:
  template <class D>
  static void Describe(D&) {}
};

}  // namespace Engine
