/*
 * Pairs the component classes of the game's interface with the names they are registered under.
 * One function makes the calls in sequence and, partway through, runs the services module's own
 * registration as well. No component is created here.
 */
#include "ui/game/UIGameModule.h"

#include "combat/stat/HealthStatComponent.h"
#include "merge/game/UICMergeBoardMenu.h"
#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/object/Transform.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "services/ServicesModule.h"
#include "ui/game/AnimatedHealthBar.h"
#include "ui/game/DamagedFlyingTextBehaviour.h"
#include "ui/game/DamagedFlyingTextController.h"
#include "ui/game/DebugUI.h"
#include "ui/game/GameSoundCues.h"
#include "ui/game/ImageFlash.h"
#include "ui/game/UIBAudioToggle.h"
#include "ui/game/UIBLevelComplete.h"
#include "ui/game/UIBRetry.h"
#include "ui/game/PlayerUpgradeApplier.h"
#include "ui/game/UIBStart.h"
#include "ui/game/UIBUpgrade.h"
#include "ui/game/UICGameplayMenu.h"
#include "ui/game/UICLevelCompleteMenu.h"
#include "ui/game/UICLevelFailMenu.h"
#include "ui/game/UICMainMenu.h"
#include "ui/game/UIManager.h"

namespace Game::Scripts {

// The names are string literals, separate from the C++ identifiers: renaming a class leaves its
// registered name as it was, while editing a literal changes the name the registry knows. A new
// component needs its own call here besides its include.
void RegisterUIGameModule() {
  using Engine::TypeRegistry;
  TypeRegistry::RegisterComponent<UIManager>("UIManager");
  TypeRegistry::RegisterComponent<ImageFlash>("ImageFlash");
  TypeRegistry::RegisterComponent<UICMainMenu>("UICMainMenu");
  TypeRegistry::RegisterComponent<UIBStart>("UIBStart");
  TypeRegistry::RegisterComponent<UICGameplayMenu>("UICGameplayMenu");
  TypeRegistry::RegisterComponent<UICLevelCompleteMenu>("UICLevelCompleteMenu");
  TypeRegistry::RegisterComponent<UIBLevelComplete>("UIBLevelComplete");
  TypeRegistry::RegisterComponent<UICLevelFailMenu>("UICLevelFailMenu");
  TypeRegistry::RegisterComponent<UIBRetry>("UIBRetry");
  // The level scenes carry the audio manager and its switches.
  com::brenhal::gameplay::service::RegisterModule();
  // The switch fetches AudioManager::Instance at each use and accepts that there is none, so its
  // own code needs no particular order between this call and the services registration above.
  TypeRegistry::RegisterComponent<UIBAudioToggle>("UIBAudioToggle");
  TypeRegistry::RegisterComponent<GameSoundCues>("GameSoundCues");
  // This name covers the class only; its fields, such as _upgradeKey and _maxLevel, get theirs in
  // the class's Describe.
  TypeRegistry::RegisterComponent<UIBUpgrade>("UIBUpgrade");
  TypeRegistry::RegisterComponent<PlayerUpgradeApplier>("PlayerUpgradeApplier");
  TypeRegistry::RegisterComponent<AnimatedHealthBar>("AnimatedHealthBar");
  TypeRegistry::RegisterComponent<DamagedFlyingTextController>("DamagedFlyingTextController");
  TypeRegistry::RegisterComponent<DamagedFlyingTextBehaviour>("DamagedFlyingTextBehaviour");
  TypeRegistry::RegisterComponent<DebugUI>("DebugUI");
}

}  // namespace Game::Scripts
