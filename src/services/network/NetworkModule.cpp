/*
 * Puts the reachability controller into the type registry under a string equal to its class name
 * and kSingletonName.
 */
#include "services/network/NetworkModule.h"

#include "platform/content/TypeRegistry.h"
#include "services/network/NetworkReachabilityController.h"

namespace com::brenhal::gameplay::service {

void RegisterNetworkModule() {
  Engine::TypeRegistry::RegisterComponent<NetworkReachabilityController>("NetworkReachabilityController");
}

}  // namespace com::brenhal::gameplay::service
