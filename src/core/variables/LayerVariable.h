#pragma once
// A shared physics layer, held by name; its index comes from the engine's layer table.
// Loaded once and shared for the run; run-time writes are never saved. Main thread only.
#include <string>

#include "platform/content/DataAsset.h"

namespace com::brenhal::core {

class LayerVariable : public Engine::DataAsset {
 public:
  static constexpr const char* kDefaultAssetName = "Layer Variable";

  std::string _layerName;

  const std::string& NameOfLayer() const { return _layerName; }
  // The layer index of the name in the engine's layer table, -1 when no layer has it.
  int Value() const;
  void SetValue(const std::string& layerName);

  template <class D>
  static void Describe(D& d) {
    d.Field("_layerName", &LayerVariable::_layerName);
    d.Method("SetValue", &LayerVariable::SetValue);
  }
};

}  // namespace com::brenhal::core
