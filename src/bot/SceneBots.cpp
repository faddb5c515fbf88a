/*
 * Maps the starting scene's name to a newly made input driver, which the caller owns. The names
 * are tested in turn and the first match returns; a scene that is unset or matches none ends at
 * the last line.
 */
#include "bot/SceneBots.h"

#include "bot/AutoplayBot.h"
#include "bot/ToolkitDemoBot.h"
#include "bot/MeshDeformBot.h"
#include "bot/PaintingBot.h"
#include "bot/RunnerBot.h"

namespace Game::Bot {

std::unique_ptr<Engine::InputDriver> MakeBotForScene(const Engine::AppSettings& settings) {
  const std::string scene = settings.scene.value_or("");
  // Demo scenes' bots go here, one `if (scene == "...")` each.
  if (scene == "ToolkitDemo") return std::make_unique<ToolkitDemoBot>(settings.seed);
  // The left side is a std::string, so this compares characters, not pointers, and is
  // case-sensitive.
  if (scene == MeshDeformBot::kScene) return std::make_unique<MeshDeformBot>(settings.seed);
  if (scene == PaintingBot::kScene) return std::make_unique<PaintingBot>(settings.seed);
  if (scene == "EvolutionRunner") return std::make_unique<RunnerBot>(settings.seed);
  return std::make_unique<AutoplayBot>(settings.seed, AutoplayOptions{settings.buyUpgrades});
}

}  // namespace Game::Bot
