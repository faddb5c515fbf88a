#include "evolution/game/RunnerCharacter.h"

#include "platform/input/Input.h"

namespace Game::Scripts {

void RunnerCharacter::PlayAll(const char* state) {
  // Every skin is told, so whichever the age shows next runs or stands like the one before.
  for (auto& animator : _animators)
    if (Engine::Animator* a = animator.get()) a->CrossFade(state, 0.2f);
}

void RunnerCharacter::Start() {
  for (auto& animator : _animators)
    if (Engine::Animator* a = animator.get()) a->Play("Run");
  OnRunEndEvent += [this] { PlayAll("Idle"); };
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
