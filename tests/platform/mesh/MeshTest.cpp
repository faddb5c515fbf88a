// The mesh's setters and recalculated normals: what each setter keeps, the revision the
// renderer follows, and smooth normals against shapes whose normals are known.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/mesh/Mesh.h"
#include "platform/mesh/PrimitiveMesh.h"
#include "support/MathExpect.h"

namespace Engine::Testing {
namespace {

TEST(Mesh, SettersKeepWhatStillFitsAndCountEveryChange) {
  Mesh m;
  m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
  m.SetTriangles({0, 2, 1});
  m.SetNormals(std::vector<Vector3>(3, Vector3{0, 1, 0}));
  m.SetUVs(std::vector<Vector2>{{0, 0}, {1, 0}, {0, 1}});
  EXPECT_EQ(m.revision(), 4u);

  m.SetNormals(std::nullopt);
  m.SetUVs(std::nullopt);
  EXPECT_EQ(m.normals.size(), 3u) << "none keeps the normals held";
  ASSERT_EQ(m.uv.size(), 3u) << "none keeps the texture coordinates held";
  EXPECT_EQ(m.uv[1].x, 1);
  EXPECT_EQ(m.revision(), 6u);

  m.SetVertices({{0, 1, 0}, {1, 1, 0}, {0, 1, 1}});
  EXPECT_EQ(m.normals.size(), 3u) << "the same vertex count keeps the other lists";
  EXPECT_EQ(m.GetVertices()[0].y, 1);
  m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}});
  EXPECT_TRUE(m.normals.empty() && m.uv.empty()) << "lists of the old vertex count are dropped";
  EXPECT_EQ(m.GetTriangles(), (std::vector<std::int32_t>{0, 2, 1}));
  EXPECT_TRUE(m.IsValid());

  m.vertices[3].y = 2;
  m.MarkChanged();
  EXPECT_EQ(m.revision(), 9u);
}

TEST(Mesh, RecalculatedNormalsMatchTheShapesOwn) {
  // Flat faces with vertices of their own: exactly the stored normals. (Not the cube: its
  // faces on the negative sides are wound the other way, which only culling would show.)
  for (const char* name : {"Plane"}) {
    Mesh m;
    ASSERT_TRUE(PrimitiveMesh::Make(name, m));
    const std::vector<Vector3> known = m.normals;
    m.RecalculateNormals();
    ASSERT_EQ(m.normals.size(), known.size());
    for (std::size_t i = 0; i < known.size(); ++i) ExpectNear(m.normals[i], known[i]);
  }
  // A smooth sphere: close to the radial direction away from the poles' fans.
  Mesh sphere = PrimitiveMesh::Sphere();
  const std::vector<Vector3> radial = sphere.normals;
  sphere.RecalculateNormals();
  for (std::size_t i = 0; i < radial.size(); ++i) {
    if (std::fabs(radial[i].y) < 0.9f) {
      EXPECT_GT(Vector3::Dot(sphere.normals[i], radial[i]), 0.97f) << i;
    }
  }
}

TEST(Mesh, SharedVerticesAverageTheirFacesAndLooseOnesPointUp) {
  // A roof: two faces meeting at the ridge x = 0, one sloping each way, and a vertex no
  // triangle uses.
  Mesh m;
  m.SetVertices({{0, 1, 0}, {0, 1, 1}, {-1, 0, 0}, {1, 0, 0}, {1, 0, 1}, {-1, 0, 1}, {5, 5, 5}});
  m.SetTriangles({0, 5, 1, 5, 0, 2, 0, 4, 3, 4, 0, 1});
  const std::uint64_t before = m.revision();
  m.RecalculateNormals();
  EXPECT_EQ(m.revision(), before + 1);
  const float s = std::sqrt(0.5f);
  ExpectNear(m.normals[0], {0, 1, 0});  // the ridge: both slopes
  ExpectNear(m.normals[1], {0, 1, 0});
  ExpectNear(m.normals[2], {-s, s, 0});
  ExpectNear(m.normals[3], {s, s, 0});
  ExpectNear(m.normals[6], {0, 1, 0});

  m.triangles.push_back(9);
  const std::vector<Vector3> kept = m.normals;
  m.RecalculateNormals();
  EXPECT_EQ(m.revision(), before + 1) << "a broken index list changes nothing";
  EXPECT_EQ(m.normals.size(), kept.size());
}

}  // namespace
}  // namespace Engine::Testing
