/*
 * Binds five service component classes to the string names the type registry knows them by.
 * RegisterModule makes one call per class and keeps no state of its own. Each string repeats its
 * class name, but the compiler does not check that the two agree, so a renamed class keeps its old
 * registered name until the string is edited too.
 */
#include "services/ServicesModule.h"

#include "platform/content/TypeRegistry.h"
#include "services/AudioManager.h"
#include "services/ads/UniversalAdsController.h"
#include "services/ads/VideoPlayerController.h"
#include "services/monetization/GlobalMonetizationStateController.h"
#include "services/monetization/UIMonetizationController.h"

namespace com::brenhal::gameplay::service {

void RegisterModule() {
  Engine::TypeRegistry::RegisterComponent<AudioManager>("AudioManager");
  Engine::TypeRegistry::RegisterComponent<UniversalAdsController>("UniversalAdsController");
  Engine::TypeRegistry::RegisterComponent<VideoPlayerController>("VideoPlayerController");
  Engine::TypeRegistry::RegisterComponent<UIMonetizationController>("UIMonetizationController");
  Engine::TypeRegistry::RegisterComponent<GlobalMonetizationStateController>("GlobalMonetizationStateController");
}

}  // namespace com::brenhal::gameplay::service
