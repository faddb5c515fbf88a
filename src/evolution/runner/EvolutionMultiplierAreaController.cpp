/*
 * Drains the age while the tracked object is inside a stretch of the path, and reports a
 * multiplier that follows its position. Initialize picks the path and subscribes to the manager's
 * year event; Update then lowers the age each frame, which synchronously calls back into
 * OnPassingEvolutionYear. That handler can end the area in the middle of Update. Reset drops the
 * subscription, and Initialize can start the area again.
 */
#include "evolution/runner/EvolutionMultiplierAreaController.h"

#include <algorithm>

#include "evolution/runner/EvolutionManager.h"
#include "evolution/runner/EvolutionRunnerConstant.h"
#include "platform/log/Log.h"
#include "platform/object/Transform.h"
#include "platform/path/BezierPath.h"
#include "platform/time/Time.h"

namespace GameFramework::EvolutionRunner {

void EvolutionMultiplierAreaController::Start() {
  if (_isInitializedOnStart) Initialize();
}

void EvolutionMultiplierAreaController::Initialize() {
  if (_isInitialized) return;
  // A path given through SetEvolutionPath before this point wins over the default.
  if (!_pathReference) _pathReference = _defaultPathReference;
  _evolutionManager = EvolutionManager::Instance;
  EvolutionManager* manager = _evolutionManager.get();
  if (!manager) {
    Engine::Log::Error("EvolutionMultiplierAreaController : no EvolutionManager; the multiplier area stays off");
    return;
  }
  yearToken_ = manager->OnYearValueChanged += [this](int year) { OnPassingEvolutionYear(year); };
  _isInsideMultiplerBlock = false;
  _isInitialized = true;
}

void EvolutionMultiplierAreaController::Reset() {
  // Makes repeated calls harmless, for example OnDestroy after the area has already ended.
  if (!_isInitialized) return;
  if (EvolutionManager* manager = _evolutionManager.get()) manager->OnYearValueChanged.Remove(yearToken_);
  yearToken_ = 0;
  _isInitialized = false;
}

void EvolutionMultiplierAreaController::OnDestroy() { Reset(); }

void EvolutionMultiplierAreaController::SetEvolutionPath(Engine::BezierPath* path) { _pathReference = path; }

float EvolutionMultiplierAreaController::MultiplierAt(float fraction) const {
  // With a stretch from 0.5 to 1 and a maximum of 10, fraction 0.75 gives q = 0.5 and a multiplier
  // of 5, while 0.55 gives q = 0.1 and a multiplier of 1.
  const float q = (fraction - _multiplierStart) / (_multiplierEnd - _multiplierStart);
  const float top = static_cast<float>(_maxMultiplier);
  // The inner max keeps the upper bound at 1 or more, since std::clamp requires ordered bounds.
  return std::clamp(q * top, 1.0f, std::max(1.0f, top));
}

void EvolutionMultiplierAreaController::Update() {
  if (!_isInitialized) return;
  Engine::BezierPath* path = _pathReference.get();
  Engine::Transform* evolving = _evolveObject.get();
  EvolutionManager* manager = _evolutionManager.get();
  // The negated test also rejects a NaN length, and zero must not reach the division below.
  if (!path || !evolving || !manager || !(path->length() > 0)) return;
  const float f = path->GetClosestDistanceAlongPath(evolving->position()) / path->length();
  if (f < _multiplierStart || f > _multiplierEnd) return;
  if (!_isInsideMultiplerBlock) {
    OnEnteredMultiplierArea();
    _isInsideMultiplerBlock = true;
  }
  // May end the area from inside (the year handler); this frame's multiplier still goes out.
  manager->Add(-_evolutionDecreasingRate * Engine::Time::deltaTime() * EvolutionRunnerConstant::SECONDS_PER_DAY);
  const float q = (f - _multiplierStart) / (_multiplierEnd - _multiplierStart);
  OnPassingMultiplier(MultiplierAt(f));
  if (q >= 1) Reset();
}

void EvolutionMultiplierAreaController::OnPassingEvolutionYear(int year) {
  EvolutionManager* manager = _evolutionManager.get();
  if (!manager) return;
  // Years arrive truncated: with a starting year of 10, an age of 10.9 is reported as 10 and ends
  // the area. Outside the stretch such a year is ignored.
  if (_isInsideMultiplerBlock && year <= manager->StartingYear()) {
    OnReachedMaxMultipliedValue();
    Reset();
  }
}

}  // namespace GameFramework::EvolutionRunner
