// Grid and horizontal layout groups: where the children land for tables of counts,
// constraints, padding, spacing and alignment; and that a group lays out again only after
// something it depends on changed.
#include <functional>
#include <string>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// A child's top-left corner from its group's top-left corner (x right, y down), and its size.
struct Cell {
  float x, y, w, h;
};

// Fixture for groups on one canvas. Group makes the group object, Child adds slots to it in
// sibling order, and after a layout Placed and ExpectCells read the slots back in top-left
// coordinates, so the expected tables do not depend on pivots or on y pointing up.
class LayoutGroups : public EngineTest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas = GameObject::Create("UICMain")->AddComponent<Canvas>();
  }

  // A group object of the given size with its lower-left corner at the canvas's.
  template <class G>
  G* Group(Vector2 size, GameObject* parent = nullptr) {
    // The log text expected in the test for out-of-range settings contains this object name, so
    // the two must change together.
    GameObject* go = GameObject::Create("Group");
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetParent((parent ? parent : canvas->gameObject())->transform(), false);
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_pivot({0, 0});
    rt->set_sizeDelta(size);
    return go->AddComponent<G>();
  }
  // The size given here is what the child asks for. A grid overwrites it with its cell size, while
  // a horizontal group keeps it unless it controls that dimension. Calls made in order give
  // siblings in the same order, which decides who gets which cell.
  static RectTransform* Child(LayoutGroup* group, Vector2 size, const std::string& name = "Slot") {
    GameObject* go = GameObject::Create(name);
    auto* rt = go->AddComponent<RectTransform>();
    rt->set_sizeDelta(size);
    rt->SetParent(group->transform(), false);
    return rt;
  }
  // Both rects are relative to their own pivots, and the local position joins the two. For a 400 x
  // 300 parent with its pivot at the lower left and a 100 x 50 child with a centred pivot at (160,
  // 275), x is 160 - 50 - 0 = 110 and y is 0 + 300 - (275 - 25 + 50) = 0. The child's scale is not
  // counted, and its parent must be a RectTransform.
  static Cell Placed(const RectTransform* child) {
    const Rect up = dynamic_cast<const RectTransform*>(child->parent())->rect();
    const Rect r = child->rect();
    const Vector3 at = child->localPosition();
    return {at.x + r.x - up.x, up.y + up.height - (at.y + r.y + r.height), r.width, r.height};
  }
  static void ExpectCells(const std::vector<RectTransform*>& children, const std::vector<Cell>& expected,
                          const std::string& name) {
    // The loop indexes both vectors by the same i, so unequal lengths have to stop here. A failed
    // ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(children.size(), expected.size()) << name;
    for (std::size_t i = 0; i < children.size(); ++i) {
      // An inactive child keeps whatever place it had, so it is not checked. Its empty entry in
      // the expected list just keeps the later indices in step.
      if (!children[i]->gameObject()->activeSelf()) continue;
      const Cell got = Placed(children[i]);
      EXPECT_NEAR(got.x, expected[i].x, 1e-3f) << name << " child " << i;
      EXPECT_NEAR(got.y, expected[i].y, 1e-3f) << name << " child " << i;
      EXPECT_NEAR(got.w, expected[i].w, 1e-3f) << name << " child " << i;
      EXPECT_NEAR(got.h, expected[i].h, 1e-3f) << name << " child " << i;
      // Laying out also moves each child's anchors to the parent's upper-left corner, whatever
      // they were before.
      EXPECT_EQ(children[i]->anchorMin(), (Vector2{0, 1})) << name;
      EXPECT_EQ(children[i]->anchorMax(), (Vector2{0, 1})) << name;
    }
  }

  Canvas* canvas = nullptr;
};

struct GridCase {
  const char* name;
  Vector2 size;
  int count;
  GridLayoutGroup::Constraint constraint;
  int constraintCount;
  Vector2 cell, spacing;
  // The values are left, right, top, bottom: {10, 0, 20, 0} moves the first cell to (10, 20).
  RectOffset padding;
  TextAnchor alignment;
  GridLayoutGroup::Corner corner;
  GridLayoutGroup::Axis axis;
  std::vector<Cell> expected;
  int inactive = -1;  // a child left out of the layout
};

