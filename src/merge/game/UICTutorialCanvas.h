#pragma once
// The tutorial canvas of the first levels: an animated hand that teaches the board's two
// gestures. It watches the merge board; once the board of a level that qualifies (the
// tutorial is enabled and the level number is below the limit) has been created it shows
// itself and loops: the hand grows on a source point, glides to a destination point,
// shrinks and pauses. After a release the hint is a merge between the first two equal items
// on the board; while a slot is held it is the way from that slot to the cast area. Before
// the first press of the level the hint is chosen as after a release: the merge of an equal
// pair when there is one, otherwise the loop waits 1 s and looks again, so the hand never
// shows at a point that means nothing. Level complete or failed ends the loop once the
// cycle in progress has finished. All waits and animations run on game time. Main thread.
#include "merge/MergableItem.h"
#include "merge/MergeBoard.h"
#include "platform/math/Vector.h"
#include "platform/object/RectTransform.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"
#include "ui/UIElement.h"

namespace Game::Scripts {

class UICTutorialCanvas : public Project::UI::UIElement {
 public:
  enum class Tutorial { Merge = 0, Place = 1, None = 2 };

  // The pause between two looks when there is nothing to show, in seconds.
  static constexpr float kDelayToLookAgain = 1.0f;
  // The hand's grow and shrink, and the pause from the start of its shrink to the next cycle.
  static constexpr float kDurationForHandAppear = 0.2f;
  static constexpr float kDurationForHandDisappear = 0.2f;
  static constexpr float kDelayAfterHandDisappearStarts = 1.2f;

  void OnMergeBoardCreated(int sizeOfMergeBoard);
  void OnMergableItemSelected(int index, GameFramework::Merge::MergableItem* mergableItem);
  void OnMergableItemDeselected(int index, GameFramework::Merge::MergableItem* mergableItem);

  bool ShowTutorial() const { return _showTutorial; }
  Tutorial CurrentTutorial() const { return _tutorial; }
  int SizeOfMergeBoard() const { return _sizeOfMergeBoard; }

  Engine::Ref<Engine::RectTransform> _mergeItemPlacingArea;
  Engine::Ref<GameFramework::Merge::MergeBoard> _mergeBoardReference;
  Engine::Ref<Engine::RectTransform> _handRectTransform;
  float _transitionDurationForShowingMerge = 0.5f;
  float _transitionDurationForShowingPlacing = 0.5f;

  template <class D>
  static void Describe(D& d) {
    UIElement::Describe(d);
    d.Field("_mergeItemPlacingArea", &UICTutorialCanvas::_mergeItemPlacingArea);
    d.Field("_mergeBoardReference", &UICTutorialCanvas::_mergeBoardReference);
    d.Field("_handRectTransform", &UICTutorialCanvas::_handRectTransform);
    d.Field("_transitionDurationForShowingMerge", &UICTutorialCanvas::_transitionDurationForShowingMerge);
    d.Field("_transitionDurationForShowingPlacing", &UICTutorialCanvas::_transitionDurationForShowingPlacing);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnCanvasEnabled() override;
  void OnCanvasDisabled() override {}
  void OnLevelComplete() override;
  void OnLevelFailed() override;

 private:
  Engine::Routine ControllerForShowingTutorial();
  // The first pair (i, j), i < j, of filled slots holding the same item; false when none.
  bool FindPairToMerge(int& i, int& j) const;

  bool _showTutorial = false;
  int _sizeOfMergeBoard = 0;
  Tutorial _tutorial = Tutorial::None;
  Engine::Ref<GameFramework::Merge::MergableItem> _currentSelectedMergableItem;
  Engine::Tween _tweenForAppearingHand;
  Engine::Tween _tweenForDisappearingHand;
  Engine::Tween _tweenForTutorial;

  // A second board creation in the same level must not start a second loop on the one hand.
  Engine::RoutineHandle _loop;
  Engine::Ref<GameFramework::Merge::MergeBoard> _subscribedBoard;
  Engine::EventToken _createdToken = 0;
  Engine::EventToken _selectedToken = 0;
  Engine::EventToken _deselectedToken = 0;
};

}  // namespace Game::Scripts
