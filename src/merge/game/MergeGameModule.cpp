/*
 * Makes the merge board's asset and component types known to the type registry, each under a
 * string equal to its class name.
 */
#include "merge/game/MergeGameModule.h"

#include "merge/game/ActionMergeBoard.h"
#include "merge/game/ActionMergeItemAsset.h"
#include "merge/game/ActionMergeItemCategoryAsset.h"
#include "merge/game/TutorialModule.h"
#include "merge/game/UIBActionMergableItemButton.h"
#include "merge/game/UICMergeBoardMenu.h"
#include "merge/game/UIIMergableItemPreview.h"
#include "platform/content/TypeRegistry.h"

namespace Game::Scripts {

void RegisterMergeGameModule() {
  using Engine::TypeRegistry;
  TypeRegistry::RegisterAsset<ActionMergeItemAsset>("ActionMergeItemAsset");
  TypeRegistry::RegisterAsset<ActionMergeItemCategoryAsset>("ActionMergeItemCategoryAsset");
  TypeRegistry::RegisterComponent<ActionMergeBoard>("ActionMergeBoard");
  TypeRegistry::RegisterComponent<UIBActionMergableItemButton>("UIBActionMergableItemButton");
  TypeRegistry::RegisterComponent<UIIMergableItemPreview>("UIIMergableItemPreview");
  TypeRegistry::RegisterComponent<UICMergeBoardMenu>("UICMergeBoardMenu");
  // The tutorial canvas and the input tracker are registered from here too, so a caller of this
  // function need not call RegisterTutorialModule itself.
  RegisterTutorialModule();
}

}  // namespace Game::Scripts
