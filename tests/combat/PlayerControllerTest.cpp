// The player's scene singleton and the combat controller's queue of casts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/PlayerCombatController.h"
#include "combat/PlayerController.h"
#include "merge/game/ActionMergeItemAsset.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "support/ContextFixture.h"

namespace {

using namespace Game::Scripts;
using Players = Engine::Testing::ContextFixture;

// The combat controller goes on first, so it is already on the object when the PlayerController is
// added. Passing false leaves it out, the case that gives a null reference and a warning.
Engine::GameObject* MakePlayer(const std::string& name, bool withCombat) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  if (withCombat) go->AddComponent<PlayerCombatController>();
  go->AddComponent<PlayerController>();
  return go;
}

TEST_F(Players, TheLastPlayerMadeOrEnabledIsTheInstanceWithTheCombatControllerOnItsObject) {
  Engine::LogCapture log;
  Engine::GameObject* first = MakePlayer("First", true);
  Engine::GameObject* second = MakePlayer("Second", true);
  EXPECT_EQ(PlayerController::Instance.get(), second->GetComponent<PlayerController>());
  EXPECT_EQ(PlayerController::Instance->PlayerCombatControllerReference(), second->GetComponent<PlayerCombatController>());
  // Switching off and on is enough to take the instance back from the younger second player.
  first->SetActive(false);
  first->SetActive(true);
  EXPECT_EQ(PlayerController::Instance.get(), first->GetComponent<PlayerController>());
  // Destroying the current instance leaves null. The second player is still alive, but the
  // singleton does not fall back to it.
  Engine::GameObject::DestroyImmediate(first);
  EXPECT_EQ(PlayerController::Instance.get(), nullptr);
  MakePlayer("Bare", false);
  EXPECT_EQ(PlayerController::Instance->PlayerCombatControllerReference(), nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "PlayerController has no PlayerCombatController"));
}

TEST_F(Players, CastsAreLoggedInOrderAndNoneIsRefused) {
  Engine::LogCapture log;
  auto jab = std::make_unique<ActionMergeItemAsset>();
  jab->_name = "Jab Lv1";
  auto kick = std::make_unique<ActionMergeItemAsset>();
  kick->_name = "Kick Lv2";
  auto* combat = MakePlayer("Player", true)->GetComponent<PlayerCombatController>();
  std::vector<GameFramework::Merge::MergableItemAsset*> enqueued;
  // The listener keeps bare pointers, which stay valid because jab and kick own the items until
  // the test ends. Three calls give two entries, because the null cast is warned about and not
  // announced.
  combat->OnActionEnqueuedEvent.Add([&](GameFramework::Merge::MergableItemAsset* item) { enqueued.push_back(item); });
  combat->EnqueuAction(jab.get());
  combat->EnqueuAction(nullptr);
  combat->EnqueuAction(kick.get());
  EXPECT_EQ(enqueued, (std::vector<GameFramework::Merge::MergableItemAsset*>{jab.get(), kick.get()}));
  // Without a combat controller each combo ends at once: the last cast is the current one.
  EXPECT_EQ(combat->CurrentMergableItemAsset(), kick.get());
  EXPECT_TRUE(combat->QueueForExecutingAction().empty());
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "EnqueuAction : Jab Lv1"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "EnqueuAction : Kick Lv2"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "EnqueuAction : no item was given"));
  // An item without a matching move is still accepted: it is announced and becomes the current
  // one, and the gap shows up only as this error.
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no move for the item 'Kick Lv2'"));
}

}  // namespace
