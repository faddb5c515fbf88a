#pragma once
// Whether a query reports trigger colliders: as Physics::queriesHitTriggers says (true
// unless changed), never, or always.
namespace Engine {

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

}  // namespace Engine
