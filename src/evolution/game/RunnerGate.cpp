/*
 * Passing the gate runs the shared Pass step, then scales the panel's present color by 0.45 and
 * greys the label.
 */
#include "evolution/game/RunnerGate.h"

#include "platform/render/MeshRenderer.h"
#include "platform/text/TextLabel.h"

namespace Game::Scripts {

void RunnerGate::OnCollidedWithGateCallback(Engine::Collider*) {
  Pass();
  if (Engine::MeshRenderer* panel = _gateBackground.get()) panel->set_color(panel->color() * 0.45f);
  if (Engine::TextLabel* text = _gateText.get()) text->set_color({0.7f, 0.7f, 0.7f, 0.6f});
}

}  // namespace Game::Scripts
