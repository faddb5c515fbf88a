/*
 * Looks up a move by its item and plays that move's animation, relaying progression and end to the
 * events and the stored callback. Damage multipliers take a separate path: they come in through
 * PassDamageMultiplier, not from the progression. One pair of callbacks is stored per controller,
 * so the latest combo's callbacks receive everything.
 */
#include "combat/hit/AnimatedCombatController.h"

#include "platform/context/Assert.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

namespace Game::Scripts {

bool AnimatedCombatController::CombatMove::IsSameMergableItem(const MergableItemAsset* mergableItem) const {
  return _mergableItem.get() == mergableItem;
}

bool AnimatedCombatController::ExecuteCombo(OnPassingDamageMultiplierCallback onPassingDamageMultiplier,
                                            OnComboEndedCallback onComboEnded) {
  ENGINE_ASSERT(!_listOfAnimatedCombatMove.empty(), "AnimatedCombatController: a random combo needs at least one move");
  // The upper bound is exclusive: three moves give 0, 1 or 2.
  const int index = Engine::Random::Range(0, static_cast<int>(_listOfAnimatedCombatMove.size()));
  // Only the item is passed on, so when two entries share an item, the first one plays whichever
  // was drawn.
  return ExecuteCombo(_listOfAnimatedCombatMove[static_cast<std::size_t>(index)]._mergableItem.get(),
                      std::move(onPassingDamageMultiplier), std::move(onComboEnded));
}

bool AnimatedCombatController::ExecuteCombo(const MergableItemAsset* mergableItemAsset,
                                            OnPassingDamageMultiplierCallback onPassingDamageMultiplier,
                                            OnComboEndedCallback onComboEnded) {
  // The first entry with the item decides; a later duplicate isn't tried, even when the first has
  // no animation.
  for (const CombatMove& move : _listOfAnimatedCombatMove) {
    if (!move.IsSameMergableItem(mergableItemAsset)) continue;
    AnimationComponent* animation = move.AnimationComponentReference();
    if (!animation) {
      // Nothing would ever end this combo: the caller hears it was not played instead.
      Engine::Log::Error(gameObject()->name() + " : AnimatedCombatController has no animation for " +
                         (mergableItemAsset ? mergableItemAsset->Name() : std::string("no item")));
      return false;
    }
    // Stored before the start, because an animation without delay makes its first step within
    // StartAnimation.
    OnPassingDamageMultiplier = std::move(onPassingDamageMultiplier);
    OnComboEnded = std::move(onComboEnded);
    // The run lives on the animation's object and may outlast this controller, so the callbacks
    // hold a reference they can test instead of a bare this.
    Engine::Ref<AnimatedCombatController> self(this);
    animation->StartAnimation(
        [self](float value) {
          if (AnimatedCombatController* controller = self.get()) controller->OnComboProgression(value);
        },
        [self] {
          if (AnimatedCombatController* controller = self.get()) controller->OnComboEndedHandler();
        });
    return true;
  }
  return false;
}

AnimationComponent* AnimatedCombatController::GetAnimatedComponent(const MergableItemAsset* mergableItemAsset) const {
  for (const CombatMove& move : _listOfAnimatedCombatMove)
    if (move.IsSameMergableItem(mergableItemAsset)) return move.AnimationComponentReference();
  return nullptr;
}

void AnimatedCombatController::PassDamageMultiplier(float value) {
  // Called through a copy, as the callback may start a combo and replace the stored one.
  OnPassingDamageMultiplierCallback passing = OnPassingDamageMultiplier;
  if (passing) passing(value);
  OnPassingDamageMultiplierEvent.Invoke(value);
}

void AnimatedCombatController::OnComboProgression(float value) { OnPassingComboProgressionEvent.Invoke(value); }

void AnimatedCombatController::OnComboEndedHandler() {
  // Copied: the callback may start the next combo, which replaces the stored one.
  OnComboEndedCallback ended = OnComboEnded;
  if (ended) ended();
  // Raised after the callback, so when that starts the next combo, this event still reports the
  // one that ended.
  OnComboEndedEvent.Invoke();
}

}  // namespace Game::Scripts
