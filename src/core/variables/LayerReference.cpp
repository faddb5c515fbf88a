/*
 * Picks a layer name from the constant or the variable, then turns that name into an index on
 * every read, so a renamed layer table changes the result without touching the reference.
 */
#include "core/variables/LayerReference.h"

#include <utility>

#include "core/variables/LayerNames.h"
#include "core/variables/ReferenceWarnings.h"

namespace com::brenhal::core {

LayerReference::LayerReference(std::string layerName) : ConstantValue(std::move(layerName)) {}

std::string LayerReference::NameOfLayer() const {
  if (UseConstant) return ConstantValue;
  if (const LayerVariable* variable = Variable.get()) return variable->NameOfLayer();
  ReferenceWarnings::VariableNotAssigned("LayerReference");
  return ConstantValue;
}

// A default-made reference has an empty constant and so gives -1.
int LayerReference::Value() const { return LayerNames::NameToLayer(NameOfLayer()); }

}  // namespace com::brenhal::core
