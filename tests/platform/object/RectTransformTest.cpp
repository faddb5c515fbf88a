// A rect transform as an object's transform: its rect and placement inside the parent's
// rect, and the same from content.
#include "support/EngineFixture.h"
#include "support/Probe.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"
#include "platform/object/World.h"
#include "support/MathExpect.h"

using namespace Engine;
using Engine::Testing::ExpectNear;

namespace {

// Checks that a RectTransform turns its anchors, pivot, size and anchored position into a rect
// about its own pivot and a local position inside the parent's rect. The table test sets those
// values by hand under a fresh panel, the resize test changes the parent or the kind of a
// transform after a child was placed, and the content test reaches the same placement from JSON
// through ObjectBuilder. In the first two, setters are followed by reads with no frame stepped
// between, so the layout has to be current at the next read.
void ExpectRect(Rect a, Rect b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.width, b.width, 1e-4f);
  EXPECT_NEAR(a.height, b.height, 1e-4f);
}

class RectTransformTest : public EngineTest::EngineFixture {
 protected:
  // A 200 x 100 panel at the root, pivot in its middle.
  RectTransform* Panel() {
    auto* r = GameObject::Create("UICPanel")->AddComponent<RectTransform>();
    // With no parent rect to stretch over, this is the whole size. The rect runs from (-100, -50)
    // to (100, 50), and the expected numbers in the tests build on those corners.
    r->set_sizeDelta({200, 100});
    return r;
  }
};

struct Case {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  // Measured from the child's own pivot: x and y are minus pivot times size, so a pivot of (1, 1)
  // with a 30 x 30 size starts at (-30, -30).
  Rect rect;
  // Where the child's pivot lands, measured from the panel's pivot, which is the panel's middle.
  Vector2 localPosition;
};
// Size is the anchor box plus sizeDelta; position is the point at the pivot's fraction of the
// anchor box plus anchoredPosition. In the last row the box is 80 x 60, so the size is 90 x 50. In
// x the point is -100 + 200 * (0.2 + 0.4 * 0.25) = -40, and 3 more gives -37; in y it is -50 + 100
// * (0.2 + 0.6 * 0.75) = 15, and -4 gives 11.
const Case kCases[] = {
    {"stretched over the whole parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-100, -50, 200, 100}, {0, 0}},
    {"fixed size at the lower-left corner", {0, 0}, {0, 0}, {0, 0}, {20, 10}, {5, 5}, {0, 0, 20, 10}, {-95, -45}},
    {"pinned to the upper-right corner", {1, 1}, {1, 1}, {1, 1}, {30, 30}, {-10, -10}, {-30, -30, 30, 30}, {90, 40}},
    {"stretched across with margins", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-20, 40}, {0, 10}, {-90, -20, 180, 40}, {0, 10}},
    {"partial anchors and an off-centre pivot",
     {0.2f, 0.2f}, {0.6f, 0.8f}, {0.25f, 0.75f}, {10, -10}, {3, -4}, {-22.5f, -37.5f, 90, 50}, {-37, 11}},
};

TEST_F(RectTransformTest, TableOfAnchorsPivotsAndSizesInsideTheParentRect) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    RectTransform* panel = Panel();
    GameObject* child = GameObject::Create("UIBChild");
    auto* r = child->AddComponent<RectTransform>();
    r->transform()->SetParent(panel, false);
    r->set_anchorMin(c.anchorMin);
    r->set_anchorMax(c.anchorMax);
    r->set_pivot(c.pivot);
    r->set_sizeDelta(c.sizeDelta);
    r->set_anchoredPosition(c.anchoredPosition);
    ExpectRect(r->rect(), c.rect);
    ExpectNear(r->localPosition(), {c.localPosition.x, c.localPosition.y, 0});
    // It is the object's transform, and the hierarchy places it in the world.
    EXPECT_EQ(child->transform(), r);
    EXPECT_EQ(child->GetComponent<RectTransform>(), r);
    EXPECT_EQ(child->GetComponent<Transform>(), r);
    // The panel is new in each row, so moving it here doesn't disturb the next one. The child has
    // to follow in the world although its own values were not touched.
    panel->set_localPosition({1000, 0, 5});
    ExpectNear(r->position(), {1000 + c.localPosition.x, c.localPosition.y, 5});
  }
}

