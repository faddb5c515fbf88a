/*
 * Starts a delayed scale tween to full size on each enable, and on a tap raises the level-started
 * event, doing nothing if the manager or event is absent.
 */
#include "ui/game/UIBStart.h"

#include "flow/GameManager.h"
#include "platform/object/Transform.h"
#include "platform/tween/Tweens.h"

namespace Game::Scripts {

void UIBStart::OnEnable() {
  UIButton::OnEnable();
  appear_ = Engine::Tweens::DelayedCall(kDelayBeforeAppear, [this] {
              Engine::Tweens::Scale(transform(), {1, 1, 1}, kAppearDuration);
            }).SetTarget(this);
}

void UIBStart::OnButtonClick() {
  if (GameManager* gm = _gameManager.get())
    if (auto* started = gm->OnLevelStartedEvent()) started->Raise();
}

}  // namespace Game::Scripts
