#pragma once
// The table of physics layer names: a layer's index is its position in the list. The engine
// has no layer table of its own yet, so layer variables and references resolve names here.
// Starts as "Default", "TransparentFX", "Ignore Raycast", "Water", "UI" (indices 0..4); the
// game may replace the list at start-up, and the end of a run restores the default.
// Main thread only.
#include <string>
#include <vector>

namespace com::brenhal::core {

class LayerNames {
 public:
  static const std::vector<std::string>& Names();
  // Replaces the whole list.
  static void SetNames(std::vector<std::string> names);
  static void ResetToDefault();
  // The index of the layer with this name, or -1 when none has it (the empty name never
  // matches).
  static int NameToLayer(const std::string& name);
  // The name of the layer at this index, or "" when there is none.
  static std::string LayerToName(int layer);
};

}  // namespace com::brenhal::core