TEST_F(RectTransformTest, ResizingTheParentLaysTheChildrenOutAgain) {
  RectTransform* panel = Panel();
  auto* corner = GameObject::Create("UIICorner")->AddComponent<RectTransform>();
  corner->SetParent(panel, false);
  corner->set_anchorMin({1, 1});
  corner->set_anchorMax({1, 1});
  corner->set_pivot({1, 1});
  corner->set_sizeDelta({10, 10});
  ExpectNear(corner->localPosition(), {100, 50, 0});
  // The corner's own values stay as they are. Its anchor at (1, 1) moves from (100, 50) to (200,
  // 150) with the panel's upper-right corner, and the local position must follow.
  panel->set_sizeDelta({400, 300});
  ExpectNear(corner->localPosition(), {200, 150, 0});
  ExpectNear(corner->position(), {200, 150, 0});
  // Changing the kind of a transform whose child was read already: the handle to the old
  // one reads as empty, and the child follows the new placement.
  GameObject* plain = GameObject::Create("plain");
  Transform* kid = GameObject::Create("kid")->transform();
  kid->SetParent(plain->transform(), false);
  kid->set_localPosition({1, 0, 0});
  plain->transform()->set_localPosition({1, 2, 3});
  Ref<Transform> before = plain->transform();
  // This read matters: it gives the kid a world position computed from the old transform, which
  // must not survive the swap below.
  ExpectNear(kid->position(), {2, 2, 3});
  auto* rect = plain->AddComponent<RectTransform>();  // x and y from the anchored position
  EXPECT_FALSE(before);
  EXPECT_EQ(kid->parent(), rect);
  // Only z is carried over from (1, 2, 3). The kid keeps its local (1, 0, 0), so its world
  // position goes from (2, 2, 3) to (1, 0, 3).
  ExpectNear(rect->localPosition(), {0, 0, 3});
  ExpectNear(kid->position(), {1, 0, 3});
}

TEST_F(RectTransformTest, ContentPicksTheTransformKindOfAnObject) {
  EngineTest::RegisterTestTypes();
  World* w = World::Current();
  Scene* scene = w->CreateScene("Inline", -1);
  // The first root is the valid case, with a rect child. The other three each name a transform
  // kind in a wrong way: a component as the transform, a transform as a component, and a bare
  // string in place of an object.
  const Json content = Json::parse(R"({"objects": [
    {"name": "UICMain", "transform": {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
     "position": [10, 0, 0],
     "children": [{"name": "UIBPlay",
                   "transform": {"type": "RectTransform",
                                 "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                            "sizeDelta": [30, 30], "anchoredPosition": [-10, -10]}},
                   "components": [{"type": "Probe"}]}]},
    {"name": "NotAKind", "transform": {"type": "Probe"}},
    {"name": "AsComponent", "components": [{"type": "RectTransform"}]},
    {"name": "JustAName", "transform": "RectTransform"}
  ]})");
  ObjectBuilder builder("scenes/Inline.json");
  builder.BuildScene(content, scene);
  builder.Finish();
  auto roots = scene->GetRootGameObjects();
  // A bad transform entry costs the object its rect transform but not its existence, so all four
  // roots are there. The assertion also guards the indexing below.
  ASSERT_EQ(roots.size(), 4u);
  auto* main = roots[0]->GetComponent<RectTransform>();
  ASSERT_NE(main, nullptr);
  Transform* play = main->Find("UIBPlay");
  ASSERT_NE(play, nullptr);
  auto* playRect = dynamic_cast<RectTransform*>(play);
  ASSERT_NE(playRect, nullptr);
  ExpectRect(playRect->rect(), {-30, -30, 30, 30});
  // The anchored corner is at (100, 50), less 10 on both axes gives a local (90, 40), and the
  // parent's x of 10 makes it (100, 40).
  ExpectNear(play->position(), {100, 40, 0});
  EXPECT_NE(play->GetComponent<EngineTest::Probe>(), nullptr);
  EXPECT_TRUE(play->GetComponent<EngineTest::Probe>()->isActiveAndEnabled());
  EXPECT_EQ(dynamic_cast<RectTransform*>(roots[1]->transform()), nullptr);
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "'Probe' is not a transform kind"));
  EXPECT_EQ(dynamic_cast<RectTransform*>(roots[2]->transform()), nullptr);
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "'RectTransform' is a transform kind"));
  EXPECT_EQ(dynamic_cast<RectTransform*>(roots[3]->transform()), nullptr);
  // The path handed to the builder appears in the log, so that an error can be traced to its
  // content.
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "scenes/Inline.json"));
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "expected {\"type\": \"RectTransform\""));
}

}  // namespace
