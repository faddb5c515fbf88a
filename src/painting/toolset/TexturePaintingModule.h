#pragma once
// Registers the texture painting toolset's components and assets with the type registry.
namespace com::brenhal::toolset::texture_painting {

void RegisterModule();

}  // namespace com::brenhal::toolset::texture_painting
