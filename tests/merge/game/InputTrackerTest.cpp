// The pointer image: window pixels to canvas units through the scaler's reference height,
// kept right when the window is resized, the sprite while held, and one tracker per run.
#include "merge/game/InputTracker.h"
#include "merge/game/TutorialFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "support/WindowOfSize.h"

using namespace TutorialTest;
using Engine::Input;
using Engine::TouchPhase;
using Engine::Vector2;

namespace {

using Tracker = TutorialFixture;

// The tracker sits on its pointer canvas, so the canvas goes where the tracker goes.
Engine::RectTransform* Pointer() { return InputTracker::Instance->target.get(); }
Engine::UI::Image* PointerImage() { return InputTracker::Instance->targetImage.get(); }
// Where the finger is on the pointer's canvas, from the canvas's own conversion, measured
// from its centre: where the pointer image must be.
Vector2 UnderTheFinger(Vector2 pixels) {
  auto* canvas = InputTracker::Instance->GetComponent<Engine::Canvas>();
  const Engine::Rect r = canvas->rectTransform()->rect();
  return canvas->ScreenToCanvasPoint(pixels) - Vector2(r.width, r.height) * 0.5f;
}
void ExpectNear(Vector2 a, Vector2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(Tracker, OnTheReferenceScreenAPixelIsAUnitAndTheCentreIsTheOrigin) {
  StartRuntime(Fixtures("tutorial"));
  Engine::Testing::WindowOfSize window(runtime->context(), 1080, 1920);
  ASSERT_TRUE(runtime->Boot());
  Step();
  InputTracker* tracker = InputTracker::Instance.get();
  ASSERT_NE(tracker, nullptr);
  EXPECT_FLOAT_EQ(tracker->ReverseScaleFactor(), 1.0f);
  ExpectNear(tracker->CanvasCentreDifference(), {540, 960});
  EXPECT_EQ(PointerImage()->sprite(), "pointer_up");

  Input::FeedTouch(0, TouchPhase::Began, {540, 960});
  Step();
  ExpectNear(Pointer()->anchoredPosition(), {0, 0});
  EXPECT_EQ(PointerImage()->sprite(), "pointer_down");
  Input::FeedTouch(0, TouchPhase::Moved, {1080, 0});
  Step();
  ExpectNear(Pointer()->anchoredPosition(), {540, -960});
  EXPECT_EQ(PointerImage()->sprite(), "pointer_down");
  Input::FeedTouch(0, TouchPhase::Ended, {1080, 0});
  Step(2);
  EXPECT_EQ(PointerImage()->sprite(), "pointer_up");
  ExpectNear(tracker->ConvertMouseSpaceToUISpace(Engine::Vector3{0, 0, 0}), {-540, -960});
}

TEST_F(Tracker, AfterAResizeThePointerImageStaysUnderTheFinger) {
  StartRuntime(Fixtures("tutorial"));
  ASSERT_TRUE(runtime->Boot());
  struct Case {
    int width, height;
    float factor;
  };
  const Case sizes[] = {{1080, 1920, 1.0f}, {540, 960, 2.0f}, {1200, 1600, 1.2f}, {1080, 1920, 1.0f}};
  for (const Case& c : sizes) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Engine::Testing::WindowOfSize window(runtime->context(), c.width, c.height);
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    for (Vector2 at : {Vector2{w / 2, h / 2}, Vector2{0, 0}, Vector2{w, h}, Vector2{w * 0.25f, h * 0.8f}}) {
      Input::FeedMove(at.x, at.y);
      Step();
      ExpectNear(Pointer()->anchoredPosition(), UnderTheFinger(at));
    }
    EXPECT_NEAR(InputTracker::Instance->ReverseScaleFactor(), c.factor, 1e-5f);
    ExpectNear(InputTracker::Instance->CanvasCentreDifference(), Vector2(w, h) * c.factor * 0.5f);
    ExpectNear(InputTracker::Instance->ConvertMouseSpaceToUISpace(Vector2{w / 2, h / 2}), {0, 0});
  }
}

TEST_F(Tracker, TheFirstTrackerStaysAcrossSceneLoadsAndLaterOnesDestroyThemselves) {
  StartRuntime(Fixtures("tutorial"));
  ASSERT_TRUE(runtime->Boot());
  Step();
  InputTracker* first = InputTracker::Instance.get();
  ASSERT_NE(first, nullptr);
  Game::Scripts::GameManager::Instance->LoadNextLevel(false, nullptr, -1.0f);
  Step(5);
  EXPECT_EQ(InputTracker::Instance.get(), first);
  EXPECT_TRUE(capture->Contains("InputTracker : an instance already exists; this one is destroyed"));
  // The new scene's copy went with its own pointer canvas; the first one still follows.
  EXPECT_EQ(Find("UICPointer"), nullptr);
  ASSERT_NE(Pointer(), nullptr);
  Input::FeedMove(270, 480);
  Step();
  ExpectNear(Pointer()->anchoredPosition(), {0, 0});
}

TEST_F(Tracker, WithoutAScalerCanvasUnitsArePixels) {
  StartRuntime(Fixtures("tutorial"));
  ASSERT_TRUE(runtime->Boot());
  Step();
  Engine::GameObject::Destroy(InputTracker::Instance->gameObject());
  Step();
  ASSERT_EQ(InputTracker::Instance.get(), nullptr);
  // Made in code, with none of its editor fields set.
  auto* tracker = Engine::GameObject::Create("InputTracker")->AddComponent<InputTracker>();
  Step();
  EXPECT_EQ(InputTracker::Instance.get(), tracker);
  EXPECT_TRUE(capture->Contains("InputTracker : canvasScaler is not assigned; the pointer image uses screen pixels as canvas units"));
  EXPECT_FLOAT_EQ(tracker->ReverseScaleFactor(), 1.0f);
  ExpectNear(tracker->ConvertMouseSpaceToUISpace(Vector2{270, 480}), {0, 0});
}

}  // namespace
