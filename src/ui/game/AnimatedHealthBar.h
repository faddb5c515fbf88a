#pragma once
// A health bar: the bright bar (_healFiller) shows a hit at once, and the damage bar trails
// it after a short delay; a newer hit cancels the older one's pending update. Healing moves
// only the bright bar. Follows its health from level start to level end; the stickman's
// death hides it for good. Shown and hidden by scaling its root (the player's combat does).
#include "flow/GameBehaviour.h"
#include "platform/event/Event.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Transform;
}
namespace Engine::UI {
class Image;
}
namespace Project::Stat {
class HealthStatComponent;
}

namespace Game::Scripts {

class AnimatedHealthBar : public GameBehaviour {
 public:
  static constexpr float kAppearDuration = 0.1f;
  static constexpr float kDiedDisappearDuration = 0.2f;

  // Scales the root to one over 0.1 s, unless it is shown already.
  void AppearHealthBar();
  // Scales the root to zero over 0.1 s, unless it is hidden already.
  void DisapparHealthBar();

  bool IsAppeard() const { return _isAppeard; }

  Engine::Ref<Project::Stat::HealthStatComponent> _healthStatComponent;
  Engine::Ref<Engine::Transform> _rootOfHealthBar;
  Engine::Ref<Engine::UI::Image> _damageFiller;
  Engine::Ref<Engine::UI::Image> _healFiller;
  float _delayOnUpdatingDamage = 0.5f;
  float _durationForUpdatingDamgeBar = 0.25f;
  bool _isAppeard = false;

  template <class D>
  static void Describe(D& d) {
    d.Field("_healthStatComponent", &AnimatedHealthBar::_healthStatComponent);
    d.Field("_rootOfHealthBar", &AnimatedHealthBar::_rootOfHealthBar);
    d.Field("_damageFiller", &AnimatedHealthBar::_damageFiller);
    d.Field("_healFiller", &AnimatedHealthBar::_healFiller);
    d.Field("_delayOnUpdatingDamage", &AnimatedHealthBar::_delayOnUpdatingDamage);
    d.Field("_durationForUpdatingDamgeBar", &AnimatedHealthBar::_durationForUpdatingDamgeBar);
    d.Field("_isAppeard", &AnimatedHealthBar::_isAppeard);
    d.Method("AppearHealthBar", &AnimatedHealthBar::AppearHealthBar);
    d.Method("DisapparHealthBar", &AnimatedHealthBar::DisapparHealthBar);
  }

 protected:
  void OnLevelStarted() override;
  void OnLevelComplete() override;
  void OnLevelFailed() override;
  // The health may outlive the bar: a bar that goes mid-level withdraws too.
  void OnDestroy() override;

 private:
  void OnHealed(float current, float newValue);
  void OnHit(float current, float newValue);
  void OnDied();
  void StartListening();
  void StopListening();

  Engine::Tween _tweenForAppearingHealthBar;
  Engine::Tween _tweenForDisappearingHealthBar;
  Engine::Tween _tweenForDelayingDamageUpdate;
  Engine::Tween _tweenForUpdatingDamageBar;
  // The health the tokens below are on.
  Engine::Ref<Project::Stat::HealthStatComponent> listenedHealth_;
  Engine::EventToken increasedToken_ = 0;
  Engine::EventToken decreasedToken_ = 0;
  Engine::EventToken diedToken_ = 0;
};

}  // namespace Game::Scripts
