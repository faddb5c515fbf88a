#pragma once
// The procedural-mesh module's entry point (Project::Mesh): registers its component types.
// Call once before the runtime boots; calling again is harmless.
namespace Project::Mesh {

void RegisterModule();

}  // namespace Project::Mesh
