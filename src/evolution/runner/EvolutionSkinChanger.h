#pragma once
// Changes the runner character's look with its age: of the skins under the character, each
// with the year from which it applies, the one of the highest year not above the manager's
// whole-year count is shown and all others hidden, at every year notification while
// initialised (repeated years too). Initialize sorts the skins by year and subscribes; the
// current skin is applied at the next notification, not here. Reset unsubscribes and leaves
// the skins as they are. Needs EvolutionManager::Instance when initialised.
#include <vector>

#include "evolution/runner/EvolutionManager.h"
#include "platform/event/Event.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Object.h"

namespace GameFramework::EvolutionRunner {

class EvolutionSkinChanger : public Engine::Behaviour {
 public:
  struct EvolutionSkin {
    Engine::Ref<Engine::GameObject> _skinParent;
    int _evolveYear = 0;

    Engine::GameObject* SkinParent() const { return _skinParent.get(); }
    int EvolveYear() const { return _evolveYear; }

    template <class D>
    static void Describe(D& d) {
      d.Field("_skinParent", &EvolutionSkin::_skinParent);
      d.Field("_evolveYear", &EvolutionSkin::_evolveYear);
    }
  };

  void Initialize();
  void Reset();
  bool IsInitialized() const { return _isInitialized; }
  const std::vector<EvolutionSkin>& Skins() const { return _evolutionSkin; }

  template <class D>
  static void Describe(D& d) {
    d.Field("_initializeOnStart", &EvolutionSkinChanger::_initializeOnStart);
    d.Field("_evolutionSkin", &EvolutionSkinChanger::_evolutionSkin);
    d.Method("Initialize", &EvolutionSkinChanger::Initialize);
    d.Method("Reset", &EvolutionSkinChanger::Reset);
  }

  bool _initializeOnStart = false;
  std::vector<EvolutionSkin> _evolutionSkin;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnEvoluve(int year);

  bool _isInitialized = false;
  Engine::Ref<EvolutionManager> manager_;
  Engine::EventToken token_ = 0;
};

}  // namespace GameFramework::EvolutionRunner
