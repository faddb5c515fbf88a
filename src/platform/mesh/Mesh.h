#pragma once
// Mesh: plain triangle geometry (positions, optional per-vertex normals and texture
// coordinates, three vertex indices per triangle). A value type; whoever holds one owns it,
// and a mesh shared between a MeshFilter and code that edits it at run time is held through
// a std::shared_ptr. Colliders copy what they need from it when they are (re)built; the
// renderer re-uploads it when its revision() moved. The setters move the revision; code that
// edits the lists in place calls MarkChanged() afterwards.
#include <cstdint>
#include <optional>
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

  const std::vector<Vector3>& GetVertices() const { return vertices; }
  const std::vector<std::int32_t>& GetTriangles() const { return triangles; }
  // New positions; normals and texture coordinates that no longer match the vertex count
  // are dropped (a mesh never holds lists of different lengths through the setters).
  void SetVertices(std::vector<Vector3> positions);
  void SetTriangles(std::vector<std::int32_t> indices);
  // None keeps the normals (texture coordinates) the mesh holds.
  void SetNormals(std::optional<std::vector<Vector3>> values);
  void SetUVs(std::optional<std::vector<Vector2>> values);
  // Smooth normals from the triangles: each vertex gets the normalised sum of the face
  // normals (area-weighted) of the triangles that use it; a vertex no triangle uses, or whose
  // faces cancel out, gets up (0, 1, 0). Faces follow the engine's winding: (a, b, c) with
  // (b - a) x (c - a) pointing out. Does nothing while the index list is broken.
  void RecalculateNormals();
  // Counts every change made through the setters and MarkChanged.
  std::uint64_t revision() const { return revision_; }
  void MarkChanged() { ++revision_; }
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

 private:
  std::uint64_t revision_ = 0;
};

}  // namespace Engine
