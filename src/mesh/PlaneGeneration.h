#pragma once
// A self-contained square grid of _gridSize x _gridSize vertices (a unit square in the XZ
// plane, centred on the object) that the finger raises: every frame the primary pointer is
// held over a triangle of its own collider, the vertices within _radius of that triangle's
// centre rise by _amplitude; the collider keeps the old shape until the pointer is released.
// The filter and collider are set in content; a missing one is reported and skipped. Main
// thread only.
#include <memory>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/mesh/Mesh.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/physics/MeshCollider.h"

namespace Project::Mesh {

class PlaneGeneration : public Engine::Behaviour {
 public:
  void GenerateMesh();
  // Raises the vertices within _radius of `center`, a world-space point taken into the
  // grid's own space (so the grid may sit anywhere, turned or scaled; _radius and
  // _amplitude are in the grid's own units).
  void ExcludeMesh(Engine::Vector3 center);

  const std::shared_ptr<Engine::Mesh>& mesh() const { return _mesh; }
  const std::vector<Engine::Vector3>& vertecies() const { return _vertecies; }
  const std::vector<int>& triangles() const { return _triangles; }
  Engine::Vector3 midPoint() const { return _midPoint; }
  void set_references(Engine::MeshFilter* filter, Engine::MeshCollider* collider) {
    _meshFilterReference = filter;
    _meshColliderReference = collider;
  }
  void set_deformation(int gridSize, float radius, float amplitude) {
    _gridSize = gridSize;
    _radius = radius;
    _amplitude = amplitude;
  }

  template <class D>
  static void Describe(D& d) {
    d.Field("_gridSize", &PlaneGeneration::_gridSize);
    d.Field("_meshFilterReference", &PlaneGeneration::_meshFilterReference);
    d.Field("_meshColliderReference", &PlaneGeneration::_meshColliderReference);
    d.Field("_radius", &PlaneGeneration::_radius);
    d.Field("_amplitude", &PlaneGeneration::_amplitude);
    d.Method("GenerateMesh", &PlaneGeneration::GenerateMesh);
  }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void GiveToCollider();

  int _gridSize = 2;
  Engine::Ref<Engine::MeshFilter> _meshFilterReference;
  Engine::Ref<Engine::MeshCollider> _meshColliderReference;
  float _radius = 0;
  float _amplitude = 0;
  std::shared_ptr<Engine::Mesh> _mesh;
  std::vector<Engine::Vector3> _vertecies;
  std::vector<int> _triangles;
  Engine::Vector3 _midPoint;
};

}  // namespace Project::Mesh
