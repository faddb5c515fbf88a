// Canvas scaling against the window's size, the root rect in canvas units, and the one
// conversion between window pixels and canvas units.
#include <cmath>

#include "platform/context/Context.h"
#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/window/NullWindow.h"
#include "support/ContextFixture.h"
#include "support/WindowOfSize.h"

using namespace Engine;

namespace {

using Testing::WindowOfSize;

using Canvases = Testing::ContextFixture;

// Checks how a canvas turns window pixels into canvas units, measured against a reference of 1080
// x 1920. The first test asks the scaler for factors directly; the others put a canvas on an
// object and read its scale, rect and point conversions. Tests that change the window hold a
// WindowOfSize for the length of a scope and call Refresh before reading the canvas. The last one
// covers a world-space canvas, whose rect does not come from the window.
struct ScaleCase {
  int width, height;
  float match;
  float expected;
};

TEST_F(Canvases, ScalerFactorFollowsWidthHeightOrTheirLogBlend) {
  // With match 0.5 the two ratios are averaged as logarithms: 2160 x 960 gives ratios 2 and 0.5,
  // whose logs cancel to a factor of 1, where a plain average would give 1.25. An empty window
  // must yield 1, not 0.
  const ScaleCase cases[] = {
      {1080, 1920, 0, 1.0f}, {540, 960, 0, 0.5f},   {540, 960, 1, 0.5f},  {2160, 1920, 0, 2.0f},
      {2160, 1920, 1, 1.0f}, {2160, 960, 0.5f, 1.0f}, {1080, 3840, 0.5f, std::sqrt(2.0f)}, {0, 0, 0, 1.0f},
  };
  CanvasScaler* scaler = GameObject::Create("UICMain")->AddComponent<CanvasScaler>();
  for (const ScaleCase& c : cases) {
    scaler->set_matchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler->ScaleFactorFor(c.width, c.height), c.expected, 1e-5f)
        << c.width << "x" << c.height << " match " << c.match;
  }
  // The same window gave 0.5 above, so a result of 1 shows that this mode ignores the window's
  // size.
  scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  EXPECT_FLOAT_EQ(scaler->ScaleFactorFor(540, 960), 1.0f);
}

TEST_F(Canvases, RootRectCoversTheScreenInCanvasUnitsAndFollowsAResize) {
  GameObject* go = GameObject::Create("UICMain");
  go->AddComponent<CanvasScaler>();
  Canvas* canvas = go->AddComponent<Canvas>();
  ASSERT_NE(canvas->rectTransform(), nullptr);
  // The default headless window, 540 x 960: half the reference.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().width, 1080.0f);
  EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().height, 1920.0f);
  {
    // The width ratio decides: 2160 / 1080 = 2, so the rect is 2160 / 2 by 1920 / 2.
    WindowOfSize wide(engine.context, 2160, 1920);
    canvas->Refresh();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().width, 1080.0f);
    EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().height, 960.0f);
  }
  // The wide window's scope has ended, so this refresh must bring back the default window's
  // factor.
  canvas->Refresh();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  // A child anchored to the top-right corner lands there in canvas units.
  GameObject* child = GameObject::Create("UIIcorner");
  auto* rt = child->AddComponent<RectTransform>();
  rt->SetParent(go->transform(), false);
  rt->set_anchorMin({1, 1});
  rt->set_anchorMax({1, 1});
  // The full width, not half of it, because positions count from the root's lower-left corner.
  EXPECT_FLOAT_EQ(rt->localPosition().x, 1080.0f);
  EXPECT_FLOAT_EQ(rt->localPosition().y, 1920.0f);
}

TEST_F(Canvases, PixelsToCanvasUnitsRoundTripsAtEveryWindowSize) {
  GameObject* go = GameObject::Create("UICMain");
  go->AddComponent<CanvasScaler>()->set_matchWidthOrHeight(1);
  Canvas* canvas = go->AddComponent<Canvas>();
  // 720 x 1600 has another aspect ratio: its scale is 1600 / 1920, making the canvas 864 units
  // wide, so the width is compared with the rect and not with 1080.
  const int sizes[][2] = {{540, 960}, {1080, 1920}, {720, 1600}, {1440, 2560}};
  for (const auto& size : sizes) {
    WindowOfSize window(engine.context, size[0], size[1]);
    canvas->Refresh();
    // The screen's top-right corner is the canvas rect's top-right corner.
    const Vector2 corner = canvas->ScreenToCanvasPoint({float(size[0]), float(size[1])});
    EXPECT_NEAR(corner.x, canvas->rectTransform()->rect().width, 1e-3f);
    EXPECT_NEAR(corner.y, 1920.0f, 1e-3f);  // matching height: always the reference height
    const Vector2 finger{123.5f, 456.25f};
    const Vector2 back = canvas->CanvasToScreenPoint(canvas->ScreenToCanvasPoint(finger));
    EXPECT_NEAR(back.x, finger.x, 1e-3f);
    EXPECT_NEAR(back.y, finger.y, 1e-3f);
  }
}

TEST_F(Canvases, WorldSpaceKeepsItsOwnRect) {
  GameObject* go = GameObject::Create("UICHealth");
  go->AddComponent<CanvasScaler>();
  Canvas* canvas = go->AddComponent<Canvas>();
  canvas->set_renderMode(Canvas::RenderMode::WorldSpace);
  canvas->rectTransform()->set_sizeDelta({2, 0.25f});
  canvas->Refresh(true);
  // The scaler would give 0.5 for this window in screen space.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
  EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().width, 2.0f);
}

}  // namespace
