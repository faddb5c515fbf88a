/*
 * Fills a gate from its parameter, using one truncated number for both the label and the stored
 * amount so that they agree.
 */
#include "evolution/runner/Gate.h"

#include <cmath>
#include <string>

#include "platform/render/MeshRenderer.h"
#include "platform/text/TextLabel.h"

namespace GameFramework::EvolutionRunner {

void Gate::Initialize(GateParameter* parameter) {
  _gateParameter = parameter;
  // A null parameter is still stored, but colour, label and amount stay as they were.
  if (!parameter) return;
  // The label shows the amount the gate will hold, so it is drawn first.
  const float drawn = std::trunc(parameter->Value());
  if (Engine::MeshRenderer* background = _gateBackground.get()) background->set_color(parameter->GateColor());
  if (Engine::TextLabel* text = _gateText.get()) {
    // Add with 5.8 in Years reads "+5" above "Years".
    text->set_text(std::string(EvolutionRunnerEnum::SymbolOf(parameter->ArithmeticOperation())) +
                   std::to_string(static_cast<long long>(drawn)) + "\n" +
                   EvolutionRunnerEnum::NameOf(parameter->EvolutionUnit()));
  }
  _interactableValue = drawn;
}

}  // namespace GameFramework::EvolutionRunner
