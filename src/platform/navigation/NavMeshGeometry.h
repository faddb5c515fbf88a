#pragma once
// World-space triangles gathered for a bake, each with its area: an area index 0..15
// (walkable, with the cost class of that index) or kNotWalkable (an obstacle: it blocks,
// and nothing on it is walkable). Built on the main thread by the surface that bakes.
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace Engine {

class NavMeshGeometry {
 public:
  static constexpr int kNotWalkable = 1;
  static constexpr int kAreaCount = 16;  // one bit each in a 16-bit polygon flag

  // An oriented box: centre and size in the space of `toWorld`.
  void AddBox(const Matrix4x4& toWorld, Vector3 center, Vector3 size, int area);

  const std::vector<float>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  const std::vector<int>& areas() const { return areas_; }
  int triangleCount() const { return static_cast<int>(areas_.size()); }
  int vertexCount() const { return static_cast<int>(vertices_.size() / 3); }

 private:
  std::vector<float> vertices_;  // x y z
  std::vector<int> triangles_;   // three vertex indices each
  std::vector<int> areas_;       // one per triangle
};

}  // namespace Engine
