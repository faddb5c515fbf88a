#pragma once
// A flat disc of _radius in the XZ plane, a fan of triangles around the origin, each with
// its own three vertices. _smoothness (0 to 1) picks the angle step: 45 degrees at 0, 5 at
// 1, always a multiple of 5; when 360 is not a multiple of the step the fan stops short of a
// full turn. No normals or texture coordinates of its own; touches are ignored.
#include "mesh/MeshGenerator.h"

namespace Project::Mesh {

class CirculerMeshGeneration : public MeshGenerator {
 public:
  // The angle step in degrees for a smoothness.
  static float StepFor(float smoothness);

  void set_disc(float radius, float smoothness) {
    _radius = radius;
    _smoothness = smoothness;
  }

  template <class D>
  static void Describe(D& d) {
    MeshGenerator::Describe(d);
    d.Field("_radius", &CirculerMeshGeneration::_radius);
    d.Field("_smoothness", &CirculerMeshGeneration::_smoothness);
  }

 protected:
  std::vector<int> GetTriangles() override;
  std::vector<Engine::Vector3> GetVertecies() override;
  std::optional<std::vector<Engine::Vector3>> GetNormals() override { return std::nullopt; }
  std::optional<std::vector<Engine::Vector2>> GetUVs() override { return std::nullopt; }
  void OnInteractedTriangleIndex(int, Engine::Vector3) override {}

 private:
  // Whole steps in a turn (the fan's triangles).
  int StepsInTurn() const;

  float _radius = 0.5f;
  float _smoothness = 0;
  std::vector<Engine::Vector3> listOfVertecies;
};

}  // namespace Project::Mesh
