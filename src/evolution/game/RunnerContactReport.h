#pragma once
// The line a runner-scene interactable prints once a contact has changed the age: it listens
// on the object's trigger-event listener after the framework's own handler (so the age is
// the one after the change) and prints only for a contact its owner has marked.
//   "Runner: gate Add 5 Years, age after 12 years 4 months 3 days"
#include <string>

#include "evolution/runner/InteractableParameter.h"
#include "platform/event/Event.h"
#include "platform/object/Object.h"

namespace Engine {
class GameObject;
}

namespace Game::Scripts {

class RunnerContactReport {
 public:
  // kind: "gate", "collector" or "obstacle".
  void Subscribe(Engine::GameObject* object, const char* kind);
  void Unsubscribe();
  // The contact being handled now changes the age: report it after the change.
  void Mark(const GameFramework::EvolutionRunner::InteractableParameter* parameter, float amount);

  static std::string OperationName(GameFramework::EvolutionRunner::EvolutionRunnerEnum::ArithmeticOperation operation);

 private:
  void Report();

  const char* kind_ = "";
  bool pending_ = false;
  std::string what_;
  Engine::Ref<Engine::Object> listener_;
  Engine::EventToken token_ = 0;
};

}  // namespace Game::Scripts
