// The generators' tables: vertices, indices and texture coordinates of the grid, the disc
// and the quad, their edge cases, and what the base hands to the filter and the collider.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mesh/CirculerMeshGeneration.h"
#include "mesh/MeshFixture.h"
#include "mesh/PlaneMeshGeneration.h"
#include "mesh/QuadGenerator.h"
#include "platform/physics/Physics.h"
#include "support/MathExpect.h"

namespace MeshTest {
namespace {

using Engine::Testing::ExpectNear;
using Project::Mesh::CirculerMeshGeneration;
using Project::Mesh::PlaneMeshGeneration;
using Project::Mesh::QuadGenerator;

// Each test builds its shapes on new objects in the fixture's empty scene and reads the tables
// straight after the build. Objects made earlier in a test stay in the scene beside later ones.
class MeshGeneratorTest : public MeshFixture {
 protected:
  // Size and collider flag are set before GenerateMesh, so the build sees them. The call is
  // synchronous: no frame has to run before the arrays are read.
  PlaneMeshGeneration* Grid(int width, int height, float distance, bool collider = true) {
    auto* grid = Engine::GameObject::Create("Grid")->AddComponent<PlaneMeshGeneration>();
    grid->set_recalculateMeshCollider(collider);
    grid->set_grid(width, height, distance);
    grid->GenerateMesh();
    return grid;
  }
};

TEST_F(MeshGeneratorTest, AGridOfThreeByTwoSpansTheLongerSideAndScalesTheOther) {
  PlaneMeshGeneration* grid = Grid(3, 2, 1);
  // The scaled side follows the ratio of vertex counts, not of cells: 1 * 2 / 3 gives a depth of
  // 2/3, so z runs from -1/3 to 1/3. A ratio of cells (1 to 2) would give 0.25 here.
  const float b = 1.0f / 3;
  const std::vector<Vector3> vertices = {{-0.5f, 0, -b}, {0, 0, -b}, {0.5f, 0, -b}, {-0.5f, 0, b}, {0, 0, b}, {0.5f, 0, b}};
  // Fatal on a mismatch, because the loop below indexes the grid's array by the expected size.
  ASSERT_EQ(grid->NumberOfVertecies(), 6);
  for (std::size_t i = 0; i < vertices.size(); ++i) ExpectNear(grid->Vertecies()[i], vertices[i]);
  // A cell with lower-left vertex p and row width w gives (p, p+w, p+w+1) and (p, p+w+1, p+1);
  // with w = 3, cell 1 gives 1, 4, 5 and 1, 5, 2.
  EXPECT_EQ(grid->Triangles(), (std::vector<int>{0, 3, 4, 0, 4, 1, 1, 4, 5, 1, 5, 2}));
  // NumberOfTriangles counts indices, not triangles: 2 cells * 2 triangles * 3 indices = 12.
  EXPECT_EQ(grid->NumberOfTriangles(), 12);
  ASSERT_TRUE(grid->UVs().has_value());
  const std::vector<Engine::Vector2> uv = {{0, 0}, {0.5f, 0}, {1, 0}, {0, 1}, {0.5f, 1}, {1, 1}};
  ASSERT_EQ(grid->UVs()->size(), uv.size());
  for (std::size_t i = 0; i < uv.size(); ++i) {
    EXPECT_FLOAT_EQ((*grid->UVs())[i].x, uv[i].x) << i;
    EXPECT_FLOAT_EQ((*grid->UVs())[i].y, uv[i].y) << i;
  }
  EXPECT_FALSE(grid->Normals().has_value());

  // Taller than wide: x is the scaled side.
  PlaneMeshGeneration* tall = Grid(2, 4, 3);
  // Here z spans the full 3 and x spans 3 * 2 / 4 = 1.5, hence the corner at (-0.75, -1.5).
  ExpectNear(tall->Vertecies().front(), {-0.75f, 0, -1.5f});
  ExpectNear(tall->Vertecies().back(), {0.75f, 0, 1.5f});
  EXPECT_EQ(tall->NumberOfTriangles(), 6 * 1 * 3);
}

TEST_F(MeshGeneratorTest, GridSizesBelowTwoHaveNoCellsAndNoBrokenNumbers) {
  struct Case {
    int width, height, vertices;
  };
  // A side of one vertex has no interval to divide by, which is where an infinity or NaN could
  // arise. Zero or negative sizes must give an empty table, not a negative count: -2 x 2 expects 0
  // vertices.
  for (const Case c : {Case{1, 3, 3}, Case{3, 1, 3}, Case{1, 1, 1}, Case{0, 4, 0}, Case{-2, 2, 0}}) {
    PlaneMeshGeneration* grid = Grid(c.width, c.height, 1);
    EXPECT_EQ(grid->NumberOfTriangles(), 0) << c.width << "x" << c.height;
    EXPECT_EQ(grid->NumberOfVertecies(), c.vertices) << c.width << "x" << c.height;
    for (const Vector3& v : grid->Vertecies()) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.z));
    EXPECT_TRUE(grid->MeshReference()->IsValid());
  }
}

