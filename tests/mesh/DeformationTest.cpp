// Touches on the generated grids, through a main camera and the primary pointer: the triangle
// a grid reports, the area filler's stroke, and the self-contained grid that the finger
// raises while its collider keeps the old shape until the finger lifts.
#include <gtest/gtest.h>

#include <vector>

#include "mesh/AreaFiller.h"
#include "mesh/MeshFixture.h"
#include "mesh/PlaneGeneration.h"
#include "mesh/PlaneMeshGeneration.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "support/MathExpect.h"

namespace MeshTest {
namespace {

using Engine::Testing::ExpectNear;
using Project::Mesh::AreaFiller;
using Project::Mesh::PlaneGeneration;
using Project::Mesh::PlaneMeshGeneration;

struct Heard {
  int triangle;
  Vector3 centre;
};

class DeformationTest : public MeshFixture {
 protected:
  // A touchable 3 x 3 grid of side 1 (vertices at -0.5, 0, 0.5) whose collider follows it.
  PlaneMeshGeneration* Grid(Vector3 at = {0, 0, 0}) {
    Engine::GameObject* go = Engine::GameObject::Create("Grid");
    go->transform()->set_position(at);
    auto* grid = go->AddComponent<PlaneMeshGeneration>();
    grid->set_exculdeMeshByTouch(true);
    grid->set_recalculateMeshCollider(true);
    grid->set_grid(3, 3, 1);
    grid->GenerateMesh();
    grid->OnInteractedWithTriangle.Add([this](int t, Vector3 c) { heard.push_back({t, c}); });
    return grid;
  }
  AreaFiller* Filler(PlaneMeshGeneration* grid) {
    Engine::GameObject* go = Engine::GameObject::Create("Filler");
    go->SetActive(false);
    auto* filler = go->AddComponent<AreaFiller>();
    filler->set_planeMeshGeneration(grid);
    go->SetActive(true);
    return filler;
  }
  static void ExpectHeights(const std::vector<Vector3>& vertices, const std::vector<float>& want) {
    ASSERT_EQ(vertices.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(vertices[i].y, want[i], 1e-5f) << "vertex " << i;
  }
  std::vector<Heard> heard;
};

TEST_F(DeformationTest, AHeldPointerReportsTheTouchedTriangleOfTheGridsOwnCollider) {
  PlaneMeshGeneration* grid = Grid({0, 0, 1});
  // Cell (1, 1) has p = 4: triangles 18 (4, 7, 8) above its diagonal, 21 (4, 8, 5) below.
  Hold({0.4f, 0, 1.1f});
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].triangle, 21);
  ExpectNear(heard[0].centre, {1.0f / 3, 0, 1 + 1.0f / 6});  // in world space
  ExpectNear(grid->InteractedPoint(), heard[0].centre);
  Hold({0.1f, 0, 1.4f});
  ASSERT_EQ(heard.size(), 2u) << "once per frame held";
  EXPECT_EQ(heard[1].triangle, 18);
  Lift();
  Step();
  EXPECT_EQ(heard.size(), 2u) << "nothing while the pointer is up";

