/*
 * Picks a layer name from the constant or the variable and looks its number up afresh on each
 * Value call, so a changed name counts at once.
 */
#include "core/LayerReference.h"

#include <utility>

#include "core/LayerNames.h"
#include "core/ReferenceWarnings.h"

namespace com::brenhal::core {

LayerReference::LayerReference(std::string layerName) : ConstantValue(std::move(layerName)) {}

std::string LayerReference::NameOfLayer() const {
  if (UseConstant) return ConstantValue;
  if (const LayerVariable* variable = Variable.get()) return variable->NameOfLayer();
  ReferenceWarnings::VariableNotAssigned("LayerReference");
  // An unassigned variable falls back to the constant.
  return ConstantValue;
}

int LayerReference::Value() const { return LayerNames::NameToLayer(NameOfLayer()); }

}  // namespace com::brenhal::core
