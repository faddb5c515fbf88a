#pragma once
// The evolution runner's entry point: registers its component and data-asset types and adds
// the manager's start-up hook ("EvolutionManager", at EvolutionManager::kStartupOrder).
// Call once before the runtime boots; calling again is harmless.
namespace GameFramework::EvolutionRunner {

void RegisterModule();

}  // namespace GameFramework::EvolutionRunner
