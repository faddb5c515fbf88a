// Baking: bad settings are reported and replaced, the mesh follows the surface's life.
#include <cmath>

#include "platform/context/Context.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavigationSystem.h"
#include "support/ContextFixture.h"
#include "support/NavigationLevel.h"

using namespace Engine;
using namespace NavigationTest;

namespace {

// Bakes surfaces directly and asks what mesh the navigation system then holds, what was logged and
// where agents and samples land. Geometry goes in before Bake, which hands back the surface whose
// mesh and settings are read. No frames are stepped, so a change to a surface must show in the
// system as soon as the call returns.
class NavMeshBakeTest : public Engine::Testing::ContextFixture {
 protected:
  NavigationSystem& navigation() { return *engine.context.navigation; }
};

TEST_F(NavMeshBakeTest, BadSettingsAreReportedAndReplacedByTheDefaults) {
  struct Case {
    const char* name;
    NavMeshBuildSettings settings;
    const char* logged;
  };
  const Case cases[] = {
      {"negative radius", {-1, 2, 0.4f, 45, 0}, "agent radius"},
      {"zero height", {0.5f, 0, 0.4f, 45, 0}, "agent height"},
      {"infinite climb", {0.5f, 2, INFINITY, 45, 0}, "agent climb"},
      {"slope of 95 degrees", {0.5f, 2, 0.4f, 95, 0}, "agent slope"},
      {"cell size not a number", {0.5f, 2, 0.4f, 45, NAN}, "cell size"},
      {"cell size too fine for the floor", {0.5f, 2, 0.4f, 45, 1e-4f}, "too fine"},
  };
  AddFloor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, made before the bake, so the single warning counted below
    // belongs to this setting.
    LogCapture capture;
    NavMeshSurface* surface = Bake(c.settings);
    ASSERT_NE(surface->navMeshData(), nullptr);
    EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, c.logged));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "NavMeshSurface 'Level'"));
    const NavMeshBuildSettings used = surface->navMeshData()->settings();
    EXPECT_TRUE(used.agentRadius > 0 && used.agentHeight > 0 && std::isfinite(used.agentClimb));
    // Comparisons with NaN are false, so these also rule out NaN. The first four rows pass a cell
    // size of 0, which draws no warning of its own, yet the size used is above 0.
    EXPECT_TRUE(used.agentSlope > 0 && used.agentSlope < 90 && used.cellSize > 0);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({1, 0, 1}, hit, 0.5f, NavMesh::AllAreas));
    // Removed at once, so the next case's surface is the one whose mesh is in use.
    GameObject::DestroyImmediate(surface->gameObject());
  }
}

TEST_F(NavMeshBakeTest, TheMeshInUseIsTheEnabledSurfaces) {
  AddFloor();
  NavMeshSurface* surface = Bake();
  EXPECT_EQ(navigation().mesh(), surface->navMeshData());
  NavMeshAgent* agent = AddAgent({0, 0, 0});
  EXPECT_TRUE(agent->isOnNavMesh());

  surface->set_enabled(false);
  EXPECT_EQ(navigation().mesh(), nullptr);
  EXPECT_FALSE(agent->isOnNavMesh());
  // Enabling puts the mesh back in use and the agent back on it, with no BuildNavMesh call from
  // here.
  surface->set_enabled(true);
  EXPECT_EQ(navigation().mesh(), surface->navMeshData());
  EXPECT_TRUE(agent->isOnNavMesh());

  // A second bake after the geometry grew: the agent is placed on the new mesh.
  AddBox("Annex", {20, -0.1f, 0}, {20, 0.2f, 20}, NavMeshSource::kWalkable);
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_EQ(navigation().mesh(), surface->navMeshData());
  EXPECT_TRUE(agent->isOnNavMesh());
  NavMeshHit hit;
  // The annex covers x from 10 to 30, so the point at 25 shows that the new geometry was baked.
  EXPECT_TRUE(NavMesh::SamplePosition({25, 0, 0}, hit, 0.5f, NavMesh::AllAreas));

  GameObject::DestroyImmediate(surface->gameObject());
  EXPECT_EQ(navigation().mesh(), nullptr);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_EQ(navigation().agentCount(), 1u);
}

TEST_F(NavMeshBakeTest, ManyAgentsOutgrowTheCrowdAndStayOnIt) {
  AddFloor();
  Bake();
  std::vector<NavMeshAgent*> agents;
  // Rows of 18, 1 m apart: x runs from -9 to 8 and z from -9 to 7, since the last agent, 299,
  // falls in row 16.
  for (int i = 0; i < 300; ++i) agents.push_back(AddAgent({-9.0f + (i % 18), 0, -9.0f + (i / 18)}));
  for (NavMeshAgent* a : agents) EXPECT_TRUE(a->isOnNavMesh());
  for (NavMeshAgent* a : agents) EXPECT_TRUE(a->SetDestination({0, 0, 0}));
  navigation().Update(1.0f / 60);
  EXPECT_EQ(navigation().agentCount(), agents.size());
}

TEST_F(NavMeshBakeTest, AnAreaOutOfRangeIsReportedAndBakedAsWalkable) {
  LogCapture capture;
  AddBox("Floor", {0, -0.1f, 0}, {20, 0.2f, 20}, 40);
  NavMeshSurface* surface = Bake();
  ASSERT_NE(surface->navMeshData(), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "NavMeshSource 'Floor': area 40"));
  NavMeshHit hit;
  // Mask 1 << 0 searches area 0 alone, so a hit shows that area 40, which has no bit in a 32-bit
  // mask, was baked as 0.
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, 1 << 0));
}

}  // namespace
