#pragma once
// The evolution runner framework's entry point: registers the component types of its folders
// (paths, collision listeners, motion and physics props, the runner's pieces) with the type
// registry. Call once before the runtime boots; calling again is harmless.
namespace GameFramework::EvolutionRunner {

void RegisterEvolutionModule();

}  // namespace GameFramework::EvolutionRunner
