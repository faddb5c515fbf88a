#pragma once
// Constants of the merge-board framework.

namespace GameFramework::Merge {

struct MergeConstant {
  // Root of the asset-creation menu entries for the framework's asset types.
  static constexpr const char* SCRIPTABLE_OBJECT_MENU_PATH = "GameFramework/Merge/";
};

}  // namespace GameFramework::Merge
