// The player's touch hook: registered with the touch input system only while a level is
// played, and withdrawn when it ends or the player goes.
#include "combat/CombatFixture.h"
#include "combat/PlayerMovement.h"
#include "input/InputSystem.h"

namespace {

using namespace CombatTest;
using TouchHook = CombatFixture;

std::size_t Listeners() {
  Project::Input::InputSystem* input = Project::Input::InputSystem::Instance();
  return input->OnTouchDownEvent.Count() + input->OnTouchEvent.Count() + input->OnTouchUpEvent.Count();
}

TEST_F(TouchHook, ItListensToTheTouchesOnlyWhileALevelIsPlayed) {
  Fighter player = MakePlayer({});
  auto* hook = player.root->AddComponent<PlayerMovement>();
  const std::size_t before = Listeners();
  StartLevel();
  EXPECT_TRUE(hook->IsProcessRunning());
  EXPECT_EQ(Listeners(), before + 3);
  hook->StartProcess();  // a second start adds nothing
  EXPECT_EQ(Listeners(), before + 3);
  complete->Raise();
  EXPECT_FALSE(hook->IsProcessRunning());
  EXPECT_EQ(Listeners(), before);
  StartLevel();
  EXPECT_EQ(Listeners(), before + 3);
  failed->Raise();
  EXPECT_EQ(Listeners(), before);
  StartLevel();
  Engine::GameObject::DestroyImmediate(player.root);
  EXPECT_EQ(Listeners(), before);
}

}  // namespace
