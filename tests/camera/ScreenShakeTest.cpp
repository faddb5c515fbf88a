// Screen shake: the live camera's amplitude gain is held at the intensity for the duration
// and set back to 0; a shake during another replaces it.
#include "camera/CameraFixture.h"
#include "platform/time/Time.h"

using namespace Engine;
using namespace CameraTest;

namespace {

using Shake = CameraFixture;

float Gain(const char* camera) { return CameraFixture::Cam(camera)->noise()->amplitudeGain(); }

TEST_F(Shake, AShakeRaisesTheGainForItsDurationAndRestoresIt) {
  StartStage();
  const Vector3 still = Cam("Default")->transform()->position();
  container()->ScreenShake(2.0f, 0.25f);  // 15 frames of 1/60 s
  EXPECT_TRUE(container()->IsShaking());
  EXPECT_EQ(container()->VirtualCameraWithScreenShake(), Cam("Default"));
  EXPECT_FLOAT_EQ(Gain("Default"), 2.0f);
  bool shook = false;
  for (int frame = 1; frame <= 14; ++frame) {
    Step();
    ASSERT_FLOAT_EQ(Gain("Default"), 2.0f) << "frame " << frame;
    shook = shook || (Brain()->transform()->position() - still).magnitude() > 0.01f;
  }
  EXPECT_TRUE(shook);  // the main camera shows the noise
  Step(2);
  EXPECT_FLOAT_EQ(Gain("Default"), 0.0f);
  EXPECT_FALSE(container()->IsShaking());
  Step();
  EXPECT_EQ(Brain()->transform()->position(), still);  // no gain, no noise
}

TEST_F(Shake, ASecondShakeReplacesTheFirstOnTheCameraLiveNow) {
  StartStage();
  container()->ScreenShake(1.0f, 0.5f);
  Step(6);
  container()->SwitchCamera(Cam("Side"), CameraBlendStyle::Cut, 0);
  container()->ScreenShake(3.0f, 1.0f);
  EXPECT_FLOAT_EQ(Gain("Default"), 0.0f);  // the first camera's noise is zeroed at once
  EXPECT_FLOAT_EQ(Gain("Side"), 3.0f);
  EXPECT_EQ(container()->VirtualCameraWithScreenShake(), Cam("Side"));
  Cam("Default")->noise()->set_amplitudeGain(0.5f);  // would be zeroed by the first shake's end
  Step(40);                                          // past where the first would have ended
  EXPECT_FLOAT_EQ(Gain("Default"), 0.5f);
  EXPECT_FLOAT_EQ(Gain("Side"), 3.0f);
  Step(22);
  EXPECT_FLOAT_EQ(Gain("Side"), 0.0f);
}

TEST_F(Shake, TheShakeRunsOnGameTime) {
  StartStage();
  container()->ScreenShake(1.0f, 0.25f);
  Time::set_timeScale(0);
  Step(60);
  EXPECT_FLOAT_EQ(Gain("Default"), 1.0f);
  Time::set_timeScale(1);
  Step(16);
  EXPECT_FLOAT_EQ(Gain("Default"), 0.0f);
}

TEST_F(Shake, ACameraWithoutNoiseIsReportedAndLeftUnshaken) {
  StartStage();
  auto* go = GameObject::Create("Plain");
  auto* plain = go->AddComponent<VirtualCamera>();
  go->AddComponent<Project::Camera::VirtualCameraBehaviour>();
  container()->SwitchCamera(plain, CameraBlendStyle::Cut, 0);
  container()->ScreenShake();
  EXPECT_FALSE(container()->IsShaking());
  EXPECT_TRUE(capture->Contains(LogLevel::Warning, "'Plain' has no CameraNoise"));
  Step();
}

}  // namespace
