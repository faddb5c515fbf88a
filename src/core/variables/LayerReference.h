#pragma once
// A physics layer, named either by the constant typed in place or by a shared LayerVariable;
// a field type stored inside the component or asset that declares it. When UseConstant is
// false and no variable is assigned, a read warns and uses the constant. Layer indices come
// from the engine's layer table. Main thread only.
#include <string>

#include "core/variables/LayerVariable.h"
#include "platform/object/Object.h"

namespace com::brenhal::core {

class LayerReference {
 public:
  bool UseConstant = true;
  std::string ConstantValue;
  Engine::Ref<LayerVariable> Variable;

  LayerReference() = default;
  // Uses the layer name as its constant (UseConstant stays true).
  LayerReference(std::string layerName);
  LayerReference(const char* layerName) : LayerReference(std::string(layerName)) {}

  std::string NameOfLayer() const;
  // The index of the chosen layer name, -1 when no layer has it.
  int Value() const;
  operator int() const { return Value(); }

  template <class D>
  static void Describe(D& d) {
    d.Field("UseConstant", &LayerReference::UseConstant);
    d.Field("ConstantValue", &LayerReference::ConstantValue);
    d.Field("Variable", &LayerReference::Variable);
  }
};

}  // namespace com::brenhal::core
