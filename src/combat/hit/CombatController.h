#pragma once
// The list-of-compilations variant of a fighter's combat: each castable item maps to an
// animation compilation (a combo of several animations) with damage markers along its
// progression; each marker reached reports its multiplier to the hit callback once per
// combo. Listens to the playing compilation from ExecuteCombo until it completes or is
// interrupted.
#include <functional>
#include <vector>

#include "combat/animation/AnimationCompilationComponent.h"
#include "flow/GameBehaviour.h"
#include "merge/MergableItemAsset.h"
#include "platform/content/CallList.h"
#include "platform/event/Event.h"

namespace Game::Scripts {

class CombatController : public GameBehaviour {
 public:
  using MergableItemAsset = GameFramework::Merge::MergableItemAsset;
  using OnPassingHitWithDamageMultiplierCallback = std::function<void(float)>;
  using OnComboEndedCallback = std::function<void()>;

  // A point of the combo's progression at which a hit lands.
  struct CombatHitMarker {
    float _hitMarker = 0.5f;  // in [0, 1]
    float _damageMultiplier = 1;
    bool _hasReachedHitMarker = false;
    Engine::CallList<float> OnReachedHitMarker;

    template <class D>
    static void Describe(D& d) {
      d.Field("_hitMarker", &CombatHitMarker::_hitMarker);
      d.Field("_damageMultiplier", &CombatHitMarker::_damageMultiplier);
      d.Field("OnReachedHitMarker", &CombatHitMarker::OnReachedHitMarker);
    }
    float HitMarker() const { return _hitMarker; }
    // 0 for multipliers at or below 0.
    float DamageMultiplier() const { return _damageMultiplier > 0 ? _damageMultiplier : 0; }
    // Marks the marker reached and raises OnReachedHitMarker the first time `value` is at
    // or past it; true then, false otherwise.
    bool HasInvokedEventOnHitMarker(float value);
    void ResetHitMarker() { _hasReachedHitMarker = false; }
  };

  struct CombatMove {
    Engine::Ref<MergableItemAsset> _comboAsset;
    Engine::Ref<AnimationCompilationComponent> _comboComponent;
    std::vector<CombatHitMarker> _combatHitMarker;

    template <class D>
    static void Describe(D& d) {
      d.Field("_comboAsset", &CombatMove::_comboAsset);
      d.Field("_comboComponent", &CombatMove::_comboComponent);
      d.Field("_combatHitMarker", &CombatMove::_combatHitMarker);
    }
    MergableItemAsset* ComboAsset() const { return _comboAsset.get(); }
    AnimationCompilationComponent* ComboComponent() const { return _comboComponent.get(); }
    std::vector<CombatHitMarker>& CombatHitMarkerReference() { return _combatHitMarker; }
    void ResetHitMarkers();
  };

  std::vector<CombatMove> _listOfCombatMove;
  // Points into _listOfCombatMove, which content fills once; null until a combo plays.
  CombatMove* _currentCombatMove = nullptr;
  OnPassingHitWithDamageMultiplierCallback _OnPassingHitWithDamageMultiplier;

  template <class D>
  static void Describe(D& d) {
    d.Field("_listOfCombatMove", &CombatController::_listOfCombatMove);
    d.Method("OnComboProgression", &CombatController::OnComboProgression);
    d.Method("OnAnimationProgression", &CombatController::OnAnimationProgression);
  }

  // A random entry's item (the list must not be empty).
  bool ExecuteCombo(OnPassingHitWithDamageMultiplierCallback onPassingHitWithDamageMultiplier,
                    OnComboEndedCallback onComboEnded);
  // False when no entry holds this very asset; otherwise plays its compilation.
  bool ExecuteCombo(const MergableItemAsset* mergableItemAsset,
                    OnPassingHitWithDamageMultiplierCallback onPassingHitWithDamageMultiplier,
                    OnComboEndedCallback onComboEnded);

  // The compilation's progression handlers, bindable in content too.
  // Whole-combo progression: every marker of the current entry, in array order.
  void OnComboProgression(float value);
  // One animation's progression: only the marker at that index.
  void OnAnimationProgression(int index, float value);

 protected:
  // A compilation outliving this controller must not call into it.
  void OnDestroy() override;

 private:
  void StopListeningToCompilation();
  void TestMarker(CombatHitMarker& marker, float value);

  Engine::Ref<AnimationCompilationComponent> listenedCompilation_;
  Engine::EventToken interruptedToken_{};
  Engine::EventToken progressionToken_{};
  Engine::EventToken completeToken_{};
};

}  // namespace Game::Scripts
