#pragma once
// The base of the procedural meshes: owns a mesh and the arrays it is built from, asks the
// concrete class for them, hands the mesh to the object's filter, renderer and collider
// (adding the ones that are missing when it is created), and, while touches are on, reports
// the triangle of its own collider under the primary pointer each frame it is held. The
// arrays are changed in place by whoever deforms the mesh, who then calls UpdateMesh. A
// triangle index here is the position of a triangle's first entry in Triangles (the
// engine's triangle number x 3). Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/variables/LayerReference.h"
#include "platform/math/Vector.h"
#include "platform/mesh/Mesh.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"

namespace Project::Mesh {

class MeshGenerator : public Engine::Behaviour {
 public:
  const std::shared_ptr<Engine::Mesh>& MeshReference() const { return _mesh; }
  int NumberOfVertecies() const { return _numberOfVertecies; }
  int NumberOfTriangles() const { return _numberOfTriangles; }
  std::vector<int>& Triangles() { return _triangles; }
  std::vector<Engine::Vector3>& Vertecies() { return _vertecies; }
  const std::optional<std::vector<Engine::Vector3>>& Normals() const { return _normals; }
  const std::optional<std::vector<Engine::Vector2>>& UVs() const { return _uvs; }
  Engine::Vector3 InteractedPoint() const { return _interactedPoint; }

  // Builds the arrays afresh from the concrete class and uploads them; the first call makes
  // the mesh, later ones reuse it.
  std::shared_ptr<Engine::Mesh> GenerateMesh();
  // Uploads the current arrays again (after they were changed in place): positions, then
  // triangles, the class's normals and texture coordinates (or the mesh's own when it has
  // none), recalculated normals; the filter gets the mesh, the collider too when
  // _recalculateMeshCollider is set.
  void UpdateMesh();

  // The world-space centre of the triangle whose first index sits at `triangleIndex`.
  Engine::Vector3 TriangleCentre(int triangleIndex) const;

  template <class D>
  static void Describe(D& d) {
    d.Field("_meshFiltererReference", &MeshGenerator::_meshFiltererReference);
    d.Field("_meshRendererReference", &MeshGenerator::_meshRendererReference);
    d.Field("_meshColliderReference", &MeshGenerator::_meshColliderReference);
    d.Field("_filteredLayer", &MeshGenerator::_filteredLayer);
    d.Field("_generateMeshOnAwake", &MeshGenerator::_generateMeshOnAwake);
    d.Field("_exculdeMeshByTouch", &MeshGenerator::_exculdeMeshByTouch);
    d.Field("_recalculateMeshCollider", &MeshGenerator::_recalculateMeshCollider);
    d.Method("GenerateMesh", &MeshGenerator::GenerateMeshFromContent);
    d.Method("UpdateMesh", &MeshGenerator::UpdateMesh);
  }

  // Set before the component wakes (code that builds a generator without content).
  void set_generateMeshOnAwake(bool value) { _generateMeshOnAwake = value; }
  void set_exculdeMeshByTouch(bool value) { _exculdeMeshByTouch = value; }
  void set_recalculateMeshCollider(bool value) { _recalculateMeshCollider = value; }
  void set_filteredLayer(com::brenhal::core::LayerReference value) { _filteredLayer = std::move(value); }
  Engine::MeshCollider* meshCollider() const { return _meshColliderReference.get(); }

 protected:
  void Awake() override;
  void Update() override;

  virtual std::vector<int> GetTriangles() = 0;
  virtual std::vector<Engine::Vector3> GetVertecies() = 0;
  virtual std::optional<std::vector<Engine::Vector3>> GetNormals() = 0;
  virtual std::optional<std::vector<Engine::Vector2>> GetUVs() = 0;
  virtual void OnInteractedTriangleIndex(int triangleIndex, Engine::Vector3 triangluerMidPosition) = 0;

 private:
  void GenerateMeshFromContent() { GenerateMesh(); }
  // The touch ray's layer: the layer named by _filteredLayer, or every layer when it names
  // none.
  int TouchLayerMask() const;

  Engine::Ref<Engine::MeshFilter> _meshFiltererReference;
  Engine::Ref<Engine::MeshRenderer> _meshRendererReference;
  Engine::Ref<Engine::MeshCollider> _meshColliderReference;
  com::brenhal::core::LayerReference _filteredLayer;
  bool _generateMeshOnAwake = false;
  bool _exculdeMeshByTouch = false;
  bool _recalculateMeshCollider = false;

  std::shared_ptr<Engine::Mesh> _mesh;
  int _numberOfVertecies = 0;
  int _numberOfTriangles = 0;
  std::vector<int> _triangles;
  std::vector<Engine::Vector3> _vertecies;
  std::optional<std::vector<Engine::Vector3>> _normals;
  std::optional<std::vector<Engine::Vector2>> _uvs;
  Engine::Vector3 _interactedPoint;
};

}  // namespace Project::Mesh
