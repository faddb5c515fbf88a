/*
 * Shows a looping hand hint for the merge board's gestures. The canvas subscribes to the board
 * while enabled; a board created on a qualifying level sets _showTutorial and makes the canvas
 * visible, and OnCanvasEnabled starts the routine. Select and deselect events only change
 * _tutorial and the remembered slot, which the routine reads at the start of its next cycle, so a
 * hint in progress is not cut short. The end of the level clears _showTutorial, which the routine
 * tests between cycles.
 */
#include "merge/game/UICTutorialCanvas.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "flow/LevelDataManager.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tweens.h"

namespace Game::Scripts {

using GameFramework::Merge::MergableItem;
using GameFramework::Merge::MergeBoard;

namespace {
void StopIfPlaying(const Engine::Tween& tween) {
  if (tween.IsPlaying()) tween.Kill(false);
}
}  // namespace

void UICTutorialCanvas::OnEnable() {
  UIElement::OnEnable();
  // A second enable without a disable in between must not subscribe twice.
  if (_subscribedBoard) return;
  MergeBoard* board = _mergeBoardReference.get();
  if (!board) {
    Engine::Log::Error(name() + " : _mergeBoardReference is not assigned; the tutorial cannot follow the merge board");
    return;
  }
  _subscribedBoard = board;
  _createdToken = board->OnMergeBoardCreatedEvent.Add([this](int size) { OnMergeBoardCreated(size); });
  _selectedToken = board->OnMergableItemSelectedEvent.Add(
      [this](int index, MergableItem* slot) { OnMergableItemSelected(index, slot); });
  _deselectedToken = board->OnMergableItemDeselectedEvent.Add(
      [this](int index, MergableItem* slot) { OnMergableItemDeselected(index, slot); });
}

void UICTutorialCanvas::OnDisable() {
  UIElement::OnDisable();
  // The tokens belong to the board that was subscribed to, so they are removed from that one even
  // if _mergeBoardReference now points elsewhere.
  if (MergeBoard* board = _subscribedBoard.get()) {
    board->OnMergeBoardCreatedEvent.Remove(_createdToken);
    board->OnMergableItemSelectedEvent.Remove(_selectedToken);
    board->OnMergableItemDeselectedEvent.Remove(_deselectedToken);
  }
  _subscribedBoard.reset();
}

void UICTutorialCanvas::OnMergeBoardCreated(int sizeOfMergeBoard) {
  GameManager* gm = _gameManager.get();
  LevelDataManager* m = gm ? gm->LevelDataManagerReference() : nullptr;
  if (!m) return;
  // The index must be below the limit: with a limit of 3, index 2 shows the tutorial and index 3
  // does not.
  if (m->IsEnableTutorial() && m->GetIncrementalSceneIndex() < m->MaxNumberOfLevelToShow()) {
    _sizeOfMergeBoard = sizeOfMergeBoard;
    // Set before the canvas is shown, because OnCanvasEnabled starts no routine while this is
    // false.
    _showTutorial = true;
    SetCanvasVisibility(true);
  }
}

void UICTutorialCanvas::OnMergableItemSelected(int /*index*/, MergableItem* mergableItem) {
  if (_showTutorial) _tutorial = Tutorial::Place;
  _currentSelectedMergableItem = mergableItem;
}

void UICTutorialCanvas::OnMergableItemDeselected(int /*index*/, MergableItem* /*mergableItem*/) {
  if (_showTutorial) _tutorial = Tutorial::Merge;
}

void UICTutorialCanvas::OnCanvasEnabled() {
  if (_showTutorial && !_loop.IsRunning()) _loop = StartRoutine(ControllerForShowingTutorial());
}

void UICTutorialCanvas::OnLevelComplete() {
  UIElement::OnLevelComplete();
  _showTutorial = false;
}

void UICTutorialCanvas::OnLevelFailed() {
  UIElement::OnLevelFailed();
  _showTutorial = false;
}

// The values of i and j mean something only when this returns true. Slots holding A, nothing, B, A
// give i = 0 and j = 3.
bool UICTutorialCanvas::FindPairToMerge(int& i, int& j) const {
  const MergeBoard* board = _mergeBoardReference.get();
  if (!board) return false;
  const auto& slots = board->ListOfMergableItemButton();
  // A size changed after the creation must not read past the slots that exist.
  const int n = std::min(_sizeOfMergeBoard, static_cast<int>(slots.size()));
  for (i = 0; i < n; ++i) {
    const MergableItem* a = slots[static_cast<std::size_t>(i)].get();
    if (!a || a->IsEmpty()) continue;
    for (j = 0; j < n; ++j) {
      if (i == j) continue;
      const MergableItem* b = slots[static_cast<std::size_t>(j)].get();
      if (b && !b->IsEmpty() && a->MergableItemAssetReference->IsSameItem(b->MergableItemAssetReference.get()))
        return true;
    }
  }
  return false;
}

Engine::Routine UICTutorialCanvas::ControllerForShowingTutorial() {
  while (_showTutorial) {
    Engine::Vector3 source = Engine::Vector3::zero();
    Engine::Vector3 destination = Engine::Vector3::zero();
    float duration = 0;
    bool hint = false;
    switch (_tutorial) {
      case Tutorial::Place: {
        const MergableItem* held = _currentSelectedMergableItem.get();
        const Engine::RectTransform* area = _mergeItemPlacingArea.get();
        if (held && area) {
          duration = _transitionDurationForShowingPlacing;
          source = held->transform()->position();
          destination = area->position();
          hint = true;
        }
        break;
      }
      case Tutorial::Merge:
      case Tutorial::None: {
        int i = 0, j = 0;
        if (FindPairToMerge(i, j)) {
          // A found pair proves that the board and both slots exist, and nothing suspends between
          // the search and these reads, so they need no checks.
          const auto& slots = _mergeBoardReference->ListOfMergableItemButton();
          duration = _transitionDurationForShowingMerge;
          source = slots[static_cast<std::size_t>(i)]->transform()->position();
          destination = slots[static_cast<std::size_t>(j)]->transform()->position();
          hint = true;
        }
        break;
      }
    }
    if (!hint) {
      co_await Engine::Seconds{kDelayToLookAgain};
      continue;
    }
    Engine::RectTransform* hand = _handRectTransform.get();
    if (!hand) {
      Engine::Log::Error(name() + " : _handRectTransform is not assigned; the tutorial has no hand to show");
      co_return;
    }
    // The hand is moved and then shrunk to nothing before it grows, so each cycle starts from the
    // source point.
    hand->set_position(source);
    hand->set_localScale(Engine::Vector3::zero());
    StopIfPlaying(_tweenForAppearingHand);
    _tweenForAppearingHand = Engine::Tweens::Scale(hand, Engine::Vector3::one(), kDurationForHandAppear);
    co_await Engine::Seconds{kDurationForHandAppear};

    // The hand may have been destroyed during the wait, so it is looked up again rather than kept
    // from before.
    if (!_handRectTransform) co_return;
    StopIfPlaying(_tweenForTutorial);
    Engine::Ref<Engine::RectTransform> glided(_handRectTransform);
    // The glide is a straight line: at v = 0.5 the hand is halfway. Both ends were read at the
    // start of the cycle, so a slot that moves meanwhile is not followed.
    _tweenForTutorial = Engine::Tweens::To(0.0f, 1.0f, duration, [glided, source, destination](float v) {
                          if (Engine::RectTransform* h = glided.get())
                            h->set_position(source + (destination - source) * Engine::Mathf::Clamp01(v));
                        }).SetTarget(_handRectTransform->gameObject());
    co_await Engine::Seconds{duration};

    if (!_handRectTransform) co_return;
    StopIfPlaying(_tweenForDisappearingHand);
    _tweenForDisappearingHand =
        Engine::Tweens::Scale(_handRectTransform.get(), Engine::Vector3::zero(), kDurationForHandDisappear);
    // Counted from the start of the shrink, which takes 0.2 s, so the hand stays away for 1 s.
    // With a 0.5 s glide a cycle lasts 0.2 + 0.5 + 1.2 = 1.9 s.
    co_await Engine::Seconds{kDelayAfterHandDisappearStarts};
  }
}

}  // namespace Game::Scripts
