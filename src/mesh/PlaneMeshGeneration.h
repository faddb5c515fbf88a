#pragma once
// A flat grid of _gridWidth x _gridHeight vertices in the XZ plane, centred on the origin:
// its longer side is _vertexDistance long and the other is scaled by the ratio of the vertex
// counts; texture coordinates run from 0 to 1 across it. Each touched triangle is announced
// through OnInteractedWithTriangle (index of its first entry, world-space centre). Sizes
// below 2 give no cells.
#include "mesh/MeshGenerator.h"
#include "platform/event/Event.h"

namespace Project::Mesh {

class PlaneMeshGeneration : public MeshGenerator {
 public:
  Engine::Event<int, Engine::Vector3> OnInteractedWithTriangle;

  int GridWidth() const { return _gridWidth; }
  int GridHeight() const { return _gridHeight; }
  void set_grid(int width, int height, float vertexDistance) {
    _gridWidth = width;
    _gridHeight = height;
    _vertexDistance = vertexDistance;
  }

  template <class D>
  static void Describe(D& d) {
    MeshGenerator::Describe(d);
    d.Field("_vertexDistance", &PlaneMeshGeneration::_vertexDistance);
    d.Field("_gridWidth", &PlaneMeshGeneration::_gridWidth);
    d.Field("_gridHeight", &PlaneMeshGeneration::_gridHeight);
  }

 protected:
  std::vector<int> GetTriangles() override;
  std::vector<Engine::Vector3> GetVertecies() override;
  std::optional<std::vector<Engine::Vector3>> GetNormals() override { return std::nullopt; }
  std::optional<std::vector<Engine::Vector2>> GetUVs() override;
  void OnInteractedTriangleIndex(int triangleIndex, Engine::Vector3 triangluerMidPosition) override;

 private:
  float _vertexDistance = 1;
  int _gridWidth = 2;
  int _gridHeight = 2;
};

}  // namespace Project::Mesh
