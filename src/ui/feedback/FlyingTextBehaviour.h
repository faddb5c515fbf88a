#pragma once
// One floating number: shown with a text, it rises from where it was created along its
// curves, grows and fades toward their targets, and hands itself back through the expiry
// callback when its lifetime is over (its controller then destroys it). Carried by the
// number template that a FlyingTextController instances; derived per game.
#include <functional>
#include <string>

#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector.h"
#include "platform/object/Component.h"

namespace Engine {
class TextLabel;
}

namespace Project::UI {

class FlyingTextBehaviour;

// Hands over one number: on expiry, and to the creation callbacks of the controller.
using OnPassingFlyingTextBehaviour = std::function<void(FlyingTextBehaviour*)>;

class FlyingTextBehaviour : public Engine::Behaviour {
 public:
  // Starts the number at its world position with the text's current colour as target;
  // its lifetime is _durationForAnimation.
  void ShowFlyingText(const std::string& text, OnPassingFlyingTextBehaviour OnFlyingTextExpired);
  // The colour the text moves to (its alpha comes from _transparencyCurve).
  void OverrideIntialColor(Engine::Color color);

  bool IsAnimationRunning() const { return _IsAnimationRunning; }
  float RemainingAnimationDuration() const { return _remainingAnimationDuration; }
  Engine::Color InitialColor() const { return _initialColor; }

  Engine::Ref<Engine::TextLabel> _textReference;
  float _durationForAnimation = 1;
  Engine::Vector3 _initialOffset{};
  Engine::Vector3 _animatedPosition{};
  Engine::AnimationCurve _translationCurve = Engine::AnimationCurve::Constant(0, 1, 1);
  Engine::AnimationCurve _scaleCurve = Engine::AnimationCurve::Constant(0, 1, 1);
  Engine::AnimationCurve _transparencyCurve = Engine::AnimationCurve::Constant(0, 1, 1);

  template <class D>
  static void Describe(D& d) {
    d.Field("_textReference", &FlyingTextBehaviour::_textReference);
    d.Field("_durationForAnimation", &FlyingTextBehaviour::_durationForAnimation);
    d.Field("_initialOffset", &FlyingTextBehaviour::_initialOffset);
    d.Field("_animatedPosition", &FlyingTextBehaviour::_animatedPosition);
  }

 protected:
  FlyingTextBehaviour() = default;
  void Update() override;

 private:
  bool _IsAnimationRunning = false;
  float _remainingAnimationDuration = 0;
  float _animationDuration = 0;
  Engine::Vector3 _initialPosition{};
  Engine::Color _initialColor{1, 1, 1, 1};
  OnPassingFlyingTextBehaviour OnFlyingTextExpired;
};

}  // namespace Project::UI
