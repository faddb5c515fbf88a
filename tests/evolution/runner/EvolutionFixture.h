#pragma once
// A headless run over tests/fixtures/evolution (the framework on, starting year 2023: the
// start-up hook makes the manager) or evolution_off (off, starting year 5), with the
// evolution runner's types registered. Both hold the scenes "Empty" and "WithManager" (a
// manager placed in the scene); evolution also the template "GatePiece" (a trigger box with
// a "TestGate", which the test registers, and an ObjectPositionOnPath).
#include "evolution/EvolutionModule.h"
#include "evolution/runner/EvolutionManager.h"
#include "evolution/runner/EvolutionRunnerGlobalSettings.h"
#include "evolution/runner/EvolutionRunnerModule.h"
#include "support/RuntimeFixture.h"

namespace EvolutionTest {

class EvolutionFixture : public Engine::Testing::RuntimeFixture {
 protected:
  void SetUp() override {
    GameFramework::EvolutionRunner::RegisterEvolutionModule();
    GameFramework::EvolutionRunner::RegisterModule();
  }

  void Start(const char* content = "evolution", const char* scene = "Empty") {
    StartRuntime(Fixtures(content), 0, std::string(scene));
    ASSERT_TRUE(runtime->Boot());
    Step();
  }
  static GameFramework::EvolutionRunner::EvolutionManager* Manager() {
    return GameFramework::EvolutionRunner::EvolutionManager::Instance.get();
  }
  static GameFramework::EvolutionRunner::EvolutionRunnerGlobalSettings* Settings() {
    return GameFramework::EvolutionRunner::EvolutionRunnerGlobalSettings::Load();
  }
};

}  // namespace EvolutionTest
