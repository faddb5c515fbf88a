// comboforge: registers the modules and hands over to the engine's app.
#include "GameModuleList.h"
#include "bot/BalanceRun.h"
#include "bot/SceneBots.h"
#include "platform/app/App.h"

int main(int argc, char** argv) {
  Game::RegisterGameModules();
  Engine::AppHooks hooks;
  hooks.autoplay = &Game::Bot::MakeBotForScene;
  hooks.balance = &Game::Bot::BalanceRun::Run;
  return Engine::App::Run(argc, argv, hooks);
}
