#include "core/CoreModule.h"

#include "core/BatchedUpdate.h"
#include "core/BoolVariable.h"
#include "core/CentralDelay.h"
#include "core/FloatVariable.h"
#include "core/IntVariables.h"
#include "core/LayerNames.h"
#include "core/LayerVariable.h"
#include "core/RangeVariable.h"
#include "core/SavedDataKeyLists.h"
#include "core/SceneTransitionController.h"
#include "core/SceneVariable.h"
#include "core/StringVariable.h"
#include "core/TagVariable.h"
#include "platform/app/StartupHooks.h"
#include "platform/content/TypeRegistry.h"

namespace com::brenhal::core {

void RegisterModule() {
  using Engine::TypeRegistry;
  TypeRegistry::RegisterComponent<BatchedUpdate>("BatchedUpdate");
  TypeRegistry::RegisterComponent<CentralDelay>("CentralDelay");
  TypeRegistry::RegisterAsset<BoolVariable>("BoolVariable");
  TypeRegistry::RegisterAsset<FloatVariable>("FloatVariable");
  TypeRegistry::RegisterAsset<IntVariables>("IntVariables");
  TypeRegistry::RegisterAsset<LayerVariable>("LayerVariable");
  TypeRegistry::RegisterAsset<RangeVariable>("RangeVariable");
  TypeRegistry::RegisterAsset<SceneVariable>("SceneVariable");
  TypeRegistry::RegisterAsset<StringVariable>("StringVariable");
  TypeRegistry::RegisterAsset<TagVariable>("TagVariable");

  Engine::StartupHooks::Add(10, "BatchedUpdate", &BatchedUpdate::CreateSingletonReference);
  Engine::StartupHooks::Add(20, "CentralDelay", &CentralDelay::CreateSingletonReference);
  Engine::StartupHooks::AddShutdown("com.brenhal.core", [] {
    SavedDataKeyLists::ClearAll();
    SceneTransitionController::Reset();
    LayerNames::ResetToDefault();
    BatchedUpdate::Instance.reset();
    CentralDelay::Instance.reset();
  });
}

}  // namespace com::brenhal::core