TEST_F(LayoutGroups, GridPlacesCellsByConstraintPaddingAndAlignment) {
  using C = GridLayoutGroup::Constraint;
  using K = GridLayoutGroup::Corner;
  using A = GridLayoutGroup::Axis;
  // Flexible fits (400 + 10) / (100 + 10) = 3 whole columns, and at least one even when a cell is
  // wider than the rect. Two fixed rows for five children need three columns. In the middle-centre
  // case the block is 2 * 100 + 10 = 210 on each side; inside the padding 360 x 260 is free, so it
  // starts at 20 + 150 / 2 = 95 and 20 + 50 / 2 = 45. Centring counts the columns in use: two of
  // three leave 200 free, hence x 100.
  const GridCase cases[] = {
      {"flexible: as many columns as fit", {400, 300}, 5, C::Flexible, 0, {100, 50}, {10, 5}, {}, TextAnchor::UpperLeft,
       K::UpperLeft, A::Horizontal,
       {{0, 0, 100, 50}, {110, 0, 100, 50}, {220, 0, 100, 50}, {0, 55, 100, 50}, {110, 55, 100, 50}}},
      {"fixed columns with left and top padding", {400, 300}, 3, C::FixedColumnCount, 2, {100, 100}, {}, {10, 0, 20, 0},
       TextAnchor::UpperLeft, K::UpperLeft, A::Horizontal, {{10, 20, 100, 100}, {110, 20, 100, 100}, {10, 120, 100, 100}}},
      {"fixed rows: columns as needed", {400, 300}, 5, C::FixedRowCount, 2, {100, 100}, {}, {}, TextAnchor::UpperLeft,
       K::UpperLeft, A::Horizontal,
       {{0, 0, 100, 100}, {100, 0, 100, 100}, {200, 0, 100, 100}, {0, 100, 100, 100}, {100, 100, 100, 100}}},
      {"upper centre: the used columns are centred", {400, 300}, 2, C::FixedColumnCount, 3, {100, 100}, {}, {},
       TextAnchor::UpperCenter, K::UpperLeft, A::Horizontal, {{100, 0, 100, 100}, {200, 0, 100, 100}}},
      {"middle centre inside the padding", {400, 300}, 4, C::FixedColumnCount, 2, {100, 100}, {10, 10}, {20, 20, 20, 20},
       TextAnchor::MiddleCenter, K::UpperLeft, A::Horizontal,
       {{95, 45, 100, 100}, {205, 45, 100, 100}, {95, 155, 100, 100}, {205, 155, 100, 100}}},
      {"lower right alignment", {400, 300}, 2, C::FixedColumnCount, 2, {100, 100}, {}, {}, TextAnchor::LowerRight,
       K::UpperLeft, A::Horizontal, {{200, 200, 100, 100}, {300, 200, 100, 100}}},
      {"starting at the upper right", {400, 300}, 3, C::FixedColumnCount, 2, {100, 100}, {}, {}, TextAnchor::UpperLeft,
       K::UpperRight, A::Horizontal, {{100, 0, 100, 100}, {0, 0, 100, 100}, {100, 100, 100, 100}}},
      {"columns first", {400, 300}, 3, C::FixedRowCount, 2, {100, 100}, {}, {}, TextAnchor::UpperLeft, K::UpperLeft,
       A::Vertical, {{0, 0, 100, 100}, {0, 100, 100, 100}, {100, 0, 100, 100}}},
      {"an inactive child takes no cell", {400, 300}, 3, C::FixedColumnCount, 3, {100, 100}, {}, {},
       TextAnchor::UpperLeft, K::UpperLeft, A::Horizontal, {{0, 0, 100, 100}, {}, {100, 0, 100, 100}}, 1},
      {"flexible in a rect narrower than a cell: one column", {50, 300}, 2, C::Flexible, 0, {100, 100}, {}, {},
       TextAnchor::UpperLeft, K::UpperLeft, A::Horizontal, {{0, 0, 100, 100}, {0, 100, 100, 100}}},
  };
  for (const GridCase& c : cases) {
    auto* grid = Group<GridLayoutGroup>(c.size);
    grid->set_constraint(c.constraint);
    grid->set_constraintCount(c.constraintCount);
    grid->set_cellSize(c.cell);
    grid->set_spacing(c.spacing);
    grid->set_padding(c.padding);
    grid->set_childAlignment(c.alignment);
    grid->set_startCorner(c.corner);
    grid->set_startAxis(c.axis);
    std::vector<RectTransform*> children;
    for (int i = 0; i < c.count; ++i) children.push_back(Child(grid, {30, 30}));
    // Deactivated before the rebuild, so the single layout pass already skips it and the next
    // sibling moves into its cell.
    if (c.inactive >= 0) children[static_cast<std::size_t>(c.inactive)]->gameObject()->SetActive(false);
    // Lays out at once, so the cells can be read without stepping a frame.
    LayoutGroup::ForceRebuildLayoutImmediate(dynamic_cast<RectTransform*>(grid->transform()));
    ExpectCells(children, c.expected, c.name);
    // The group goes before the next case builds its own on the same canvas. Its slots go with it,
    // so the pointers in children must not be used after this.
    GameObject::DestroyImmediate(grid->gameObject());
  }
}

