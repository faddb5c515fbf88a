#pragma once
// The 32 layers of a world: each index has a name (empty when unused). Physics and ray
// casts select objects by layer masks built from these names. The content names them (the
// "layers" list of build.json); until then, and for indices it leaves out, the built-in
// names below hold. Owned by the World; main thread only.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace Engine {

class LayerTable {
 public:
  static constexpr int kCount = 32;

  LayerTable();
  // Back to the built-in names: "Default", "TransparentFX", "Ignore Raycast", "Water", "UI"
  // at 0..4, the rest unnamed.
  void ResetToDefault();
  // Names the layers in index order; indices past the list become unnamed. Entries past
  // the 32nd are ignored (the caller reports them).
  void SetNames(const std::vector<std::string>& names);
  // Index order, all 32 (unnamed ones empty).
  const std::array<std::string, kCount>& names() const { return names_; }

  // The index of the layer with this name, or -1 (the empty name never matches).
  int NameToLayer(const std::string& name) const;
  // The layer's name, or "" when the index is unnamed or out of range.
  const std::string& LayerToName(int layer) const;
  // The mask with the bit of every named layer set; unknown names add nothing.
  std::uint32_t GetMask(std::initializer_list<std::string> names) const;
  static constexpr std::uint32_t MaskOf(int layer) {
    return layer >= 0 && layer < kCount ? 1u << static_cast<unsigned>(layer) : 0u;
  }

 private:
  std::array<std::string, kCount> names_;
};

}  // namespace Engine
