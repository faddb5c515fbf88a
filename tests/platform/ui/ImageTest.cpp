// Images and rounded shapes as a renderer reads them: rects in canvas units, fills,
// the grey-scale material property, clamped shape parameters.
#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedShape.h"
#include "support/ContextFixture.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

using Images = Testing::ContextFixture;

// A 200 x 100 element whose lower-left corner sits at (100, 50) on a screen-space canvas.
template <class G>
G* MakeOnCanvas(const char* name) {
  GameObject* root = GameObject::Create("UICMain");
  root->AddComponent<Canvas>();
  GameObject* go = GameObject::Create(name);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetParent(root->transform(), false);
  // With both anchors and the pivot at a lower-left corner, the anchored position is where the
  // element's own lower-left corner sits and sizeDelta is its whole size, so it covers x 100 to
  // 300 and y 50 to 150.
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({0, 0});
  rt->set_pivot({0, 0});
  rt->set_sizeDelta({200, 100});
  rt->set_anchoredPosition({100, 50});
  return go->AddComponent<G>();
}

struct FillCase {
  Image::FillMethod method;
  int origin;
  float amount;
  Rect visible;
};

TEST_F(Images, FillShowsTheAmountFromItsOrigin) {
  Image* image = MakeOnCanvas<Image>("UIIFill");
  EXPECT_EQ(image->drawData().rect, (Rect{100, 50, 200, 100}));
  // Origin 0 grows from the left or the bottom, origin 1 from the right or the top. A quarter of
  // the width is 200 * 0.25 = 50, which from the right starts at 100 + 200 - 50 = 250. None
  // ignores the amount, and the radial fill reports the whole rect whatever its amount.
  const FillCase cases[] = {
      {Image::FillMethod::None, 0, 0.5f, {100, 50, 200, 100}},
      {Image::FillMethod::Horizontal, 0, 0.25f, {100, 50, 50, 100}},
      {Image::FillMethod::Horizontal, 1, 0.25f, {250, 50, 50, 100}},
      {Image::FillMethod::Vertical, 0, 0.5f, {100, 50, 200, 50}},
      {Image::FillMethod::Vertical, 1, 0.5f, {100, 100, 200, 50}},
      {Image::FillMethod::Horizontal, 0, 1.5f, {100, 50, 200, 100}},  // clamped to 1
      {Image::FillMethod::Vertical, 0, -1.0f, {100, 50, 200, 0}},     // clamped to 0
      {Image::FillMethod::Radial360, 2, 0.75f, {100, 50, 200, 100}},
  };
  for (const FillCase& c : cases) {
    // One image serves every case, so all three settings are written each time. The method goes
    // before the origin because the origins it accepts depend on it: 2 is kept for Radial360,
    // while 3 is refused for Horizontal.
    image->set_fillMethod(c.method);
    image->set_fillOrigin(c.origin);
    image->set_fillAmount(c.amount);
    const Image::DrawData d = image->drawData();
    EXPECT_EQ(d.visibleRect, c.visible) << int(c.method) << " origin " << c.origin << " amount " << c.amount;
    EXPECT_GE(d.fillAmount, 0.0f);
    EXPECT_LE(d.fillAmount, 1.0f);
    EXPECT_EQ(d.fillOrigin, c.origin);
  }
  image->set_fillMethod(Image::FillMethod::Horizontal);
  image->set_fillOrigin(3);  // out of range for a horizontal fill: logged, falls back to 0
  EXPECT_EQ(image->fillOrigin(), 0);
}

TEST_F(Images, GrayScaleIsPerImageAndColourKeepsAlpha) {
  Image* a = MakeOnCanvas<Image>("UIIA");
  Image* b = MakeOnCanvas<Image>("UIIB");
  EXPECT_FLOAT_EQ(a->drawData().grayScale, 0.0f);
  // The constant and the string "_GrayScale" reach the same property. Image b must stay at 0, so a
  // value set through one image's material may not leak into another's.
  a->material().SetFloat(Material::kGrayScale, 1);
  EXPECT_FLOAT_EQ(a->material().GetFloat("_GrayScale"), 1.0f);
  EXPECT_FLOAT_EQ(a->drawData().grayScale, 1.0f);
  EXPECT_FLOAT_EQ(b->drawData().grayScale, 0.0f);
  EXPECT_FLOAT_EQ(a->material().GetFloat("_Missing"), 0.0f);
  a->set_color({1, 0.5f, 0, 0.25f});
  EXPECT_FLOAT_EQ(a->drawData().color.a, 0.25f);
  EXPECT_TRUE(a->sprite().empty());
  a->set_sprite("icon_strike");
  EXPECT_EQ(a->drawData().sprite, "icon_strike");
  // The edges count as inside: these two points are the lower-left and upper-right corners, and x
  // 301 is one unit past the right edge.
  EXPECT_TRUE(a->ContainsCanvasPoint({100, 50}));
  EXPECT_TRUE(a->ContainsCanvasPoint({300, 150}));
  EXPECT_FALSE(a->ContainsCanvasPoint({301, 100}));
}

TEST_F(Images, RoundedShapeClampsRadiusAndOutlineToItsRect) {
  RoundedShape* shape = MakeOnCanvas<RoundedShape>("UIIShape");
  shape->set_cornerRadius(20);
  shape->set_outlineWidth(4);
  EXPECT_FLOAT_EQ(shape->drawData().cornerRadius, 20.0f);
  EXPECT_FLOAT_EQ(shape->drawData().outlineWidth, 4.0f);
  shape->set_cornerRadius(500);
  shape->set_outlineWidth(-3);
  EXPECT_FLOAT_EQ(shape->drawData().cornerRadius, 50.0f);  // half the 100-unit height
  EXPECT_FLOAT_EQ(shape->drawData().outlineWidth, 0.0f);
}

}  // namespace