struct RowCase {
  const char* name;
  float spacing;
  RectOffset padding;
  TextAnchor alignment;
  bool controlWidth, controlHeight;
  std::vector<Cell> expected;
};

TEST_F(LayoutGroups, HorizontalLinesChildrenUpBySpacingPaddingAndAlignment) {
  // The width left after two gaps of 10, (400 - 20) / 3, is about 126.67 for each of three
  // children.
  const float third = 380.0f / 3;
  // The children need 50 + 60 + 70 = 180, or 200 with two gaps of 10. Centred in 400 they start at
  // 100, and (100 - 40) / 2 gives y 30. For the padded upper-right case they end at 400 - 30 = 370
  // and so start at 170, with the top padding of 5 as y.
  const RowCase cases[] = {
      {"upper left, own sizes", 10, {}, TextAnchor::UpperLeft, false, false,
       {{0, 0, 50, 40}, {60, 0, 60, 40}, {130, 0, 70, 40}}},
      {"middle centre", 10, {}, TextAnchor::MiddleCenter, false, false,
       {{100, 30, 50, 40}, {160, 30, 60, 40}, {230, 30, 70, 40}}},
      {"upper right inside the padding", 10, {10, 30, 5, 15}, TextAnchor::UpperRight, false, false,
       {{170, 5, 50, 40}, {230, 5, 60, 40}, {300, 5, 70, 40}}},
      {"lower left", 0, {}, TextAnchor::LowerLeft, false, false, {{0, 60, 50, 40}, {50, 60, 60, 40}, {110, 60, 70, 40}}},
      {"controlling the sizes: equal shares of the width, the full height", 10, {}, TextAnchor::UpperLeft, true, true,
       {{0, 0, third, 100}, {third + 10, 0, third, 100}, {2 * third + 20, 0, third, 100}}},
  };
  for (const RowCase& c : cases) {
    auto* row = Group<HorizontalLayoutGroup>({400, 100});
    row->set_spacing(c.spacing);
    row->set_padding(c.padding);
    row->set_childAlignment(c.alignment);
    row->set_childControlWidth(c.controlWidth);
    row->set_childControlHeight(c.controlHeight);
    // A braced list is evaluated from left to right, so the siblings are in the order 50, 60, 70.
    // The differing widths make a wrong order visible.
    std::vector<RectTransform*> children{Child(row, {50, 40}), Child(row, {60, 40}), Child(row, {70, 40})};
    LayoutGroup::ForceRebuildLayoutImmediate(dynamic_cast<RectTransform*>(row->transform()));
    ExpectCells(children, c.expected, c.name);
    GameObject::DestroyImmediate(row->gameObject());
  }
}

