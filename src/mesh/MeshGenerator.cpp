/*
 * Carries arrays from the concrete class to the engine mesh, and pointer hits back to array
 * positions. Awake fills in the component references, GenerateMesh stores what the virtual getters
 * return, and UpdateMesh copies those arrays into _mesh and passes it on. Update takes the hit
 * from the collider but computes the centre from the arrays, so after an in-place edit the two can
 * differ until the collider is given the mesh again.
 */
#include "mesh/MeshGenerator.h"

#include <limits>

#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/LayerTable.h"
#include "platform/object/Transform.h"
#include "platform/physics/Physics.h"

namespace Project::Mesh {

using Engine::Vector3;

void MeshGenerator::Awake() {
  Engine::GameObject* go = gameObject();
  // The components must exist before GenerateMesh runs, since UpdateMesh skips a missing filter or
  // collider.
  if (!_meshFiltererReference) _meshFiltererReference = go->AddComponent<Engine::MeshFilter>();
  if (!_meshRendererReference) _meshRendererReference = go->AddComponent<Engine::MeshRenderer>();
  if (!_meshColliderReference) _meshColliderReference = go->AddComponent<Engine::MeshCollider>();
  if (_generateMeshOnAwake) GenerateMesh();
}

std::shared_ptr<Engine::Mesh> MeshGenerator::GenerateMesh() {
  _vertecies = GetVertecies();
  _triangles = GetTriangles();
  _normals = GetNormals();
  _uvs = GetUVs();
  _numberOfVertecies = static_cast<int>(_vertecies.size());
  // This counts index entries, three per triangle, so a quad gives 6.
  _numberOfTriangles = static_cast<int>(_triangles.size());
  if (!_mesh) {
    _mesh = std::make_shared<Engine::Mesh>();
    _mesh->name = gameObject()->name();
  }
  UpdateMesh();
  return _mesh;
}

void MeshGenerator::UpdateMesh() {
  if (!_mesh) return;
  _mesh->SetVertices(_vertecies);
  _mesh->SetTriangles(std::vector<std::int32_t>(_triangles.begin(), _triangles.end()));
  _mesh->SetNormals(_normals);
  _mesh->SetUVs(_uvs);
  // Normals are computed from positions and triangles, so this has to follow both uploads.
  _mesh->RecalculateNormals();
  if (Engine::MeshFilter* filter = _meshFiltererReference.get()) filter->set_sharedMesh(_mesh);
  if (_recalculateMeshCollider)
    if (Engine::MeshCollider* collider = _meshColliderReference.get()) collider->SetMesh(*_mesh);
}

Vector3 MeshGenerator::TriangleCentre(int triangleIndex) const {
  // Corners are taken to world space before averaging. There is no range check: the caller must
  // ensure triangleIndex + 2 is a valid position in _triangles, as Update does.
  const Engine::Transform* t = transform();
  Vector3 sum = Vector3::zero();
  for (int i = 0; i < 3; ++i)
    sum = sum + t->TransformPoint(_vertecies[static_cast<std::size_t>(_triangles[static_cast<std::size_t>(triangleIndex + i)])]);
  return sum * (1.0f / 3);
}

int MeshGenerator::TouchLayerMask() const {
  const int layer = _filteredLayer.Value();
  return layer < 0 ? Engine::Physics::kAllLayers : static_cast<int>(Engine::LayerTable::MaskOf(layer));
}

void MeshGenerator::Update() {
  if (!_exculdeMeshByTouch) return;
  if (Engine::Input::GetMouseButton(0)) {
    const Engine::Camera* camera = Engine::Camera::main();
    Engine::RaycastHit hit;
    // Only this generator's own collider counts: a triangle of another mesh names no
    // triangle of this one.
    if (camera &&
        Engine::Physics::Raycast(camera->ScreenPointToRay(Engine::Input::mousePosition()), hit,
                                 std::numeric_limits<float>::infinity(), TouchLayerMask()) &&
        hit.collider == _meshColliderReference.get() && hit.triangleIndex >= 0 &&
        static_cast<std::size_t>(hit.triangleIndex) * 3 + 2 < _triangles.size()) {
      // Triangle number 4 becomes position 12, and the test above has ensured that entries 12 to
      // 14 exist.
      const int t = hit.triangleIndex * 3;
      _interactedPoint = TriangleCentre(t);
      OnInteractedTriangleIndex(t, _interactedPoint);
    }
  }
  // This runs on release even if no triangle was touched, but not while _exculdeMeshByTouch is
  // off, because of the early return.
  if (Engine::Input::GetMouseButtonUp(0) && _recalculateMeshCollider)
    if (Engine::MeshCollider* collider = _meshColliderReference.get(); collider && _mesh) collider->SetMesh(*_mesh);
}

}  // namespace Project::Mesh
