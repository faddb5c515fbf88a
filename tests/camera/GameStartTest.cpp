// The game's own content: the container is the last start-up hook, and each level scene
// brings a main camera with a brain and a default camera that goes live.
#include <algorithm>

#include "camera/CameraFixture.h"
#include "combat/CombatModule.h"
#include "core/CoreModule.h"
#include "flow/FlowModule.h"
#include "merge/MergeModule.h"
#include "merge/game/MergeGameModule.h"
#include "ui/game/UIGameModule.h"
#include "platform/app/StartupHooks.h"
#include "support/MathExpect.h"

using namespace Engine;
using namespace CameraTest;
using Project::Camera::VirtualCameraBehaviour;

namespace {

class GameStart : public CameraFixture {
 protected:
  void SetUp() override {
    com::brenhal::core::RegisterModule();
    Game::Scripts::RegisterFlowModule();
    // The level scenes carry the whole interface: its types must be known to load them.
    GameFramework::Merge::RegisterModule();
    Game::Scripts::RegisterMergeGameModule();
    Game::Scripts::RegisterUIGameModule();
    Game::Scripts::RegisterCombatModule();
    CameraFixture::SetUp();
  }
};

TEST_F(GameStart, TheContainerIsMadeAfterTheGameManagersHook) {
  const auto names = StartupHooks::Names();
  const auto at = [&](const char* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
  EXPECT_LT(at("GameManager"), at("VirtualCameraContainer"));
  EXPECT_LT(at("VirtualCameraContainer"), static_cast<long>(names.size()));
}

TEST_F(GameStart, EveryLevelSceneHasAMainCameraAndALiveDefaultCamera) {
  StartRuntime(COMBOFORGE_ASSETS_DIR);
  ASSERT_TRUE(runtime->Boot());
  ASSERT_NE(container(), nullptr);
  for (const char* level : {"Level01", "Level02", "Level03", "Level04", "Level05"}) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(SceneManager::LoadScene(level));
    Step(2);
    ASSERT_NE(Brain(), nullptr);
    EXPECT_EQ(container()->CameraBrain(), Brain());
    VirtualCamera* byDefault = VirtualCameraBehaviour::DefaultCamera.get();
    ASSERT_NE(byDefault, nullptr);
    EXPECT_EQ(container()->ActiveVirtualCamera(), byDefault);
    EXPECT_EQ(byDefault->priority(), 1010);  // a fresh scene: 10 is above -10000
    EXPECT_EQ(Brain()->ActiveVirtualCamera(), byDefault);
    ASSERT_NE(byDefault->noise(), nullptr);
    EXPECT_EQ(byDefault->noise()->amplitudeGain(), 0.0f);
    Testing::ExpectNear(Brain()->transform()->position(), byDefault->transform()->position());
  }
  EXPECT_FALSE(capture->Contains(LogLevel::Error, ""));
}

}  // namespace
