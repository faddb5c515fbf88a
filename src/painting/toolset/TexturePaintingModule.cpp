/*
 * Ties the toolset's asset and component types to the names under which the type registry knows
 * them, in one call.
 */
#include "painting/toolset/TexturePaintingModule.h"

#include "painting/toolset/BlendPainting.h"
#include "painting/toolset/CombinePainting.h"
#include "painting/toolset/PaintBrush.h"
#include "painting/toolset/PaintingController.h"
#include "painting/toolset/SpreadPainting.h"
#include "platform/content/TypeRegistry.h"

namespace com::brenhal::toolset::texture_painting {

void RegisterModule() {
  using Engine::TypeRegistry;
  // The assets go by short names, the component below by its namespaced one. A changed string no
  // longer matches a lookup by the old name.
  TypeRegistry::RegisterAsset<PaintBrush>("PaintBrush");
  TypeRegistry::RegisterAsset<BlendPainting>("BlendPainting");
  TypeRegistry::RegisterAsset<CombinePainting>("CombinePainting");
  TypeRegistry::RegisterAsset<SpreadPainting>("SpreadPainting");
  TypeRegistry::RegisterComponent<PaintingController>("com.brenhal.toolset.texture_painting.PaintingController");
}

}  // namespace com::brenhal::toolset::texture_painting
