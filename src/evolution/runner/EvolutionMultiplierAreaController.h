#pragma once
// The multiplier area at the end of a run: while the tracked character is inside a stretch of
// its path ([_multiplierStart, _multiplierEnd] as fractions of the length, measured at the
// path's closest point), the age falls by _evolutionDecreasingRate days per second and the
// multiplier passed every frame grows from 1 to _maxMultiplier. The area ends (Reset) as soon
// as less than one year is left above the starting year (OnReachedMaxMultipliedValue first)
// or when the character passes the stretch's end. Needs EvolutionManager::Instance at
// Initialize and _multiplierEnd > _multiplierStart. Main thread.
#include "evolution/shared/IInitializeAndResetState.h"
#include "platform/event/Event.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/path/BezierPath.h"

namespace GameFramework::EvolutionRunner {

class EvolutionManager;

class EvolutionMultiplierAreaController : public Engine::Behaviour, public Shared::IInitializeAndResetState {
 public:
  Engine::Event<> OnEnteredMultiplierArea;
  Engine::Event<> OnReachedMaxMultipliedValue;
  Engine::Event<float> OnPassingMultiplier;

  bool IsInitialized() const { return _isInitialized; }
  bool IsInsideMultiplierBlock() const { return _isInsideMultiplerBlock; }

  void Initialize() override;
  void Reset() override;
  void SetEvolutionPath(Engine::BezierPath* path);

  // The multiplier at a fraction of the path: clamp((f - start) / (end - start) x max, 1, max).
  float MultiplierAt(float fraction) const;

  Engine::Ref<Engine::Transform> _evolveObject;
  bool _isInitializedOnStart = false;
  Engine::Ref<Engine::BezierPath> _defaultPathReference;
  float _multiplierStart = 0.5f;
  float _multiplierEnd = 1.0f;
  int _maxMultiplier = 1;
  double _evolutionDecreasingRate = 0;

  template <class D>
  static void Describe(D& d) {
    d.Field("_evolveObject", &EvolutionMultiplierAreaController::_evolveObject);
    d.Field("_isInitializedOnStart", &EvolutionMultiplierAreaController::_isInitializedOnStart);
    d.Field("_defaultPathReference", &EvolutionMultiplierAreaController::_defaultPathReference);
    d.Field("_multiplierStart", &EvolutionMultiplierAreaController::_multiplierStart);
    d.Field("_multiplierEnd", &EvolutionMultiplierAreaController::_multiplierEnd);
    d.Field("_maxMultiplier", &EvolutionMultiplierAreaController::_maxMultiplier);
    d.Field("_evolutionDecreasingRate", &EvolutionMultiplierAreaController::_evolutionDecreasingRate);
    d.Method("Initialize", &EvolutionMultiplierAreaController::Initialize);
    d.Method("Reset", &EvolutionMultiplierAreaController::Reset);
  }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnPassingEvolutionYear(int year);

  bool _isInitialized = false;
  Engine::Ref<EvolutionManager> _evolutionManager;
  bool _isInsideMultiplerBlock = false;
  Engine::Ref<Engine::BezierPath> _pathReference;
  Engine::EventToken yearToken_ = 0;
};

}  // namespace GameFramework::EvolutionRunner
