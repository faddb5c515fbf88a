#pragma once
// Mesh: plain triangle geometry (positions, optional per-vertex normals and texture
// coordinates, three vertex indices per triangle). A value type; whoever holds one owns it.
// Colliders and renderers copy what they need from it when they are (re)built.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vector.h"

namespace Engine {

struct Mesh {
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;  // empty, or one per vertex
  std::vector<Vector2> uv;       // empty, or one per vertex
  std::vector<std::int32_t> triangles;  // three vertex indices per triangle

  std::size_t triangleCount() const { return triangles.size() / 3; }
  // Whether the index list is whole triangles of existing vertices and the per-vertex
  // lists match the vertex count; `why` (when given) says what is wrong.
  bool IsValid(std::string* why = nullptr) const;

  template <class D>
  static void Describe(D& d) {
    d.Field("vertices", &Mesh::vertices);
    d.Field("normals", &Mesh::normals);
    d.Field("uv", &Mesh::uv);
    d.Field("triangles", &Mesh::triangles);
  }
};

}  // namespace Engine
