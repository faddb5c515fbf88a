#pragma once
// Registers the network services' component types with the type registry.
namespace com::brenhal::gameplay::service {

void RegisterNetworkModule();

}  // namespace com::brenhal::gameplay::service
