/*
 * Plays the combo mapped to an item and turns its progression into hits. ExecuteCombo subscribes
 * to the combo's compilation component, whose progression values are tested against the current
 * move's hit markers; a marker reached raises its own event, then the stored callback with its
 * damage multiplier. The subscriptions are dropped when the combo completes, is interrupted or is
 * replaced, and when this component is destroyed.
 */
#include "combat/hit/CombatController.h"

#include "platform/context/Assert.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

namespace Game::Scripts {

bool CombatController::CombatHitMarker::HasInvokedEventOnHitMarker(float value) {
  // True once per combo: with a marker at 0.4, the values 0.3, 0.45 and 0.6 give false, true,
  // false.
  if (_hasReachedHitMarker || value < _hitMarker) return false;
  _hasReachedHitMarker = true;
  OnReachedHitMarker.Invoke(_damageMultiplier);
  return true;
}

void CombatController::CombatMove::ResetHitMarkers() {
  for (CombatHitMarker& marker : _combatHitMarker) marker.ResetHitMarker();
}

bool CombatController::ExecuteCombo(OnPassingHitWithDamageMultiplierCallback onPassingHitWithDamageMultiplier,
                                    OnComboEndedCallback onComboEnded) {
  ENGINE_ASSERT(!_listOfCombatMove.empty(), "CombatController: a random combo needs at least one move");
  const int index = Engine::Random::Range(0, static_cast<int>(_listOfCombatMove.size()));
  return ExecuteCombo(_listOfCombatMove[static_cast<std::size_t>(index)]._comboAsset.get(),
                      std::move(onPassingHitWithDamageMultiplier), std::move(onComboEnded));
}

bool CombatController::ExecuteCombo(const MergableItemAsset* mergableItemAsset,
                                    OnPassingHitWithDamageMultiplierCallback onPassingHitWithDamageMultiplier,
                                    OnComboEndedCallback onComboEnded) {
  for (CombatMove& move : _listOfCombatMove) {
    if (move._comboAsset.get() != mergableItemAsset) continue;
    AnimationCompilationComponent* compilation = move.ComboComponent();
    // Checked before any state changes, so a combo already playing keeps its listeners and
    // callback.
    if (!compilation) {
      Engine::Log::Error(gameObject()->name() + " : CombatController has no combo for " +
                         (mergableItemAsset ? mergableItemAsset->Name() : std::string("no item")));
      return false;
    }
    // A combo started over one still playing: only the new one's markers count.
    StopListeningToCompilation();
    // Points into _listOfCombatMove, so the list must not be resized while this move is current.
    _currentCombatMove = &move;
    // Marks left from the move's previous play would suppress its hits.
    move.ResetHitMarkers();
    _OnPassingHitWithDamageMultiplier = std::move(onPassingHitWithDamageMultiplier);
    listenedCompilation_ = compilation;
    interruptedToken_ =
        compilation->OnAnimationCompilationInterruptedEvent.AddListener([this] { StopListeningToCompilation(); });
    progressionToken_ = compilation->OnPassingInterpolatedValueForAnimationCompilationCompletionEvent.AddListener(
        [this](float value) { OnComboProgression(value); });
    completeToken_ =
        compilation->OnAnimationCompilationCompleteEvent.AddListener([this] { StopListeningToCompilation(); });
    // Played last, so the listeners are in place for whatever it raises. The end callback goes
    // straight to the compilation and isn't stored here.
    compilation->Play(std::move(onComboEnded));
    return true;
  }
  return false;
}

void CombatController::OnComboProgression(float value) {
  if (!_currentCombatMove) return;
  // One value can pass several markers: a jump from 0.2 to 0.9 fires those at 0.3 and 0.7 in array
  // order, not sorted by position.
  for (CombatHitMarker& marker : _currentCombatMove->_combatHitMarker) TestMarker(marker, value);
}

void CombatController::OnAnimationProgression(int index, float value) {
  // Tests a single marker by its index; an index outside the current move's list is ignored.
  if (!_currentCombatMove || index < 0 || index >= static_cast<int>(_currentCombatMove->_combatHitMarker.size()))
    return;
  TestMarker(_currentCombatMove->_combatHitMarker[static_cast<std::size_t>(index)], value);
}

void CombatController::TestMarker(CombatHitMarker& marker, float value) {
  if (!marker.HasInvokedEventOnHitMarker(value)) return;
  // A copy, since the hit callback may start another combo and replace the stored one.
  OnPassingHitWithDamageMultiplierCallback hit = _OnPassingHitWithDamageMultiplier;
  if (hit) hit(marker.DamageMultiplier());
}

// The listeners capture this, so they must not remain on a compilation that outlives the
// component.
void CombatController::OnDestroy() { StopListeningToCompilation(); }

void CombatController::StopListeningToCompilation() {
  AnimationCompilationComponent* compilation = listenedCompilation_.get();
  // Cleared first, which makes a repeated call do nothing.
  listenedCompilation_.reset();
  if (!compilation) return;
  compilation->OnAnimationCompilationInterruptedEvent.RemoveListener(interruptedToken_);
  compilation->OnPassingInterpolatedValueForAnimationCompilationCompletionEvent.RemoveListener(progressionToken_);
  compilation->OnAnimationCompilationCompleteEvent.RemoveListener(completeToken_);
}

}  // namespace Game::Scripts
