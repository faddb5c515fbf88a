#pragma once
// The toolkit's view of the engine's layer table (Engine::LayerTable, owned by the current
// world, named by the content's build.json): layer variables and references resolve their
// names here. Without a world the built-in names answer. Main thread only.
#include <string>
#include <vector>

namespace com::brenhal::core {

class LayerNames {
 public:
  // Renames the current world's layers, in index order.
  static void SetNames(std::vector<std::string> names);
  static void ResetToDefault();
  // The index of the layer with this name, or -1 when none has it (the empty name never
  // matches).
  static int NameToLayer(const std::string& name);
  // The name of the layer at this index, or "" when there is none.
  static std::string LayerToName(int layer);
};

}  // namespace com::brenhal::core
