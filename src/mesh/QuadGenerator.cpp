/*
 * Supplies a fixed square whose two triangles share the diagonal from vertex 0 to vertex 3.
 */
#include "mesh/QuadGenerator.h"

namespace Project::Mesh {

void QuadGenerator::Start() { GenerateMesh(); }

std::vector<int> QuadGenerator::GetTriangles() { return {0, 2, 3, 0, 3, 1}; }

std::vector<Engine::Vector3> QuadGenerator::GetVertecies() {
  return {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}};
}

}  // namespace Project::Mesh
