#pragma once
// A flat unit square in the XZ plane, centred on the origin and facing up: four vertices,
// two triangles, nothing else of its own. Built on the first frame; touches are ignored.
#include "mesh/MeshGenerator.h"

namespace Project::Mesh {

class QuadGenerator : public MeshGenerator {
 public:
  template <class D>
  static void Describe(D& d) {
    MeshGenerator::Describe(d);
  }

 protected:
  void Start() override;
  std::vector<int> GetTriangles() override;
  std::vector<Engine::Vector3> GetVertecies() override;
  std::optional<std::vector<Engine::Vector3>> GetNormals() override { return std::nullopt; }
  std::optional<std::vector<Engine::Vector2>> GetUVs() override { return std::nullopt; }
  void OnInteractedTriangleIndex(int, Engine::Vector3) override {}
};

}  // namespace Project::Mesh
