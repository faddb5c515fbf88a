#include "evolution/game/RunnerCharacter.h"

namespace Game::Scripts {

void RunnerCharacter::Start() {
  if (Engine::Animator* animator = _animator.get()) animator->Play("Run");
  OnRunEndEvent += [this] {
    if (Engine::Animator* animator = _animator.get()) animator->CrossFade("Idle", 0.2f);
  };
}

}  // namespace Game::Scripts
