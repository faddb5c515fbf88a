#pragma once
// Floating numbers for a health: every rise and every fall shows "+" and the amount without
// decimals, green for healing and red for damage (the colour tells them apart). Follows its
// health from level start to level end. Lives on the stickman.
#include <string>

#include "platform/event/Event.h"
#include "ui/feedback/FlyingTextController.h"

namespace Project::Stat {
class HealthStatComponent;
}

namespace Game::Scripts {

class DamagedFlyingTextController : public Project::UI::FlyingTextController {
 public:
  DamagedFlyingTextController() = default;

  // "+" and the amount in fixed point without decimals: 12.6 gives "+13".
  static std::string AmountText(float amount);

  Engine::Ref<Project::Stat::HealthStatComponent> _healthStatComponent;
  Engine::Color _colorWhenHealed{0, 1, 0, 1};
  Engine::Color _colorWhenDamaged{1, 0, 0, 1};

  template <class D>
  static void Describe(D& d) {
    Project::UI::FlyingTextController::Describe(d);
    d.Field("_healthStatComponent", &DamagedFlyingTextController::_healthStatComponent);
    d.Field("_colorWhenHealed", &DamagedFlyingTextController::_colorWhenHealed);
    d.Field("_colorWhenDamaged", &DamagedFlyingTextController::_colorWhenDamaged);
  }

 protected:
  void OnLevelStarted() override;
  void OnLevelComplete() override;
  void OnLevelFailed() override;
  // The health may outlive the controller: one that goes mid-level withdraws too.
  void OnDestroy() override;
  void OnFlyingTextCreated(Project::UI::FlyingTextBehaviour* flyingTextBehaviour) override;

 private:
  void OnIncreased(float current, float newValue);
  void OnDecreased(float current, float newValue);
  void StopListening();

  Engine::Ref<Project::Stat::HealthStatComponent> listenedHealth_;
  Engine::EventToken increasedToken_ = 0;
  Engine::EventToken decreasedToken_ = 0;
};

}  // namespace Game::Scripts
