#include "core/variables/LayerNames.h"

namespace com::brenhal::core {

namespace {
std::vector<std::string> DefaultNames() { return {"Default", "TransparentFX", "Ignore Raycast", "Water", "UI"}; }

std::vector<std::string>& Table() {
  static std::vector<std::string> names = DefaultNames();
  return names;
}
}  // namespace

const std::vector<std::string>& LayerNames::Names() { return Table(); }

void LayerNames::SetNames(std::vector<std::string> names) { Table() = std::move(names); }

void LayerNames::ResetToDefault() { Table() = DefaultNames(); }

int LayerNames::NameToLayer(const std::string& name) {
  if (name.empty()) return -1;
  const auto& names = Table();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

std::string LayerNames::LayerToName(int layer) {
  const auto& names = Table();
  if (layer < 0 || static_cast<std::size_t>(layer) >= names.size()) return {};
  return names[static_cast<std::size_t>(layer)];
}

}  // namespace com::brenhal::core
