/*
 * Runs the level from layout to result. Start generates the objects and connects the manager,
 * areas, runner and path choice to this class, whose handlers then update the labels, hide unused
 * objects and end the run. Finish takes the last multiplier heard, and _isFinished lets it act
 * only once.
 */
#include "evolution/game/RunnerLevel.h"

#include <cmath>
#include <string>

#include "evolution/game/RunnerAge.h"
#include "evolution/path/ObjectPlacementOnPath.h"
#include "evolution/runner/EvolutionManager.h"
#include "platform/object/GameObject.h"
#include "platform/log/Log.h"

namespace Game::Scripts {

using GameFramework::EvolutionRunner::EvolutionManager;

void RunnerLevel::Start() {
  for (auto& generator : _generators)
    if (auto* g = generator.get()) g->Generate();
  EvolutionManager* manager = EvolutionManager::Instance.get();
  if (!manager) {
    Engine::Log::Error("RunnerLevel : the scene has no EvolutionManager; the run cannot count an age");
    return;
  }
  // Connected before ResetYear, so a change announced by the reset already reaches the age label.
  ageToken_ = manager->OnEvolutionValueChanged += [this](double seconds) { ShowAge(seconds); };
  manager->ResetYear();
  for (auto& area : _multiplierAreas) {
    auto* a = area.get();
    if (!a) continue;
    a->OnPassingMultiplier += [this](float multiplier) { _lastMultiplier = multiplier; };
    a->OnReachedMaxMultipliedValue += [this] { Finish("the age ran out"); };
  }
  if (auto* runner = _runner.get()) runner->OnRunEndEvent += [this] { Finish("the end of the path"); };
  if (auto* choice = _pathChoice.get()) {
    // Connected before Initialize, so a choice made during that call is not missed.
    choice->OnPathChoosed += [this](Engine::BezierPath* path) { OnPathChosen(path); };
    choice->Initialize();
  }
  Engine::Log::Info("Runner: the run starts at " + RunnerAge::Text(manager->EvolutionValue()));
}

void RunnerLevel::OnDestroy() {
  if (EvolutionManager* manager = EvolutionManager::Instance.get()) manager->OnEvolutionValueChanged.Remove(ageToken_);
}

void RunnerLevel::OnPathChosen(Engine::BezierPath* path) {
  Engine::Log::Info("Runner: path " + std::string(path ? path->gameObject()->name() : "none") + " chosen");
  // What stands along the other paths would be in the way where the paths run close.
  for (auto& generator : _generators) {
    auto* g = generator.get();
    if (!g) continue;
    const auto* placement = g->GetComponent<Module::Path::ObjectPlacementOnPath>();
    // Generators without a placement component stay visible, as do those on the chosen path. A
    // null path hides each placement that has a path.
    if (placement && placement->PathReference() != path) g->gameObject()->SetActive(false);
  }
}

void RunnerLevel::ShowAge(double seconds) {
  if (Engine::TextLabel* text = _ageText.get()) text->set_text("Age " + RunnerAge::Text(seconds));
}

void RunnerLevel::Finish(const char* why) {
  // Several areas and the runner can all report an end; the first one decides the result and the
  // reason printed.
  if (_isFinished) return;
  _isFinished = true;
  // Only whole multipliers count: 2.7 gives x2, and a run that passed none keeps the initial 1.
  _multiplierReached = static_cast<int>(std::floor(_lastMultiplier));
  const std::string shown = std::to_string(_multiplierReached);
  Engine::Log::Info(kResultPrefix + shown + " reached (" + why + ")");
  if (Engine::TextLabel* text = _resultText.get()) text->set_text("x" + shown);
  if (auto* runner = _runner.get()) runner->Reset();
}

}  // namespace Game::Scripts
