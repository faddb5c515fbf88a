/*
 * Turns a health's rise and fall events into floating texts. Each handler works out a positive
 * amount and passes ShowFlyingText the text and a callback that sets the colour. The subscriptions
 * belong to listenedHealth_, which is filled at level start and cleared at level end or
 * destruction.
 */
#include "ui/game/DamagedFlyingTextController.h"

#include "combat/stat/HealthStatComponent.h"

namespace Game::Scripts {

std::string DamagedFlyingTextController::AmountText(float amount) {
  return "+" + Project::Stat::StatComponent::FormatFixed(amount, 0);
}

void DamagedFlyingTextController::OnLevelStarted() {
  FlyingTextController::OnLevelStarted();
  Project::Stat::HealthStatComponent* health = _healthStatComponent.get();
  // A second level start without an end between them must not listen twice.
  if (!health || listenedHealth_.get() == health) return;
  // Drops the handlers on a previous, different health while the tokens still match it.
  StopListening();
  increasedToken_ = health->OnValueIncreased.Add([this](float current, float newValue) { OnIncreased(current, newValue); });
  decreasedToken_ = health->OnValueDecreased.Add([this](float current, float newValue) { OnDecreased(current, newValue); });
  listenedHealth_ = health;
}

void DamagedFlyingTextController::OnLevelComplete() {
  FlyingTextController::OnLevelComplete();
  StopListening();
}

void DamagedFlyingTextController::OnLevelFailed() {
  FlyingTextController::OnLevelFailed();
  StopListening();
}

void DamagedFlyingTextController::OnDestroy() {
  // The handlers capture a bare this, so they are withdrawn before the base tears down.
  StopListening();
  FlyingTextController::OnDestroy();
}

void DamagedFlyingTextController::StopListening() {
  if (Project::Stat::HealthStatComponent* health = listenedHealth_.get()) {
    health->OnValueIncreased.Remove(increasedToken_);
    health->OnValueDecreased.Remove(decreasedToken_);
  }
  listenedHealth_.reset();
}

// Nothing to do here: the colour depends on the event, which only the callbacks given to
// ShowFlyingText know.
void DamagedFlyingTextController::OnFlyingTextCreated(Project::UI::FlyingTextBehaviour*) {}

void DamagedFlyingTextController::OnIncreased(float current, float newValue) {
  ShowFlyingText(AmountText(newValue - current),
                 [this](Project::UI::FlyingTextBehaviour* number) { number->OverrideIntialColor(_colorWhenHealed); });
}

// The operands are swapped against OnIncreased so the amount stays positive: a fall from 40 to 28
// shows "+12".
void DamagedFlyingTextController::OnDecreased(float current, float newValue) {
  ShowFlyingText(AmountText(current - newValue),
                 [this](Project::UI::FlyingTextBehaviour* number) { number->OverrideIntialColor(_colorWhenDamaged); });
}

}  // namespace Game::Scripts