  // A box between the camera and the grid takes the ray: nothing of the grid's is reported.
  Engine::GameObject* box = Engine::GameObject::Create("Box");
  box->transform()->set_position({0.25f * 0.75f, 1, 1.25f * 0.75f});
  box->transform()->set_localScale({0.3f, 0.3f, 0.3f});
  box->AddComponent<Engine::BoxCollider>();
  Hold({0.25f, 0, 1.25f});
  EXPECT_EQ(heard.size(), 2u);
  // Filtered to a layer the box is not on, the ray passes it and finds the grid.
  Lift();
  box->set_layer(4);
  grid->set_filteredLayer("Default");
  Hold({0.25f, 0, 1.25f});
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(DeformationTest, TheAreaFillerRaisesEveryTriangleAlongTheStrokeOnceOnRelease) {
  PlaneMeshGeneration* grid = Grid();
  AreaFiller* filler = Filler(grid);
  // From the centre of triangle 0 (cell 0, above its diagonal) to that of triangle 6 (cell 1,
  // above its diagonal): the line z = -1/6 crosses triangle 3 (cell 0, below) in between.
  Hold({-0.4f, 0, -0.1f});
  Hold({-0.35f, 0, -0.05f});
  EXPECT_EQ(filler->RecordedTriangles(), (std::vector<int>{0})) << "a triangle met twice is recorded once";
  Lift();
  EXPECT_EQ(filler->RecordedTriangles(), (std::vector<int>{0})) << "one triangle: kept, nothing raised";
  ExpectHeights(grid->Vertecies(), std::vector<float>(9, 0));

  Hold({0.1f, 0, -0.1f});
  EXPECT_EQ(filler->RecordedTriangles(), (std::vector<int>{0, 6}));
  Lift();
  EXPECT_TRUE(capture->Contains(Engine::LogLevel::Info, "distance = 0.5, traveledDistance = 0.1"));
  // Triangles 0 (0, 3, 4), 6 (1, 4, 5) and 3 (0, 4, 1), each raising its vertices by 0.1.
  ExpectHeights(grid->Vertecies(), {0.2f, 0.2f, 0, 0.1f, 0.3f, 0.1f, 0, 0, 0});
  ExpectNear(grid->MeshReference()->vertices[4], {0, 0.3f, 0});
  EXPECT_TRUE(filler->RecordedTriangles().empty() && filler->RecordedPositions().empty());
  Engine::RaycastHit hit;
  ASSERT_TRUE(Engine::Physics::Raycast(Engine::Ray({0, 2, 0}, {0, -1, 0}), hit));
  EXPECT_NEAR(hit.point.y, 0.3f, 1e-4f) << "the collider has the raised grid";

  // Disabled, it hears nothing; enabled again, it does.
  filler->set_enabled(false);
  Hold({-0.4f, 0, -0.1f});
  EXPECT_TRUE(filler->RecordedTriangles().empty());
  Lift();
  filler->set_enabled(true);
  Hold({-0.4f, 0, -0.1f});
  EXPECT_EQ(filler->RecordedTriangles().size(), 1u);
}

TEST_F(DeformationTest, AFillerWithoutAGridSaysSoAndIgnoresStrokes) {
  AreaFiller* filler = Filler(nullptr);
  EXPECT_TRUE(capture->Contains(Engine::LogLevel::Warning, "AreaFiller on 'Filler': no PlaneMeshGeneration to fill"));
  filler->AddTriangleInfo(0, {0, 0, 0});
  filler->AddTriangleInfo(6, {1, 0, 0});
  filler->ExcludeMesh();
  EXPECT_TRUE(filler->RecordedTriangles().empty());
}

class PlaneGenerationTest : public MeshFixture {
 protected:
  PlaneGeneration* Plane(int size, float radius, float amplitude) {
    Engine::GameObject* go = Engine::GameObject::Create("Plane");
    go->SetActive(false);
    auto* plane = go->AddComponent<PlaneGeneration>();
    plane->set_references(go->AddComponent<Engine::MeshFilter>(), go->AddComponent<Engine::MeshCollider>());
    plane->set_deformation(size, radius, amplitude);
    go->SetActive(true);
    return plane;
  }
};

TEST_F(PlaneGenerationTest, TheGridIsAUnitSquareAndExcludeMeshRaisesWhatIsWithinReach) {
  PlaneGeneration* plane = Plane(3, 0, 1);
  ExpectNear(plane->vertecies()[0], {-0.5f, 0, -0.5f});
  ExpectNear(plane->vertecies()[5], {0.5f, 0, 0});
  EXPECT_EQ(plane->triangles(), (std::vector<int>{0, 3, 4, 0, 4, 1, 1, 4, 5, 1, 5, 2, 3, 6, 7, 3, 7, 4, 4, 7, 8, 4, 8, 5}));
  EXPECT_EQ(plane->mesh()->normals.size(), 9u);
  EXPECT_EQ(plane->gameObject()->GetComponent<Engine::MeshFilter>()->sharedMesh(), plane->mesh());

  struct Case {
    float radius;
    Vector3 centre;
    std::vector<int> raised;
  };
  const Case cases[] = {{0, {0, 0, 0}, {4}},
                        {0, {0.1f, 0, 0}, {}},
                        {0.5f, {0, 0, 0}, {1, 3, 4, 5, 7}},
                        {0.3f, {0.5f, 0, 0.5f}, {8}},
                        {0.75f, {0.5f, 0, 0.5f}, {4, 5, 7, 8}}};
  for (const Case& c : cases) {
    plane->GenerateMesh();
    plane->set_deformation(3, c.radius, 1);
    plane->ExcludeMesh(c.centre);
    std::vector<int> raised;
    for (int i = 0; i < 9; ++i)
      if (plane->vertecies()[static_cast<std::size_t>(i)].y == 1) raised.push_back(i);
    EXPECT_EQ(raised, c.raised) << "radius " << c.radius;
    EXPECT_EQ(plane->mesh()->vertices[static_cast<std::size_t>(c.raised.empty() ? 0 : c.raised[0])].y,
              c.raised.empty() ? 0 : 1);
  }
}

TEST_F(PlaneGenerationTest, AHeldFingerKeepsRaisingAndTheColliderCatchesUpOnRelease) {
  PlaneGeneration* plane = Plane(5, 0.2f, 0.05f);
  // Cell (2, 2) above its diagonal: vertices 12, 17, 18 at (0, 0), (0, 0.25), (0.25, 0.25)
  // are within 0.2 of the centre (1/12, 1/6); 13 at (0.25, 0) is not.
  const Vector3 at{0.05f, 0, 0.15f};
  for (int frame = 0; frame < 3; ++frame) Hold(at);
  ExpectNear(plane->midPoint(), {1.0f / 12, 0.1f, 1.0f / 6});
  std::vector<float> want(25, 0);
  want[12] = want[17] = want[18] = 0.15f;
  for (std::size_t i = 0; i < 25; ++i) EXPECT_NEAR(plane->vertecies()[i].y, want[i], 1e-5f) << i;
  EXPECT_NEAR(plane->mesh()->vertices[17].y, 0.15f, 1e-5f) << "the mesh follows at once";

  Engine::RaycastHit hit;
  const Engine::Ray down({0.02f, 2, 0.2f}, {0, -1, 0});
  ASSERT_TRUE(Engine::Physics::Raycast(down, hit));
  EXPECT_NEAR(hit.point.y, 0, 1e-5f) << "the collider keeps the old shape while held";
  Lift();
  ASSERT_TRUE(Engine::Physics::Raycast(down, hit));
  EXPECT_GT(hit.point.y, 0.1f);
  Step();
  EXPECT_NEAR(plane->vertecies()[12].y, 0.15f, 1e-5f) << "nothing more once lifted";
}

TEST_F(PlaneGenerationTest, MissingReferencesAreReportedAndTheGridStillBuilds) {
  auto* plane = Engine::GameObject::Create("Bare")->AddComponent<PlaneGeneration>();
  EXPECT_TRUE(capture->Contains(Engine::LogLevel::Warning, "PlaneGeneration on 'Bare': no mesh filter set"));
  EXPECT_EQ(plane->mesh()->vertices.size(), 4u);
  Hold({0, 0, 0});
  Lift();
}

}  // namespace
}  // namespace MeshTest
