/*
 * Keeps a fixed array of layer names and turns names into indices and bit masks by linear search,
 * so the lowest index wins on duplicates.
 */
#include "platform/object/LayerTable.h"

namespace Engine {

LayerTable::LayerTable() { ResetToDefault(); }

void LayerTable::ResetToDefault() { SetNames({"Default", "TransparentFX", "Ignore Raycast", "Water", "UI"}); }

void LayerTable::SetNames(const std::vector<std::string>& names) {
  for (std::size_t i = 0; i < names_.size(); ++i) names_[i] = i < names.size() ? names[i] : std::string();
}

int LayerTable::NameToLayer(const std::string& name) const {
  if (name.empty()) return -1;
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return -1;
}

const std::string& LayerTable::LayerToName(int layer) const {
  static const std::string none;
  return layer >= 0 && layer < kCount ? names_[static_cast<std::size_t>(layer)] : none;
}

std::uint32_t LayerTable::GetMask(std::initializer_list<std::string> names) const {
  std::uint32_t mask = 0;
  // An unknown name gives -1, which MaskOf turns into 0. With the default names, "Water" (3) and
  // "UI" (4) give 8 | 16 = 24.
  for (const std::string& n : names) mask |= MaskOf(NameToLayer(n));
  return mask;
}

}  // namespace Engine