TEST_F(LayoutGroups, ALayoutRunsOnlyAfterSomethingItDependsOnChanged) {
  auto* grid = Group<GridLayoutGroup>({400, 300});
  grid->set_cellSize({100, 100});
  std::vector<RectTransform*> slots;
  for (int i = 0; i < 4; ++i) slots.push_back(Child(grid, {10, 10}, "Slot" + std::to_string(i)));
  auto* rect = dynamic_cast<RectTransform*>(grid->transform());
  // The first frame settles the new grid with its four slots in one pass, and the next five must
  // add none. This is the baseline for the cases below.
  Step();
  EXPECT_EQ(grid->layoutCount(), 1);
  Step(5);
  EXPECT_EQ(grid->layoutCount(), 1);

  // Each case runs change, steps the given number of frames and expects layoutCount to rise by
  // layouts.
  struct Case {
    const char* name;
    std::function<void()> change;
    int frames;
    int layouts;
  };
  // The cases share one grid and must run in this order: slots[4] exists only after "a child
  // added", and activation undoes the deactivation before it. Destruction gets two frames because
  // the child leaves at the end of the first and the layout follows in the second. The lambdas
  // capture slots by reference and index it when called, so the push_back cannot leave them with
  // stale elements. After the move to the canvas, slots[2] no longer belongs to the grid.
  const Case cases[] = {
      {"nothing", [] {}, 3, 0},
      {"a setting set to what it is", [&] { grid->set_cellSize({100, 100}); }, 1, 0},
      {"a child's position (the group's to set)", [&] { slots[0]->set_anchoredPosition({5, 5}); }, 1, 0},
      {"a child's scale", [&] { slots[0]->set_localScale({0.5f, 0.5f, 1}); }, 1, 0},
      {"a child added", [&] { slots.push_back(Child(grid, {10, 10}, "Slot4")); }, 1, 1},
      {"a child deactivated", [&] { slots[1]->gameObject()->SetActive(false); }, 1, 1},
      {"a child activated", [&] { slots[1]->gameObject()->SetActive(true); }, 1, 1},
      {"a child re-ordered", [&] { slots[3]->SetAsFirstSibling(); }, 1, 1},
      {"a child's size", [&] { slots[2]->set_sizeDelta({20, 20}); }, 1, 1},
      {"a child destroyed (gone at the end of the frame)", [&] { GameObject::Destroy(slots[4]->gameObject()); }, 2, 1},
      {"a child moved to another parent", [&] { slots[2]->SetParent(canvas->transform()); }, 1, 1},
      {"a setting", [&] { grid->set_spacing({4, 4}); }, 1, 1},
      {"its own size", [&] { rect->set_sizeDelta({500, 300}); }, 1, 1},
      {"several changes in one frame", [&] {
         grid->set_padding({1, 1, 1, 1});
         slots[0]->SetAsLastSibling();
       }, 1, 1},
      {"its own position", [&] { rect->set_anchoredPosition({20, 0}); }, 1, 0},
  };
  for (const Case& c : cases) {
    // The counter runs on over the whole test, so each case compares against its own starting
    // value.
    const int before = grid->layoutCount();
    c.change();
    Step(c.frames);
    EXPECT_EQ(grid->layoutCount() - before, c.layouts) << c.name;
  }
  // Disabled, it does nothing; enabled again, it lays out once.
  grid->set_enabled(false);
  // Changed while disabled, so no pass follows in this frame; the width of 50 checked at the end
  // shows that the new size was still picked up after enabling.
  grid->set_cellSize({50, 50});
  Step();
  const int before = grid->layoutCount();
  grid->set_enabled(true);
  Step(3);
  EXPECT_EQ(grid->layoutCount() - before, 1);
  EXPECT_NEAR(Placed(slots[1]).w, 50, 1e-4f);
}

