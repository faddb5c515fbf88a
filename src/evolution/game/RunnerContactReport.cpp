/*
 * Prints one log line for a contact in two steps. Mark stores the text of the change and sets
 * pending_, then Report, called by the trigger-enter event, consumes the flag and adds the age
 * read at that moment. Subscribe and Unsubscribe bracket both.
 */
#include "evolution/game/RunnerContactReport.h"

#include "evolution/collision/OnTriggerEventListener.h"
#include "evolution/game/RunnerAge.h"
#include "evolution/runner/EvolutionManager.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace Game::Scripts {

using GameFramework::EvolutionRunner::EvolutionManager;
using GameFramework::EvolutionRunner::EvolutionRunnerEnum;
using Module::CollisionDetection::OnTriggerEventListener;

void RunnerContactReport::Subscribe(Engine::GameObject* object, const char* kind) {
  kind_ = kind;
  auto* listener = object ? object->GetComponent<OnTriggerEventListener>() : nullptr;
  if (!listener) return;
  listener_ = listener;
  // The handler captures this, and token_ holds a single subscription, so Unsubscribe has to run
  // before a second Subscribe or the end of this object.
  token_ = listener->OnTriggerEnterEvent += [this](Engine::Collider*) { Report(); };
}

void RunnerContactReport::Unsubscribe() {
  if (auto* listener = dynamic_cast<OnTriggerEventListener*>(listener_.get())) listener->OnTriggerEnterEvent.Remove(token_);
  listener_.reset();
  token_ = 0;
  // Drops a mark still waiting, so it can't be printed by the first contact after the next
  // Subscribe.
  pending_ = false;
}

std::string RunnerContactReport::OperationName(EvolutionRunnerEnum::ArithmeticOperation operation) {
  switch (operation) {
    case EvolutionRunnerEnum::ArithmeticOperation::Add: return "Add";
    case EvolutionRunnerEnum::ArithmeticOperation::Substract: return "Substract";
    case EvolutionRunnerEnum::ArithmeticOperation::Multiply: return "Multiply";
    case EvolutionRunnerEnum::ArithmeticOperation::Divide: return "Divide";
  }
  return "?";
}

void RunnerContactReport::Mark(const GameFramework::EvolutionRunner::InteractableParameter* parameter, float amount) {
  if (!parameter) return;
  pending_ = true;
  // The cast drops the fraction, so an amount of 2.5 is printed as 2.
  what_ = OperationName(parameter->ArithmeticOperation()) + " " + std::to_string(static_cast<long long>(amount)) + " " +
          EvolutionRunnerEnum::NameOf(parameter->EvolutionUnit());
}

void RunnerContactReport::Report() {
  // Contacts nobody marked, such as repeats, end here without a line.
  if (!pending_) return;
  pending_ = false;
  const EvolutionManager* manager = EvolutionManager::Instance.get();
  const std::string age = manager ? RunnerAge::Text(manager->EvolutionValue()) : "unknown";
  Engine::Log::Info(std::string("Runner: ") + kind_ + " " + what_ + ", age after " + age);
}

}  // namespace Game::Scripts
