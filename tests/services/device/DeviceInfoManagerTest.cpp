// The device info manager on screens of chosen sizes in a running engine: the aspect classes
// and their numbers, the first-frame call lists, the sprite scale, the frame rate, the
// once-per-version preference wipe, the overlay lines, and a second manager.
#include <gtest/gtest.h>

#include <string>

#include "platform/app/Application.h"
#include "platform/debug/OverlayLabels.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "services/device/DeviceInfoManager.h"
#include "services/device/DeviceModule.h"
#include "support/DeviceScreen.h"
#include "support/MathExpect.h"

using namespace Engine;
using com::brenhal::gameplay::service::DeviceInfoManager;
using AspectClass = DeviceInfoManager::AspectClass;

namespace {

// Sets a screen size, wakes a device info manager on it and compares what it measured with worked
// numbers. The screen must be set before the manager is made, because it measures while waking;
// its event calls, overlay lines and delayed preference marker need stepped frames. Restart begins
// a new engine run where one test needs several, while the stored preferences carry over.
void ExpectNear2(Vector2 a, Vector2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
}

class DeviceInfoManagerTest : public Testing::DeviceScreenFixture {
 protected:
  void SetUp() override {
    com::brenhal::gameplay::service::RegisterDeviceModule();
    DeviceScreenFixture::SetUp();
  }
  // A manager made as content makes it: fields set before it wakes.
  template <class F>
  DeviceInfoManager* Make(F configure, const char* name = "DeviceInfoManager") {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    auto* m = go->AddComponent<DeviceInfoManager>();
    configure(*m);
    // Waking happens here, after configure has run, so the screen is measured and the frame rate
    // set by the time the manager is returned.
    go->SetActive(true);
    return m;
  }
  DeviceInfoManager* Make() {
    return Make([](DeviceInfoManager&) {});
  }
};

TEST_F(DeviceInfoManagerTest, SortsScreensIntoAspectClassesAndRunsTheClasssCallsOnTheFirstFrame) {
  struct Case {
    int w, h;
    AspectClass cls;
    Vector2 ratio, multiplier;
    float ui;
    const char* calls;
  };
  // The multiplier is the width and height over the class's base size, and the last number is
  // their mean. For 1080 by 2340 the base is 360 by 640: 1080 / 360 is 3, 2340 / 640 is 3.65625,
  // and the mean is 3.328125. The bases of the others are 600 by 1024, 480 by 800 and 320 by 480.
  // Landscape keeps the same base unswapped, so 1920 is divided by 360. A screen in no class gets
  // zeros and no call.
  const Case cases[] = {
      {1080, 1920, AspectClass::Android09x16, {9, 16}, {3, 3}, 3, "09x16"},
      {1080, 2340, AspectClass::Android09x16, {9, 16}, {3, 3.65625f}, 3.328125f, "09x16"},
      {1920, 1080, AspectClass::Android09x16, {9, 16}, {1920 / 360.0f, 1080 / 640.0f}, (1920 / 360.0f + 1080 / 640.0f) / 2, "09x16"},
      {600, 1020, AspectClass::Android10x17, {10, 17}, {1, 1020 / 1024.0f}, (1 + 1020 / 1024.0f) / 2, "10x17"},
      {1200, 1920, AspectClass::Android10x16, {10, 16}, {2.5f, 2.4f}, 2.45f, "10x16"},
      {320, 480, AspectClass::LowEnd, {2, 3}, {1, 1}, 1, "low"},
      {1536, 2048, AspectClass::None, {0, 0}, {0, 0}, 0, ""},
      {1000, 1000, AspectClass::None, {0, 0}, {0, 0}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // A manager left from the previous case would make the new one destroy itself as a second
    // instance.
    Restart();
    Screen(c.w, c.h);
    std::string ran;
    DeviceInfoManager* m = Make([&](DeviceInfoManager& d) {
      d.OnAndroid09x16DevicesEvent.AddListener([&] { ran += "09x16"; });
      d.OnAndroid10x17DevicesEvent.AddListener([&] { ran += "10x17"; });
      d.OnAndroid10x16DevicesEvent.AddListener([&] { ran += "10x16"; });
      d.OnAndroidLowEndDevicesEvent.AddListener([&] { ran += "low"; });
    });
    EXPECT_EQ(m->GetAspectClass(), c.cls);
    // The long side is divided by the short one, so turning the screen changes nothing: 1080 by
    // 1920 and 1920 by 1080 both give about 1.78.
    EXPECT_NEAR(m->GetAspectRatioFactor(), static_cast<float>(std::max(c.w, c.h)) / static_cast<float>(std::min(c.w, c.h)), 1e-5);
    ExpectNear2(m->GetAspectRatio(), c.ratio);
    ExpectNear2(m->GetScreenSizeMultiplier(), c.multiplier);
    EXPECT_NEAR(m->GetUIPositionFactor(), c.ui, 1e-5);
    // A square screen counts as portrait.
    EXPECT_EQ(m->IsPortraitMode(), c.w <= c.h);
    EXPECT_EQ(ran, "") << "the calls wait for the first frame";
    Step();
    // The string holds the names in the order they ran, so a call of another class or a repeated
    // one would show as extra text.
    EXPECT_EQ(ran, c.calls);
    Step(3);
    EXPECT_EQ(ran, c.calls) << "once";
  }
}

TEST_F(DeviceInfoManagerTest, NamesItsClassesAndAnswersNoToEveryAppleDevice) {
  EXPECT_STREQ(DeviceInfoManager::AspectClassName(AspectClass::Android09x16), "9:16");
  EXPECT_STREQ(DeviceInfoManager::AspectClassName(AspectClass::Android10x17), "10:17");
  EXPECT_STREQ(DeviceInfoManager::AspectClassName(AspectClass::Android10x16), "10:16");
  EXPECT_STREQ(DeviceInfoManager::AspectClassName(AspectClass::LowEnd), "low end");
  EXPECT_STREQ(DeviceInfoManager::AspectClassName(AspectClass::None), "none");
  Screen(1080, 1920);
  DeviceInfoManager* m = Make();
  EXPECT_FALSE(m->IsDevice_iPhone() || m->IsDevice_iPad() || m->IsDevice_iPhoneX());
}

TEST_F(DeviceInfoManagerTest, MeasuresAgainOnlyWhenAsked) {
  Screen(1080, 1920);
  DeviceInfoManager* m = Make();
  // 1200 by 1920 is in another class, so a measurement taken without asking would be visible.
  Screen(1200, 1920);
  Step();
  EXPECT_EQ(m->GetAspectClass(), AspectClass::Android09x16) << "a resize is not measured by itself";
  m->ReCalculateDeviceInfo();
  EXPECT_EQ(m->GetAspectClass(), AspectClass::Android10x16);
  ExpectNear2(m->GetScreenSizeMultiplier(), Vector2(2.5f, 2.4f));
}

TEST_F(DeviceInfoManagerTest, ScalesSpritesToTheVisibleArea) {
  Screen(1080, 1920);
  MainCamera(5, {0, 0, -10});
  DeviceInfoManager* m = Make();
  // The camera's 5 gives a long side of 10, which is the height in portrait. The short side is 10
  // / 1.78, or 5.625. Scaled by 0.5 they become 2.8125 wide and 5 high; z stays 1.
  Testing::ExpectNear(m->GetScaledValueForSprite(0.5f), Vector3(10 / (1920 / 1080.0f) * 0.5f, 5, 1));
  Screen(1920, 1080);
  m->ReCalculateDeviceInfo();
  // In landscape the 10 goes to the width, so a factor of 2 gives 20 by 11.25.
  Testing::ExpectNear(m->GetScaledValueForSprite(2), Vector3(20, 10 / (1920 / 1080.0f) * 2, 1));
}

TEST_F(DeviceInfoManagerTest, SetsTheTargetFrameRateAndStaysTheOnlyOne) {
  Screen(1080, 1920);
  DeviceInfoManager* m = Make([](DeviceInfoManager& d) { d.targetedFramePerSec = 30; });
  EXPECT_EQ(Time::targetFrameRate(), 30);
  EXPECT_EQ(DeviceInfoManager::Instance.get(), m);
  // 0 lies below the accepted range, so the nearest limit, 12, takes its place.
  Make([](DeviceInfoManager& d) { d.targetedFramePerSec = 0; }, "Second");
  EXPECT_TRUE(capture->Contains(LogLevel::Warning, "targetedFramePerSec 0 is outside 12 to 60; 12 is used"));
  EXPECT_EQ(Time::targetFrameRate(), 12) << "a second manager still sets it, as it wakes";
  EXPECT_TRUE(capture->Contains(LogLevel::Warning, "DeviceInfoManager : an instance already exists"));
  // The second manager's object is still there until the frame ends.
  Step();
  EXPECT_EQ(GameObject::Find("Second"), nullptr);
  EXPECT_EQ(DeviceInfoManager::Instance.get(), m);
}

TEST_F(DeviceInfoManagerTest, WipesThePreferencesOncePerVersionWhenContentAsks) {
  // Stands for one start of the game: a new engine at a given version, on the same preference
  // store as the start before.
  const auto start = [&](const char* version, bool wipe) {
    Restart();
    Application::set_version(version);
    Screen(1080, 1920);
    Make([&](DeviceInfoManager& d) { d.resetPlayerPrefAtBegining = wipe; });
  };
  start("1.2", false);
  PlayerPrefs::SetInt("LEVEL_INDEX", 4);
  EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_INDEX"), 4) << "off by default: nothing is wiped";
  EXPECT_FALSE(capture->Contains("every preference is deleted"));

  start("1.2", true);
  EXPECT_FALSE(PlayerPrefs::HasKey("LEVEL_INDEX"));
  EXPECT_TRUE(capture->Contains(LogLevel::Warning, "every preference is deleted once for version 1.2"));
  EXPECT_FALSE(PlayerPrefs::HasKey("HAS_RESET_PLAYERPREF_1.2")) << "the marker comes a second later";
  // 61 frames at 60 a second are just over the one second the marker waits.
  Step(61);
  EXPECT_EQ(PlayerPrefs::GetInt("HAS_RESET_PLAYERPREF_1.2"), 1);
  // Written after the marker, so a new wipe is the one thing in the next start that could remove
  // it.
  PlayerPrefs::SetInt("LEVEL_INDEX", 5);

  start("1.2", true);
  Step(61);
  EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_INDEX"), 5) << "the second start of 1.2 deletes nothing";
  EXPECT_FALSE(capture->Contains("every preference is deleted"));

  // The version is part of the marker's key, so 1.3 finds none of its own and wipes again, and the
  // marker of 1.2 goes with everything else.
  start("1.3", true);
  EXPECT_FALSE(PlayerPrefs::HasKey("LEVEL_INDEX"));
  EXPECT_FALSE(PlayerPrefs::HasKey("HAS_RESET_PLAYERPREF_1.2"));
  Step(61);
  EXPECT_EQ(PlayerPrefs::GetInt("HAS_RESET_PLAYERPREF_1.3"), 1);
}

TEST_F(DeviceInfoManagerTest, TheOverlayLinesFollowTheSmoothedFrameTimeAndTheTimeScale) {
  Screen(1080, 1920);
  DeviceInfoManager* m = Make([](DeviceInfoManager& d) {
    d.showFPS = true;
    d.showGameSpeed = true;
  });
  // The frame time is smoothed, so it nears the real value gradually; 200 equal frames bring it
  // within a millionth of 1 / 60.
  Step(200);
  EXPECT_NEAR(m->deltaTime, 1 / 60.0f, 1e-6);
  // 1 / 60 s is 16.67 ms, shown with one decimal.
  EXPECT_EQ(m->FrameTimeText(), "16.7 ms (60 fps)");
  EXPECT_EQ(m->GameSpeedText(), "1");
  const auto& labels = Debug::OverlayLabels::Current()->ThisFrame();
  ASSERT_EQ(labels.size(), 2u);
  // The division is in whole numbers: 3840 / 100 gives 38, not 38.4, which matches the font size
  // below. The second label starts where the first ends.
  const float line = 1920 * 2 / 100;
  EXPECT_EQ(labels[0].text, "16.7 ms (60 fps)");
  EXPECT_EQ(labels[0].rect, (Rect{0, 0, 1080, line}));
  EXPECT_EQ(labels[0].fontSize, 38);
  EXPECT_EQ(labels[0].colour.g, 1);
  EXPECT_EQ(labels[0].colour.r + labels[0].colour.b, 0);
  EXPECT_EQ(labels[1].text, "1");
  EXPECT_EQ(labels[1].rect, (Rect{0, line, 1080, line}));
  Time::set_timeScale(0.25f);
  // The text is made during a frame, so a new time scale shows after the next step.
  Step();
  EXPECT_EQ(m->GameSpeedText(), "0.25");
  m->showFPS = false;
  m->showGameSpeed = false;
  Step();
  EXPECT_EQ(m->FrameTimeText(), "");
  EXPECT_EQ(m->GameSpeedText(), "");
  // The labels belong to a single frame; once the manager stops adding them, none are left over.
  EXPECT_TRUE(Debug::OverlayLabels::Current()->ThisFrame().empty());
}

}  // namespace
