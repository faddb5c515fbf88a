// The generated shapes: whole triangles, unit normals pointing out of the shape, the sizes
// renderers rely on, and unknown names refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/mesh/PrimitiveMesh.h"

using Engine::Mesh;
using Engine::PrimitiveMesh;
using Engine::Vector3;

namespace {

// Asks for five shapes by name and measures each mesh vertex by vertex against the half extents in
// a table. The test stops at a mesh that cannot be made or lacks a normal per vertex, since later
// checks index both lists together. A last case asks for an unknown name.
struct Shape {
  const char* name;
  Vector3 extent;  // half the size of its bounding box
};

TEST(PrimitiveMesh, EveryShapeIsWholeWithOutwardUnitNormalsAndItsSize) {
  const Shape shapes[] = {{"Cube", {0.5f, 0.5f, 0.5f}},
                          {"Plane", {5, 0, 5}},
                          {"Sphere", {0.5f, 0.5f, 0.5f}},
                          {"Cylinder", {0.5f, 1, 0.5f}},
                          {"Capsule", {0.5f, 1, 0.5f}}};
  for (const Shape& s : shapes) {
    Mesh m;
    ASSERT_TRUE(PrimitiveMesh::Make(s.name, m)) << s.name;
    EXPECT_TRUE(PrimitiveMesh::Exists(s.name));
    std::string why;
    EXPECT_TRUE(m.IsValid(&why)) << s.name << ": " << why;
    ASSERT_EQ(m.normals.size(), m.vertices.size()) << s.name;
    EXPECT_GT(m.triangleCount(), 0u) << s.name;
    // Largest distance from the origin along each axis. For a centred shape this is half its size,
    // so the 10 by 10 plane gives 5, 0, 5.
    Vector3 most{0, 0, 0};
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
      const Vector3 p = m.vertices[i], n = m.normals[i];
      EXPECT_NEAR(n.magnitude(), 1, 1e-4f) << s.name << " vertex " << i;
      // The plane's points lie at y = 0 and its normals along y, so the product is 0 whichever way
      // it faces.
      if (std::string(s.name) != "Plane") {
        EXPECT_GE(Vector3::Dot(p, n), -1e-4f) << s.name << " vertex " << i << " faces in";
      }
      most = {std::max(most.x, std::fabs(p.x)), std::max(most.y, std::fabs(p.y)), std::max(most.z, std::fabs(p.z))};
    }
    EXPECT_NEAR(most.x, s.extent.x, 1e-4f) << s.name;
    EXPECT_NEAR(most.y, s.extent.y, 1e-4f) << s.name;
    EXPECT_NEAR(most.z, s.extent.z, 1e-4f) << s.name;
  }
  // The name set beforehand shows that a refused request leaves the caller's mesh as it was.
  Mesh untouched;
  untouched.name = "kept";
  EXPECT_FALSE(PrimitiveMesh::Make("Teapot", untouched));
  EXPECT_EQ(untouched.name, "kept");
  EXPECT_FALSE(PrimitiveMesh::Exists("Teapot"));
}

}  // namespace
