#pragma once
// Registers the device services' component types with the type registry.
namespace com::brenhal::gameplay::service {

void RegisterDeviceModule();

}  // namespace com::brenhal::gameplay::service
