/*
 * Gathers the registration function of each included module behind one inline call, so a caller
 * needs this header and a single line to register them.
 */
#pragma once
// Every module of the game registered with the type registry: the one list the program and
// anything else that loads the game's real content (tests) register.
#include "camera/CameraModule.h"
#include "camera/game/CameraGameModule.h"
#include "combat/CombatModule.h"
#include "core/CoreModule.h"
#include "evolution/EvolutionModule.h"
#include "evolution/game/EvolutionGameModule.h"
#include "evolution/runner/EvolutionRunnerModule.h"
#include "flow/FlowModule.h"
#include "input/InputModule.h"
#include "merge/MergeModule.h"
#include "merge/game/MergeGameModule.h"
#include "services/device/DeviceModule.h"
#include "services/game/ServicesGameModule.h"
#include "services/network/NetworkModule.h"
#include "mesh/MeshModule.h"
#include "painting/game/PaintingModule.h"
#include "painting/toolset/TexturePaintingModule.h"
#include "ui/game/UIGameModule.h"

namespace Game {

// Inline lets several source files include this header without a duplicate definition at link
// time. Several of the functions called share the name RegisterModule and differ only by
// namespace, so each call is fully qualified. A new module needs both its include above and its
// call here; with the include alone it builds but stays unregistered by this function.
inline void RegisterGameModules() {
  com::brenhal::core::RegisterModule();
  Project::Input::RegisterInputModule();
  Game::Scripts::RegisterFlowModule();
  Project::Camera::RegisterModule();
  Game::Scripts::RegisterCameraGameModule();
  GameFramework::Merge::RegisterModule();
  Game::Scripts::RegisterMergeGameModule();
  Game::Scripts::RegisterUIGameModule();
  Game::Scripts::RegisterCombatModule();
  com::brenhal::gameplay::service::RegisterDeviceModule();
  com::brenhal::gameplay::service::RegisterNetworkModule();
  Game::Scripts::RegisterServicesGameModule();
  Project::Mesh::RegisterModule();
  com::brenhal::toolset::texture_painting::RegisterModule();
  Game::Painting::RegisterModule();
  // This call and the next go to two different functions of the same namespace; neither replaces
  // the other.
  GameFramework::EvolutionRunner::RegisterEvolutionModule();
  GameFramework::EvolutionRunner::RegisterModule();
  Game::Scripts::RegisterEvolutionGameModule();
}

}  // namespace Game
