#include "evolution/runner/EvolutionSkinChanger.h"

#include <utility>

#include "platform/log/Log.h"

namespace GameFramework::EvolutionRunner {

void EvolutionSkinChanger::Start() {
  if (_initializeOnStart) Initialize();
}

void EvolutionSkinChanger::OnDestroy() {
  // The manager outlives scenes: its notification must not keep a handler of a dead changer.
  Reset();
}

void EvolutionSkinChanger::Initialize() {
  if (_isInitialized) return;
  EvolutionManager* manager = EvolutionManager::Instance.get();
  if (!manager) {
    Engine::Log::Error("EvolutionSkinChanger on '" + gameObject()->name() +
                       "' found no EvolutionManager; its skins will not change");
    return;
  }
  // Exchange sort by year, as the skins have always been ordered (equal years in no set order).
  for (std::size_t i = 0; i + 1 < _evolutionSkin.size(); ++i)
    for (std::size_t j = i + 1; j < _evolutionSkin.size(); ++j)
      if (_evolutionSkin[j]._evolveYear < _evolutionSkin[i]._evolveYear) std::swap(_evolutionSkin[i], _evolutionSkin[j]);
  Engine::Ref<EvolutionSkinChanger> self(this);
  manager_ = manager;
  token_ = manager->OnYearValueChanged.Add([self](int year) {
    if (auto* s = self.get()) s->OnEvoluve(year);
  });
  _isInitialized = true;
}

void EvolutionSkinChanger::Reset() {
  if (!_isInitialized) return;
  if (EvolutionManager* manager = manager_.get()) manager->OnYearValueChanged.Remove(token_);
  manager_.reset();
  token_ = 0;
  _isInitialized = false;
}

void EvolutionSkinChanger::OnEvoluve(int year) {
  if (_evolutionSkin.empty()) return;
  std::size_t k = 0;
  for (std::size_t i = _evolutionSkin.size(); i-- > 0;)
    if (_evolutionSkin[i]._evolveYear <= year) {
      k = i;
      break;
    }
  for (std::size_t j = 0; j < _evolutionSkin.size(); ++j)
    if (Engine::GameObject* skin = _evolutionSkin[j].SkinParent()) skin->SetActive(j == k);
}

}  // namespace GameFramework::EvolutionRunner
