#pragma once
// The baseline loop of the update benchmark lives in its own file, where the objects' class
// is not known, so its calls stay real virtual calls through the same vtable slot as the
// engine's walk makes them.
#include <vector>

#include "platform/object/Component.h"

namespace Bench {
using Hook = void (Engine::Behaviour::*)();
void CallAll(const std::vector<Engine::Behaviour*>& objects, Hook hook);
}  // namespace Bench
