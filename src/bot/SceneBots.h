#pragma once
// Picks the --autoplay player for the scene a run starts in: the demo scenes each have a bot
// of their own; every other start (the boot scene, a level) gets the fighting game's bot.
#include <memory>

#include "platform/app/CommandLine.h"
#include "platform/app/InputDriver.h"

namespace Game::Bot {

std::unique_ptr<Engine::InputDriver> MakeBotForScene(const Engine::AppSettings& settings);

}  // namespace Game::Bot
