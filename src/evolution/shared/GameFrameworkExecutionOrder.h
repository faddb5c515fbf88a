#pragma once
// Execution orders the frameworks declare for their own types (lower runs earlier; ordinary
// components have 0).
namespace GameFramework::Shared {

class GameFrameworkExecutionOrder {
 public:
  static constexpr int EXECUTION_ORDER_GLOBAL_SETTINGS = -1000;
};

}  // namespace GameFramework::Shared