TEST_F(MeshGeneratorTest, TheBaseUploadsTheArraysRecalculatesNormalsAndFeedsFilterAndCollider) {
  PlaneMeshGeneration* grid = Grid(3, 3, 2);
  auto* go = grid->gameObject();
  ASSERT_NE(go->GetComponent<Engine::MeshFilter>(), nullptr) << "added when missing";
  ASSERT_NE(go->GetComponent<Engine::MeshRenderer>(), nullptr);
  ASSERT_NE(go->GetComponent<Engine::MeshCollider>(), nullptr);
  const auto mesh = grid->MeshReference();
  EXPECT_EQ(go->GetComponent<Engine::MeshFilter>()->sharedMesh(), mesh);
  EXPECT_EQ(mesh->vertices.size(), 9u);
  EXPECT_EQ(mesh->triangles.size(), 24u);
  ASSERT_EQ(mesh->normals.size(), 9u) << "recalculated, as the grid has none of its own";
  for (const Vector3& n : mesh->normals) ExpectNear(n, {0, 1, 0});
  EXPECT_EQ(mesh->uv.size(), 9u);

  // The collider has the grid: a ray down reads its triangle and texture coordinate.
  Engine::RaycastHit hit;
  // The side of 2 puts vertices at -1, 0 and 1, so (0.6, -0.2) lies in the cell x 0..1, z -1..0.
  // It is 0.6 across and 0.8 up, thus above the diagonal. The texture coordinates are (0.6 + 1) /
  // 2 = 0.8 and (-0.2 + 1) / 2 = 0.4.
  ASSERT_TRUE(Engine::Physics::Raycast(Engine::Ray({0.6f, 3, -0.2f}, {0, -1, 0}), hit));
  EXPECT_EQ(hit.collider, go->GetComponent<Engine::MeshCollider>());
  // The hit counts whole triangles, two per cell, so cell 1 starts at 2; its first entry in the
  // index array is 6.
  EXPECT_EQ(hit.triangleIndex, 2) << "cell 1 (p = 1), its first triangle 1, 4, 5";
  EXPECT_NEAR(hit.textureCoord.x, 0.8f, 1e-4f);
  EXPECT_NEAR(hit.textureCoord.y, 0.4f, 1e-4f);

  // A second build reuses the mesh.
  grid->GenerateMesh();
  EXPECT_EQ(grid->MeshReference(), mesh);
  // Without _recalculateMeshCollider the collider never gets the mesh.
  PlaneMeshGeneration* loose = Grid(3, 3, 2, false);
  loose->transform()->set_position({10, 0, 0});
  EXPECT_TRUE(loose->meshCollider()->sharedMesh().vertices.empty());
}

