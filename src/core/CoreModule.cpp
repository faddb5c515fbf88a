/*
 * Makes the toolkit known to the platform without running any of it. Types go to the type
 * registry, the two singletons are left to start-up hooks that create them later, and clearing of
 * static state is left to a shutdown hook. A new component, asset type or piece of static state in
 * the toolkit needs its own entry in the matching group here.
 */
#include "core/CoreModule.h"

#include "core/binarydata/BinaryFormatedData.h"
#include "core/binarydata/SaveLoadOperation.h"
#include "core/account/AccountManager.h"
#include "core/account/AccountManagerSettings.h"
#include "core/animator/TransformAnimatorAsset.h"
#include "core/pool/Pool.h"
#include "core/scheduling/BatchedUpdate.h"
#include "core/scheduling/BatchedUpdateConstant.h"
#include "core/variables/BoolVariable.h"
#include "core/scheduling/CentralDelay.h"
#include "core/variables/FloatVariable.h"
#include "core/variables/IntVariables.h"
#include "core/variables/LayerNames.h"
#include "core/variables/LayerVariable.h"
#include "core/variables/RangeVariable.h"
#include "core/saveddata/SavedDataKeyLists.h"
#include "core/scenes/SceneTransitionController.h"
#include "core/variables/SceneVariable.h"
#include "core/variables/StringVariable.h"
#include "core/variables/TagVariable.h"
#include "platform/app/StartupHooks.h"
#include "platform/content/TypeRegistry.h"

namespace com::brenhal::core {

void RegisterModule() {
  using Engine::TypeRegistry;
  // Content refers to types by these strings, so renaming a class must leave its string unchanged;
  // note the plural in "IntVariables".
  TypeRegistry::RegisterComponent<AccountManager>("AccountManager");
  TypeRegistry::RegisterAsset<AccountManagerSettings>("AccountManagerSettings");
  TypeRegistry::RegisterComponent<BatchedUpdate>("BatchedUpdate");
  TypeRegistry::RegisterComponent<CentralDelay>("CentralDelay");
  TypeRegistry::RegisterComponent<SaveLoadOperation>("SaveLoadOperation");
  TypeRegistry::RegisterAsset<BoolVariable>("BoolVariable");
  TypeRegistry::RegisterAsset<FloatVariable>("FloatVariable");
  TypeRegistry::RegisterAsset<IntVariables>("IntVariables");
  TypeRegistry::RegisterAsset<LayerVariable>("LayerVariable");
  TypeRegistry::RegisterAsset<RangeVariable>("RangeVariable");
  TypeRegistry::RegisterAsset<SceneVariable>("SceneVariable");
  TypeRegistry::RegisterAsset<StringVariable>("StringVariable");
  TypeRegistry::RegisterAsset<TagVariable>("TagVariable");
  TypeRegistry::RegisterAsset<TransformAnimatorAsset>("TransformAnimatorAsset");

  // The order constant passed with each hook, not the sequence of these calls, states when it
  // runs.
  Engine::StartupHooks::Add(BatchedUpdateConstant::kBatchedUpdateStartupOrder, "BatchedUpdate",
                            &BatchedUpdate::CreateSingletonReference);
  Engine::StartupHooks::Add(BatchedUpdateConstant::kCentralDelayStartupOrder, "CentralDelay",
                            &CentralDelay::CreateSingletonReference);
  // Statics outlive a run within the same process, so without this a second run would begin with
  // the first one's key lists, pool and layer table. The lambda captures nothing and so depends on
  // no object's lifetime.
  Engine::StartupHooks::AddShutdown("com.brenhal.core", [] {
    SavedDataKeyLists::ClearAll();
    BinaryFormatedData::Reset();
    Pool::ForgetGlobalPoolManager();
    SceneTransitionController::Reset();
    LayerNames::ResetToDefault();
  });
}

}  // namespace com::brenhal::core
