// comboforge: registers the modules and hands over to the engine's app.
#include "bot/AutoplayBot.h"
#include "bot/BalanceRun.h"
#include "camera/CameraModule.h"
#include "camera/game/CameraGameModule.h"
#include "core/CoreModule.h"
#include "flow/FlowModule.h"
#include "input/InputModule.h"
#include "combat/CombatModule.h"
#include "merge/MergeModule.h"
#include "merge/game/MergeGameModule.h"
#include "ui/game/UIGameModule.h"
#include "platform/app/App.h"

int main(int argc, char** argv) {
  com::brenhal::core::RegisterModule();
  Project::Input::RegisterInputModule();
  Game::Scripts::RegisterFlowModule();
  Project::Camera::RegisterModule();
  Game::Scripts::RegisterCameraGameModule();
  GameFramework::Merge::RegisterModule();
  Game::Scripts::RegisterMergeGameModule();
  Game::Scripts::RegisterUIGameModule();
  Game::Scripts::RegisterCombatModule();
  Engine::AppHooks hooks;
  hooks.autoplay = [](const Engine::AppSettings& s) -> std::unique_ptr<Engine::InputDriver> {
    return std::make_unique<Game::Bot::AutoplayBot>(s.seed, Game::Bot::AutoplayOptions{s.buyUpgrades});
  };
  hooks.balance = &Game::Bot::BalanceRun::Run;
  return Engine::App::Run(argc, argv, hooks);
}
