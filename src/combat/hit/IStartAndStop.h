#pragma once
// The role of a component that runs a process the game starts and stops from outside (the
// player's movement towards the enemies): StartProcess, then StopProcess.
namespace Game::Scripts {

class IStartAndStop {
 public:
  virtual ~IStartAndStop() = default;
  virtual void StartProcess() = 0;
  virtual void StopProcess() = 0;
};

}  // namespace Game::Scripts
