// The closest point on a real baked mesh: a 20 x 20 m floor whose east half is area 3,
// with a wall standing in the middle of the west half.
#include <cmath>

#include "platform/navigation/NavMesh.h"
#include "support/ContextFixture.h"
#include "support/NavigationLevel.h"

using namespace Engine;
using namespace NavigationTest;

namespace {

constexpr int kEast = 3;

class NavMeshSampleTest : public Engine::Testing::ContextFixture {
 protected:
  void SetUp() override {
    AddBox("West", {-5, -0.1f, 0}, {10, 0.2f, 20}, NavMeshSource::kWalkable);
    AddBox("East", {5, -0.1f, 0}, {10, 0.2f, 20}, kEast);
    AddBox("Wall", {-5, 1, 0}, {2, 2, 2}, NavMeshSource::kNotWalkable);
    ASSERT_NE(Bake()->navMeshData(), nullptr);
  }
};

TEST_F(NavMeshSampleTest, FindsTheClosestPointWithinTheDistance) {
  struct Case {
    const char* name;
    Vector3 source;
    float maxDistance;
    bool found;
    Vector3 expected;  // where the point lies, when found
  };
  const Case cases[] = {
      {"above the floor", {-2, 0.6f, 3}, 1, true, {-2, 0, 3}},
      {"on the floor", {2, 0, -3}, 0.1f, true, {2, 0, -3}},
      // The mesh ends an agent radius (0.5) inside the floor's edge at x = 10.
      {"beside the mesh, within reach", {10.5f, 0, 0}, 1.5f, true, {9.5f, 0, 0}},
      {"beside the mesh, out of reach", {10.5f, 0, 0}, 0.8f, false, {}},
      {"far away", {40, 0, 40}, 5, false, {}},
      {"in the wall's footprint, out of reach", {-5, 0, 0}, 1, false, {}},
      {"in the wall's footprint, within reach", {-5, 0, 0}, 2, true, {-5, 0, 1.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshHit hit;
    hit.hit = !c.found;  // overwritten either way
    const bool found = NavMesh::SamplePosition(c.source, hit, c.maxDistance, NavMesh::AllAreas);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) continue;
    EXPECT_LE(hit.distance, c.maxDistance);
    EXPECT_NEAR(hit.distance, Vector3::Distance(hit.position, c.source), 1e-4f);
    // The mesh lies within a cell (1/6 m) of the expected point, on the surface.
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.25f);
    EXPECT_NEAR(hit.position.y, c.expected.y, 0.2f);
    EXPECT_NEAR(std::abs(hit.position.z), std::abs(c.expected.z), 0.25f);
  }
}

TEST_F(NavMeshSampleTest, TheAreaMaskChoosesTheAreasSearched) {
  const Vector3 onEast{6, 0, 6};
  struct Case {
    int mask;
    bool found;
    int hitMask;
  };
  for (const Case c : {Case{NavMesh::AllAreas, true, 1 << kEast}, Case{1 << kEast, true, 1 << kEast},
                       Case{1 << 0, false, 0}, Case{(1 << 0) | (1 << kEast), true, 1 << kEast}, Case{1 << 5, false, 0}}) {
    SCOPED_TRACE(c.mask);
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(onEast, hit, 1, c.mask), c.found);
    EXPECT_EQ(hit.mask, c.hitMask);
  }
  // West of the border only the west half is searched: the point found is across it.
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({1, 0, 6}, hit, 2, 1 << 0));
  EXPECT_LE(hit.position.x, 0.05f);
  EXPECT_EQ(hit.mask, 1 << 0);
}

TEST_F(NavMeshSampleTest, BadArgumentsFindNothing) {
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, -1, NavMesh::AllAreas));
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, NAN, NavMesh::AllAreas));
  EXPECT_FALSE(NavMesh::SamplePosition({NAN, 0, 0}, hit, 1, NavMesh::AllAreas));
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1, 0));
  EXPECT_FALSE(hit.hit);
}

}  // namespace