TEST_F(MeshGeneratorTest, DiscStepsAndTheirTriangleCounts) {
  struct Case {
    float smoothness, step;
    int triangles;
  };
  // The expected steps fit 45 - 40 * smoothness, with smoothness held to 0..1 and the result
  // lowered to a multiple of 5: 0.3 gives 33, then 30; 0.9 gives 9, then 5. The triangle count is
  // the whole steps in 360 degrees, so a step of 25 gives 14.
  const Case cases[] = {{0, 45, 8}, {1, 5, 72}, {0.5f, 25, 14}, {-1, 45, 8}, {3, 5, 72}, {0.3f, 30, 12}, {0.9f, 5, 72}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(CirculerMeshGeneration::StepFor(c.smoothness), c.step) << c.smoothness;
    auto* disc = Engine::GameObject::Create("Disc")->AddComponent<CirculerMeshGeneration>();
    disc->set_disc(2, c.smoothness);
    disc->GenerateMesh();
    EXPECT_EQ(disc->NumberOfTriangles(), 3 * c.triangles) << c.smoothness;
    EXPECT_EQ(disc->NumberOfVertecies(), 3 * (c.triangles + 1)) << "one triple more than indexed";
    const std::vector<int>& tri = disc->Triangles();
    for (int k = 0; k < c.triangles; ++k) {
      const auto at = static_cast<std::size_t>(3 * k);
      // Triangles share no vertices: triangle k owns the triple from 3k and lists it backwards,
      // which sets its winding.
      EXPECT_EQ(tri[at], 3 * k + 2);
      EXPECT_EQ(tri[at + 1], 3 * k + 1);
      EXPECT_EQ(tri[at + 2], 3 * k);
    }
    EXPECT_TRUE(disc->MeshReference()->IsValid());
    EXPECT_FALSE(disc->Normals().has_value() || disc->UVs().has_value());
  }
}

// 14 steps of 25 degrees make 350; a fifteenth would pass 360, so the last 10 degrees stay open.
TEST_F(MeshGeneratorTest, ADiscOfTwentyFiveDegreeStepsStopsAtThreeHundredFifty) {
  auto* disc = Engine::GameObject::Create("Disc")->AddComponent<CirculerMeshGeneration>();
  disc->set_disc(2, 0.5f);
  disc->GenerateMesh();
  const std::vector<Vector3>& v = disc->Vertecies();
  // Rim point at radius 2, with the angle measured from +x towards +z.
  auto point = [](float degrees) {
    const double r = degrees * 3.14159265358979 / 180;
    return Vector3{2 * static_cast<float>(std::cos(r)), 0, 2 * static_cast<float>(std::sin(r))};
  };
  // Up to and including 14, to cover the unindexed triple as well. Each triple is rim, centre,
  // next rim, so neighbours repeat their common rim point: entry 3k + 2 equals entry 3(k + 1).
  for (int k = 0; k <= 14; ++k) {
    ExpectNear(v[static_cast<std::size_t>(3 * k)], point(25.0f * static_cast<float>(k)));
    ExpectNear(v[static_cast<std::size_t>(3 * k + 1)], {0, 0, 0});
    ExpectNear(v[static_cast<std::size_t>(3 * k + 2)], point(25.0f * static_cast<float>(k + 1)));
  }
  // The last indexed triangle (13) ends at 350 degrees; the unindexed triple runs past 360.
  ExpectNear(v[3 * 13 + 2], point(350));
  ExpectNear(v[3 * 14 + 2], point(375));
}

TEST_F(MeshGeneratorTest, TheQuadIsBuiltOnTheFirstFrameOverTheUnitSquare) {
  // The test never calls GenerateMesh: the component builds itself once a frame runs, so the null
  // check has to come before Step.
  auto* quad = Engine::GameObject::Create("Quad")->AddComponent<QuadGenerator>();
  EXPECT_EQ(quad->MeshReference(), nullptr) << "not at creation";
  Step();
  ASSERT_NE(quad->MeshReference(), nullptr);
  const std::vector<Vector3> vertices = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}};
  for (std::size_t i = 0; i < 4; ++i) ExpectNear(quad->Vertecies()[i], vertices[i]);
  // The same cell pattern as the grid's with a row width of 2 and p = 0. This winding makes the
  // recalculated normals point up, as the quad supplies none.
  EXPECT_EQ(quad->Triangles(), (std::vector<int>{0, 2, 3, 0, 3, 1}));
  EXPECT_FALSE(quad->Normals().has_value() || quad->UVs().has_value());
  for (const Vector3& n : quad->MeshReference()->normals) ExpectNear(n, {0, 1, 0});
}

}  // namespace
}  // namespace MeshTest
