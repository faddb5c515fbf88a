#pragma once
// The EvolutionRunner scene's gate: passed once, it dims its panel and label.
#include "evolution/game/RunnerPassOnce.h"
#include "evolution/runner/Gate.h"

namespace Game::Scripts {

class RunnerGate : public RunnerPassOnce<GameFramework::EvolutionRunner::Gate> {
 protected:
  const char* KindName() const override { return "gate"; }
  void OnCollidedWithGateCallback(Engine::Collider* collider) override;
};

}  // namespace Game::Scripts
