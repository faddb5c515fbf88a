#pragma once
// The canvas that holds the action merge board: the place where the rest of the game finds
// the board, and the one that hides it (items kept) when the level is complete or failed.
// Lives with the level's scene.
#include "merge/game/ActionMergeBoard.h"
#include "ui/UIElement.h"

namespace Game::Scripts {

class UICMergeBoardMenu : public Project::UI::UIElement {
 public:
  ActionMergeBoard* ActionMergeBoardReference() const { return _mergeBoard.get(); }

  Engine::Ref<ActionMergeBoard> _mergeBoard;

  template <class D>
  static void Describe(D& d) {
    Project::UI::UIElement::Describe(d);
    d.Field("_mergeBoard", &UICMergeBoardMenu::_mergeBoard);
  }

 protected:
  void OnLevelComplete() override;
  void OnLevelFailed() override;
  void OnCanvasEnabled() override {}
  void OnCanvasDisabled() override {}
};

}  // namespace Game::Scripts
