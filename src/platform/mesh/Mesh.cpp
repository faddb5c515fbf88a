/*
 * Checks and edits the mesh's lists. The setters take their lists by value, move them in and then
 * mark the mesh changed, whether or not the content differs. Indices aren't checked on the way in,
 * so positions and triangles can be replaced one after the other; IsValid() judges the result.
 */
#include "platform/mesh/Mesh.h"

namespace Engine {

// Stops at the first problem, so `why` names one at most and is untouched on success. An empty
// mesh is valid.
bool Mesh::IsValid(std::string* why) const {
  auto fail = [&](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  if (triangles.size() % 3 != 0)
    return fail("the triangle list has " + std::to_string(triangles.size()) + " indices, not a multiple of 3");
  for (std::size_t i = 0; i < triangles.size(); ++i)
    if (triangles[i] < 0 || static_cast<std::size_t>(triangles[i]) >= vertices.size())
      return fail("triangle index " + std::to_string(i) + " names vertex " + std::to_string(triangles[i]) + " of " +
                  std::to_string(vertices.size()));
  if (!normals.empty() && normals.size() != vertices.size())
    return fail(std::to_string(normals.size()) + " normals for " + std::to_string(vertices.size()) + " vertices");
  if (!uv.empty() && uv.size() != vertices.size())
    return fail(std::to_string(uv.size()) + " texture coordinates for " + std::to_string(vertices.size()) + " vertices");
  return true;
}

void Mesh::SetVertices(std::vector<Vector3> positions) {
  vertices = std::move(positions);
  // Only the counts are compared: four new positions keep four old normals, which may no longer
  // fit the shape until RecalculateNormals() runs.
  if (normals.size() != vertices.size()) normals.clear();
  if (uv.size() != vertices.size()) uv.clear();
  MarkChanged();
}

void Mesh::SetTriangles(std::vector<std::int32_t> indices) {
  triangles = std::move(indices);
  MarkChanged();
}

void Mesh::SetNormals(std::optional<std::vector<Vector3>> values) {
  // An empty list removes the normals, while an absent one keeps them.
  if (values) normals = std::move(*values);
  MarkChanged();
}

void Mesh::SetUVs(std::optional<std::vector<Vector2>> values) {
  if (values) uv = std::move(*values);
  MarkChanged();
}

void Mesh::RecalculateNormals() {
  // The loop below indexes without checks, so a bad index has to stop it here.
  if (!IsValid()) return;
  std::vector<Vector3> sums(vertices.size(), Vector3::zero());
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const auto a = static_cast<std::size_t>(triangles[t]), b = static_cast<std::size_t>(triangles[t + 1]),
               c = static_cast<std::size_t>(triangles[t + 2]);
    // The cross product's length is twice the face's area: larger faces weigh more.
    const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    for (std::size_t v : {a, b, c}) sums[v] = sums[v] + face;
  }
  for (Vector3& n : sums) n = n.sqrMagnitude() > 1e-20f ? n.normalized() : Vector3::up();
  normals = std::move(sums);
  MarkChanged();
}

}  // namespace Engine
