/*
 * Adds three touch listeners to the input system when a level starts and withdraws them when it
 * completes, fails or the component is destroyed. The _registered flag guards both directions, so
 * repeated starts add nothing twice and repeated stops are harmless.
 */
#include "combat/PlayerMovement.h"

#include "input/InputSystem.h"

namespace Game::Scripts {

void PlayerMovement::StartProcess() {
  if (_registered) return;
  Project::Input::InputSystem* input = Project::Input::InputSystem::Instance();
  if (!input) return;
  // Set only once an input system was found, so a start without one leaves the component
  // unregistered and a later call can try again.
  _registered = true;
  _downToken = input->OnTouchDownEvent.Add([this](Engine::Vector3 p, int n) { OnTouchDown(p, n); });
  _touchToken = input->OnTouchEvent.Add([this](Engine::Vector3 p, int n) { OnTouch(p, n); });
  _upToken = input->OnTouchUpEvent.Add([this](Engine::Vector3 p, int n) { OnTouchUp(p, n); });
}

void PlayerMovement::StopProcess() {
  if (!_registered) return;
  _registered = false;
  // The input system outlives the scene; it is only read, never made, to withdraw.
  Project::Input::InputSystem* input = Engine::SingletonBehaviour<Project::Input::InputSystem>::Instance.get();
  if (!input) return;
  input->OnTouchDownEvent.Remove(_downToken);
  input->OnTouchEvent.Remove(_touchToken);
  input->OnTouchUpEvent.Remove(_upToken);
}

void PlayerMovement::OnTouchDown(Engine::Vector3, int) {}
void PlayerMovement::OnTouch(Engine::Vector3, int) {}
void PlayerMovement::OnTouchUp(Engine::Vector3, int) {}

void PlayerMovement::OnLevelStarted() {
  GameBehaviour::OnLevelStarted();
  StartProcess();
}

void PlayerMovement::OnLevelComplete() {
  GameBehaviour::OnLevelComplete();
  StopProcess();
}

void PlayerMovement::OnLevelFailed() {
  GameBehaviour::OnLevelFailed();
  StopProcess();
}

// The listeners capture a plain this, so they have to be withdrawn before the object goes.
void PlayerMovement::OnDestroy() {
  StopProcess();
  GameBehaviour::OnDestroy();
}

}  // namespace Game::Scripts
