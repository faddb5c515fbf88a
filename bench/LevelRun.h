#pragma once
// The first level of the real game in a benchmark: the game's modules registered, booted on a
// scratch data folder (removed afterwards), stepped until the level plays, then the stand-in
// that would end it removed so the level goes on, and stepped until the board is full.
// `playing` and `full` say how far it got.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "combat/CombatModule.h"
#include "core/CoreModule.h"
#include "flow/FlowModule.h"
#include "flow/GameManager.h"
#include "input/InputModule.h"
#include "merge/MergeBoard.h"
#include "merge/MergeModule.h"
#include "merge/game/MergeGameModule.h"
#include "platform/app/Runtime.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Graphic.h"
#include "ui/game/UIGameModule.h"

namespace Bench {

struct LevelRun {
  // `name` names the scratch folder; `settings` gives the backends (the rest is filled in).
  explicit LevelRun(const std::string& name, Engine::RuntimeSettings settings = {}) {
    Engine::Log::SetConsole(false);
    com::brenhal::core::RegisterModule();
    Project::Input::RegisterInputModule();
    Game::Scripts::RegisterFlowModule();
    GameFramework::Merge::RegisterModule();
    Game::Scripts::RegisterMergeGameModule();
    Game::Scripts::RegisterUIGameModule();
    Game::Scripts::RegisterCombatModule();
    data = std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    settings.assets = COMBOFORGE_ASSETS_DIR;
    settings.dataDir = data;
    settings.logToFile = false;
    runtime = std::make_unique<Engine::Runtime>(settings);
    if (!runtime->Boot()) return;
    // Until the level plays; then the stand-in that would end it leaves, so the level goes on.
    for (int i = 0; i < 2000 && !playing; ++i) {
      runtime->Step();
      auto* gm = Game::Scripts::GameManager::Instance.get();
      playing = gm && gm->IsPlayingTheLevel();
    }
    if (Engine::GameObject* director = Engine::GameObject::Find("LevelDirector"))
      Engine::GameObject::DestroyImmediate(director);
    // Until every slot holds a usable item.
    for (int i = 0; i < 3000 && !BoardFull(); ++i) runtime->Step();
    runtime->Step(60);
    full = playing && BoardFull();
  }
  ~LevelRun() {
    runtime.reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  static bool BoardFull() {
    auto* board = GameFramework::Merge::MergeBoard::Instance();
    if (!board || !board->IsMergeBoardCreated() || board->ListOfMergableItemButton().empty()) return false;
    for (const auto& slot : board->ListOfMergableItemButton()) {
      auto* s = slot.get();
      if (!s || s->IsEmpty()) return false;
      auto* g = s->GetComponent<Engine::UI::Graphic>();
      if (!g || !g->raycastTarget()) return false;
    }
    return true;
  }

  std::filesystem::path data;
  std::unique_ptr<Engine::Runtime> runtime;
  bool playing = false;
  bool full = false;
};

}  // namespace Bench
