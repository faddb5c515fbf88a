#pragma once
// Plays a fighter's combat moves: each castable item (a merge-board item asset) maps to the
// animation that performs it, looked up by the asset's identity. ExecuteCombo starts that
// animation and passes its progression and end on, to the callbacks given with the call and
// to the events content binds. Lives on a fighter's combat object.
#include <functional>
#include <vector>

#include "combat/animation/AnimationComponent.h"
#include "flow/GameBehaviour.h"
#include "merge/MergableItemAsset.h"
#include "platform/content/CallList.h"

namespace Game::Scripts {

class AnimatedCombatController : public GameBehaviour {
 public:
  using MergableItemAsset = GameFramework::Merge::MergableItemAsset;
  using OnPassingDamageMultiplierCallback = std::function<void(float)>;
  using OnComboEndedCallback = std::function<void()>;

  // One castable item and the animation that performs it.
  struct CombatMove {
    Engine::Ref<MergableItemAsset> _mergableItem;
    Engine::Ref<AnimationComponent> _animationComponent;

    template <class D>
    static void Describe(D& d) {
      d.Field("_mergableItem", &CombatMove::_mergableItem);
      d.Field("_animationComponent", &CombatMove::_animationComponent);
    }
    MergableItemAsset* MergableItemAssetReference() const { return _mergableItem.get(); }
    AnimationComponent* AnimationComponentReference() const { return _animationComponent.get(); }
    // Identity, not equal contents: items of several levels may look alike.
    bool IsSameMergableItem(const MergableItemAsset* mergableItem) const;
  };

  Engine::CallList<float> OnPassingComboProgressionEvent;
  Engine::CallList<float> OnPassingDamageMultiplierEvent;
  Engine::CallList<> OnComboEndedEvent;
  std::vector<CombatMove> _listOfAnimatedCombatMove;
  OnPassingDamageMultiplierCallback OnPassingDamageMultiplier;
  OnComboEndedCallback OnComboEnded;

  template <class D>
  static void Describe(D& d) {
    d.Field("OnPassingComboProgressionEvent", &AnimatedCombatController::OnPassingComboProgressionEvent);
    d.Field("OnPassingDamageMultiplierEvent", &AnimatedCombatController::OnPassingDamageMultiplierEvent);
    d.Field("OnComboEndedEvent", &AnimatedCombatController::OnComboEndedEvent);
    d.Field("_listOfAnimatedCombatMove", &AnimatedCombatController::_listOfAnimatedCombatMove);
    d.Method("PassDamageMultiplier", &AnimatedCombatController::PassDamageMultiplier);
  }

  // A random entry's item (the list must not be empty).
  bool ExecuteCombo(OnPassingDamageMultiplierCallback onPassingDamageMultiplier = {},
                    OnComboEndedCallback onComboEnded = {});
  // False, changing nothing, when no entry holds this very asset; otherwise stores both
  // callbacks (replacing earlier ones), starts the entry's animation and returns true.
  bool ExecuteCombo(const MergableItemAsset* mergableItemAsset,
                    OnPassingDamageMultiplierCallback onPassingDamageMultiplier = {},
                    OnComboEndedCallback onComboEnded = {});
  // The animation of the first entry with this item, or null.
  AnimationComponent* GetAnimatedComponent(const MergableItemAsset* mergableItemAsset) const;
  // For content bindings on move animations: the stored callback, then the event.
  void PassDamageMultiplier(float value);

 private:
  void OnComboProgression(float value);
  void OnComboEndedHandler();
};

}  // namespace Game::Scripts
