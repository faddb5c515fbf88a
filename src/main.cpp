// comboforge: registers the modules and hands over to the engine's app.
#include "GameModuleList.h"
#include "bot/AutoplayBot.h"
#include "bot/BalanceRun.h"
#include "platform/app/App.h"

int main(int argc, char** argv) {
  Game::RegisterGameModules();
  Engine::AppHooks hooks;
  hooks.autoplay = [](const Engine::AppSettings& s) -> std::unique_ptr<Engine::InputDriver> {
    return std::make_unique<Game::Bot::AutoplayBot>(s.seed, Game::Bot::AutoplayOptions{s.buyUpgrades});
  };
  hooks.balance = &Game::Bot::BalanceRun::Run;
  return Engine::App::Run(argc, argv, hooks);
}
