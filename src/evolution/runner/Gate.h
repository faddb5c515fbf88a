#pragma once
// A gate: a coloured panel with a label such as "+5" over "Years". Initialize takes its
// parameter, colours the panel (the background renderer's colour) and writes the label
// "{symbol}{amount}\n{unit}" before it draws the amount. Amounts of 0 and below change
// nothing. Abstract: a game implements OnInteracted and OnCollidedWithGateCallback.
#include "evolution/runner/GateParameter.h"
#include "evolution/runner/InteractableObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/text/TextLabel.h"

namespace GameFramework::EvolutionRunner {

class Gate : public InteractableObject {
 public:
  void Initialize(GateParameter* parameter);
  GateParameter* Parameter() const override { return _gateParameter.get(); }

  Engine::Ref<Engine::MeshRenderer> _gateBackground;
  Engine::Ref<Engine::TextLabel> _gateText;
  Engine::Ref<GateParameter> _gateParameter;

  template <class D>
  static void Describe(D& d) {
    InteractableObject::Describe(d);
    d.Field("_gateBackground", &Gate::_gateBackground);
    d.Field("_gateText", &Gate::_gateText);
    d.Field("_gateParameter", &Gate::_gateParameter);
  }

 protected:
  virtual void OnCollidedWithGateCallback(Engine::Collider* collider) = 0;
  void OnCollidedCallback(Engine::Collider* collider) final { OnCollidedWithGateCallback(collider); }
};

}  // namespace GameFramework::EvolutionRunner