TEST_F(LayoutGroups, SettingsOutsideTheirValuesAreReportedOnceAndReadAsDefaults) {
  auto* grid = Group<GridLayoutGroup>({400, 300});
  // Three settings get values outside their enums, yet one line is logged, naming the constraint.
  // The other two fall back to their defaults without a line of their own.
  grid->set_childAlignment(static_cast<TextAnchor>(12));
  grid->set_startCorner(static_cast<GridLayoutGroup::Corner>(9));
  grid->set_constraint(static_cast<GridLayoutGroup::Constraint>(5));
  grid->set_cellSize({100, 100});
  std::vector<RectTransform*> slots{Child(grid, {1, 1}), Child(grid, {1, 1})};
  Step();
  // Forces a second layout with the bad values still in place, which is what shows that the report
  // is not repeated on each pass.
  grid->SetDirty();
  Step();
  EXPECT_EQ(grid->layoutCount(), 2);
  EXPECT_EQ(capture->Count("LayoutGroup on 'Group': constraint 5 is not one of its values; using the default"), 1u);
  EXPECT_EQ(capture->Count("is not one of its values"), 1u);
  // Flexible, from the upper left, aligned upper left.
  ExpectCells(slots, {{0, 0, 100, 100}, {100, 0, 100, 100}}, "defaults");
}

TEST_F(LayoutGroups, SlotsReadTheirLaidOutPositionsInTheFrameTheyAreMade) {
  auto* grid = Group<GridLayoutGroup>({300, 300});
  grid->set_cellSize({100, 100});
  grid->set_constraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->set_constraintCount(3);
  // Settles the empty grid first, so that the positions below can come only from the forced
  // rebuild.
  Step();
  RectTransform* a = Child(grid, {10, 10});
  RectTransform* b = Child(grid, {10, 10});
  LayoutGroup::ForceRebuildLayoutImmediate(dynamic_cast<RectTransform*>(grid->transform()));
  // Cell centres, in canvas (and world) units: the grid's top edge is at y 300.
  EXPECT_NEAR(a->position().x, 50, 1e-4f);
  EXPECT_NEAR(a->position().y, 250, 1e-4f);
  EXPECT_NEAR(b->position().x, 150, 1e-4f);
  // The count is taken after the forced pass. That pass must also clear the pending change left by
  // adding the slots, or the next frame would lay out again.
  const int layouts = grid->layoutCount();
  Step();
  EXPECT_EQ(grid->layoutCount(), layouts);  // nothing left to do in its own check
}

TEST_F(LayoutGroups, NestedGroupsSettleInOneFrame) {
  auto* row = Group<HorizontalLayoutGroup>({400, 200});
  row->set_spacing(10);
  row->set_childControlWidth(true);
  row->set_childControlHeight(true);
  std::vector<GridLayoutGroup*> grids;
  std::vector<RectTransform*> last;
  for (int g = 0; g < 2; ++g) {
    // The holder is a child of the row and a group itself: the row sets its size, and the grid on
    // it derives its columns from that size.
    RectTransform* holder = Child(row, {10, 10}, "Grid" + std::to_string(g));
    auto* grid = holder->gameObject()->AddComponent<GridLayoutGroup>();
    grid->set_cellSize({50, 50});
    // Both grids push into one list, so indices 0 to 4 are the first grid's slots and last[3] is
    // its fourth.
    for (int i = 0; i < 5; ++i) last.push_back(Child(grid, {10, 10}));
    grids.push_back(grid);
  }
  // The row has to be laid out before the grids, because it gives each of them (400 - 10) / 2 =
  // 195 of width. The other order would place the slots for the old width of 10.
  Step();
  // Each grid is 195 wide: three columns, so the fourth slot starts the second row.
  EXPECT_NEAR(Placed(last[3]).y, 50, 1e-4f);
  dynamic_cast<RectTransform*>(row->transform())->set_sizeDelta({600, 200});
  Step();
  // 295 wide: five columns, all in the first row, in the same frame.
  EXPECT_NEAR(Placed(last[3]).y, 0, 1e-4f);
  // The fourth slot follows three cells of 50 in the same row.
  EXPECT_NEAR(Placed(last[3]).x, 150, 1e-4f);
  // One pass for each of the two steps: the new width from the row is handled in the grid's
  // regular pass of that frame, not in an extra one.
  EXPECT_EQ(grids[0]->layoutCount(), 2);
}

}  // namespace
