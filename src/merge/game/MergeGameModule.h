#pragma once
namespace Game::Scripts {
// Registers the action merge board's components and assets with the type registry.
void RegisterMergeGameModule();
}  // namespace Game::Scripts
