// Each level scene as the player first sees it, drawn by the 3D pass on the software renderer:
// the player's stickman and every enemy standing on the floor, each in its own colour, whole
// in the upper two thirds of the portrait frame (the board covers the lower third), in few
// draw calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/app/Application.h"
#include "platform/render/StickmanRenderer.h"
#include "support/GameModules.h"
#include "support/SceneFrame.h"

using namespace Engine;

namespace {

class LevelLook : public Testing::SceneFrame, public ::testing::WithParamInterface<int> {
 protected:
  void StartLevel() override {
    Testing::RegisterGameModules();
    const std::string level = "Level0" + std::to_string(GetParam());
    StartRuntime(COMBOFORGE_ASSETS_DIR, 0, level);
    // As `--scene`: the run stays in the level instead of going through the splash screen.
    AppSettings settings;
    settings.scene = level;
    Application::SetSettings(settings);
    ASSERT_TRUE(runtime->Boot());
  }
};

TEST_P(LevelLook, TheFightersStandWholeAboveTheBoardInTheirColours) {
  Step(20);
  ASSERT_EQ(runtime->world().activeScene()->name(), "Level0" + std::to_string(GetParam()));
  capture->Clear();
  Frame();
  EXPECT_TRUE(capture->Texts(LogLevel::Warning).empty());
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  std::vector<StickmanRenderer*> figures;
  for (GameObject* root : runtime->world().activeScene()->GetRootGameObjects())
    for (auto* f : root->GetComponentsInChildren<StickmanRenderer>()) figures.push_back(f);
  ASSERT_GE(figures.size(), 2u) << "the player and at least one enemy";
  EXPECT_NE(GameObject::Find("Player")->GetComponentInChildren<StickmanRenderer>(), nullptr);
  for (StickmanRenderer* f : figures) {
    const std::string who = f->gameObject()->name();
    for (const char* bone : {"Hips/Spine/Chest/Neck/Head", "Hips/UpperLegL/LowerLegL/FootL", "Hips/UpperLegR/LowerLegR/FootR"}) {
      Transform* t = f->transform()->Find(bone);
      ASSERT_NE(t, nullptr) << who << " has no " << bone;
      const Vector3 s = camera->WorldToScreenPoint(t->position());
      EXPECT_GT(s.y, kHeight / 3.0f + 10) << who << "'s " << bone << " is under the board";
      EXPECT_LT(s.y, kHeight - 10.0f) << who << "'s " << bone << " is off the top";
      EXPECT_GT(s.x, 5.0f) << who << "'s " << bone;
      EXPECT_LT(s.x, kWidth - 5.0f) << who << "'s " << bone;
      EXPECT_GT(t->position().y, -0.01f) << who << "'s " << bone << " is under the floor";
    }
    // The head is drawn in the figure's colour (lit, so only its hue is checked).
    const Testing::Pixel head = Seen(*camera, f->transform()->Find("Hips/Spine/Chest/Neck/Head")->position());
    const Color c = f->color();
    const bool redMost = c.r >= c.g && c.r >= c.b, greenMost = c.g >= c.r && c.g >= c.b;
    if (redMost) EXPECT_GE(head.r, std::max(head.g, head.b)) << who;
    else if (greenMost) EXPECT_GE(head.g, std::max(head.r, head.b)) << who;
    else EXPECT_GE(head.b, std::max(head.r, head.g)) << who;
  }
  EXPECT_LE(pass->drawCalls(), 5) << "floor and props by shape, the figures' limbs and balls";
  if (const char* dump = std::getenv("CF_DUMP_LEVELS")) WritePng(std::string(dump) + "/Level" + std::to_string(GetParam()) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelLook, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8));

}  // namespace
