#pragma once
// Registers the gameplay services' component types with the type registry.
namespace com::brenhal::gameplay::service {

void RegisterModule();

}  // namespace com::brenhal::gameplay::service
