#pragma once
// The game's flow: registers its types and its start-up hook.
namespace Game::Scripts {
void RegisterFlowModule();
}
