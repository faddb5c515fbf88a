#include "evolution/game/RunnerCharacter.h"

#include "platform/input/Input.h"

namespace Game::Scripts {

void RunnerCharacter::Start() {
  if (Engine::Animator* animator = _animator.get()) animator->Play("Run");
  OnRunEndEvent += [this] {
    if (Engine::Animator* animator = _animator.get()) animator->CrossFade("Idle", 0.2f);
  };
}

void RunnerCharacter::Update() {
  EvolvingObject::Update();
  // Fingers come through the touch list; the mouse only when no finger is down, so a touch
  // that also moves the pointer is not counted twice.
  const bool held = Engine::Input::touchCount() == 0 && Engine::Input::GetMouseButton(0);
  const Engine::Vector3 mouse = Engine::Input::mousePosition();
  if (held && mouseHeld_ && !(mouse.x == lastMouse_.x && mouse.y == lastMouse_.y)) {
    const Engine::Vector3 drag = mouse - lastMouse_;
    OnDrag(drag, 0);
    if (auto* choice = _evolutionPathChoiceController.get()) choice->OnDrag(drag, 0);
  }
  mouseHeld_ = held;
  lastMouse_ = mouse;
}

}  // namespace Game::Scripts
