#pragma once
// The EvolutionRunner scene's collector: picked up once, it hides its visual.
#include "evolution/game/RunnerPassOnce.h"
#include "evolution/runner/Collector.h"

namespace Game::Scripts {

class RunnerCollector : public RunnerPassOnce<GameFramework::EvolutionRunner::Collector> {
 protected:
  const char* KindName() const override { return "collector"; }
  void OnCollidedWithCollectorCallback(Engine::Collider*) override { Pass(); }
};

}  // namespace Game::Scripts
