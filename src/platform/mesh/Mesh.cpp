#include "platform/mesh/Mesh.h"

namespace Engine {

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

}  // namespace Engine
