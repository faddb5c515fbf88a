#pragma once
// The player's touch-input hook, registered with the touch input system only while a level
// is played. The player is not steered by touch in this game: the handlers do nothing.
#include "combat/hit/IStartAndStop.h"
#include "flow/GameBehaviour.h"
#include "platform/event/Event.h"
#include "platform/math/Vector.h"

namespace Game::Scripts {

class PlayerMovement : public GameBehaviour, public IStartAndStop {
 public:
  void StartProcess() override;
  void StopProcess() override;
  bool IsProcessRunning() const { return _registered; }

  void OnTouchDown(Engine::Vector3 touchPosition, int touchCount);
  void OnTouch(Engine::Vector3 touchPosition, int touchCount);
  void OnTouchUp(Engine::Vector3 touchPosition, int touchCount);

 protected:
  void OnLevelStarted() override;
  void OnLevelComplete() override;
  void OnLevelFailed() override;
  void OnDestroy() override;

 private:
  bool _registered = false;
  Engine::EventToken _downToken = 0;
  Engine::EventToken _touchToken = 0;
  Engine::EventToken _upToken = 0;
};

}  // namespace Game::Scripts
