#pragma once
// The order numbers of the scheduling subsystem. The central delay runs on the batched update
// scheduler, so both of its numbers come right after the scheduler's: its start-up hook runs
// once the scheduler exists, and its per-frame step after the scheduler's. Both run before
// ordinary components (execution order 0) and before the game's start-up hooks.
namespace com::brenhal::core {

class BatchedUpdateConstant {
 public:
  // Start-up hooks (see Engine::StartupHooks): lower runs first.
  static constexpr int kBatchedUpdateStartupOrder = 10;
  static constexpr int kCentralDelayStartupOrder = 20;
  // Execution orders of the two components: lower runs first in every per-frame phase.
  static constexpr int kBatchedUpdateExecutionOrder = -100000;
  static constexpr int kCentralDelayExecutionOrder = -99900;
};

}  // namespace com::brenhal::core
