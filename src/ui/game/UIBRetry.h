#pragma once
// The level-fail screen's button: a tap loads the current level's scene again, progression
// untouched; the reloaded level starts by itself shortly after the load.
#include "ui/UIButton.h"

namespace Game::Scripts {

class GameManager;

class UIBRetry : public Project::UI::UIButton {
 public:
  // Real time, so a slowed or paused game still starts the next level.
  static constexpr float kDelayBeforeLevelStart = 0.1f;

  // Loads the scene of the current level through gameManager, then raises its level started
  // kDelayBeforeLevelStart seconds of real time after the scene has loaded. Shared with the
  // next-level button, which advances the progression first.
  static void LoadCurrentLevelAndStartIt(GameManager* gameManager);

  template <class D>
  static void Describe(D&) {}

 protected:
  void OnButtonClick() override;
};

}  // namespace Game::Scripts
