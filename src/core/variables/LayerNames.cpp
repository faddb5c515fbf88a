/*
 * Forwards layer renames and lookups to the current world's table, fetched anew on each call, so
 * the answers follow a change of world.
 */
#include "core/variables/LayerNames.h"

#include "platform/object/World.h"

namespace com::brenhal::core {

namespace {
const Engine::LayerTable& Table() {
  // Const and built on first use, so renames never reach it.
  static const Engine::LayerTable builtIn;
  const Engine::World* w = Engine::World::Current();
  return w ? w->layers() : builtIn;
}
}  // namespace

void LayerNames::SetNames(std::vector<std::string> names) {
  // Without a world the rename is dropped, not kept for a later one.
  if (Engine::World* w = Engine::World::Current()) w->layers().SetNames(names);
}

void LayerNames::ResetToDefault() {
  if (Engine::World* w = Engine::World::Current()) w->layers().ResetToDefault();
}

int LayerNames::NameToLayer(const std::string& name) { return Table().NameToLayer(name); }

std::string LayerNames::LayerToName(int layer) { return Table().LayerToName(layer); }

}  // namespace com::brenhal::core
