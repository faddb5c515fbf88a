/*
 * Keeps the layer's name and looks up its index on each read, so no stored index can go stale
 * after a rename.
 */
#include "core/variables/LayerVariable.h"

#include "core/variables/LayerNames.h"

namespace com::brenhal::core {

int LayerVariable::Value() const { return LayerNames::NameToLayer(_layerName); }
void LayerVariable::SetValue(const std::string& layerName) { _layerName = layerName; }

}  // namespace com::brenhal::core
