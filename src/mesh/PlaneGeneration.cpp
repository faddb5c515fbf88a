/*
 * Builds a grid, raises its vertices under the held pointer and refreshes the collider on release.
 * _vertecies is the working copy: GenerateMesh fills it, ExcludeMesh edits and uploads it, and
 * touch centres are computed from it. Awake creates _mesh, which GiveToCollider dereferences
 * unchecked, so Awake must have run before Update.
 */
#include "mesh/PlaneGeneration.h"

#include <cstdint>

#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Physics.h"

namespace Project::Mesh {

using Engine::Vector3;

void PlaneGeneration::Awake() {
  _mesh = std::make_shared<Engine::Mesh>();
  _mesh->name = gameObject()->name();
  // When both references are missing, the message names the filter alone.
  if (!_meshFilterReference || !_meshColliderReference)
    Engine::Log::Warning("PlaneGeneration on '" + gameObject()->name() + "': " +
                         (!_meshFilterReference ? "no mesh filter" : "no mesh collider") +
                         " set; the grid is built without it");
  GenerateMesh();
}

void PlaneGeneration::GenerateMesh() {
  if (!_mesh) return;
  const int g = _gridSize;
  _vertecies.clear();
  _triangles.clear();
  // A size below 1 uploads empty arrays; a size of 1 gives a single vertex at the low corner and
  // no triangles.
  if (g >= 1) {
    // The divisor is the number of gaps, so three vertices a side sit at -0.5, 0 and 0.5; for one
    // vertex it is 1 to avoid dividing zero by zero.
    const float span = g > 1 ? static_cast<float>(g - 1) : 1;
    for (int j = 0; j < g; ++j)
      for (int k = 0; k < g; ++k)
        _vertecies.push_back({static_cast<float>(k) / span - 0.5f, 0, static_cast<float>(j) / span - 0.5f});
    for (int j = 0; j + 1 < g; ++j)
      for (int k = 0; k + 1 < g; ++k) {
        // For g = 3, j = 1, k = 0, p is 3 and the cell's triangles are 3, 6, 7 and 3, 7, 4.
        const int p = k + g * j;
        _triangles.insert(_triangles.end(), {p, p + g, p + g + 1, p, p + g + 1, p + 1});
      }
  }
  _mesh->SetVertices(_vertecies);
  _mesh->SetTriangles(std::vector<std::int32_t>(_triangles.begin(), _triangles.end()));
  _mesh->RecalculateNormals();
  if (Engine::MeshFilter* filter = _meshFilterReference.get()) filter->set_sharedMesh(_mesh);
  GiveToCollider();
}

void PlaneGeneration::GiveToCollider() {
  if (Engine::MeshCollider* collider = _meshColliderReference.get()) collider->SetMesh(*_mesh);
}

void PlaneGeneration::Update() {
  if (Engine::Input::GetMouseButton(0)) {
    const Engine::Camera* camera = Engine::Camera::main();
    Engine::RaycastHit hit;
    // Only the grid's own collider counts: a triangle of another mesh names none of its own.
    if (camera && Engine::Physics::Raycast(camera->ScreenPointToRay(Engine::Input::mousePosition()), hit) && hit.collider &&
        hit.collider == _meshColliderReference.get() && hit.triangleIndex >= 0 &&
        static_cast<std::size_t>(hit.triangleIndex) * 3 + 2 < _triangles.size()) {
      const std::size_t t = static_cast<std::size_t>(hit.triangleIndex) * 3;
      Vector3 sum = Vector3::zero();
      for (std::size_t i = 0; i < 3; ++i)
        sum = sum + transform()->TransformPoint(_vertecies[static_cast<std::size_t>(_triangles[t + i])]);
      _midPoint = sum * (1.0f / 3);
      // The rise is per frame and not scaled by time: at an amplitude of 0.01, a vertex that stays
      // in range for 30 frames rises by 0.3.
      ExcludeMesh(_midPoint);
    }
  }
  if (Engine::Input::GetMouseButtonUp(0)) GiveToCollider();
}

void PlaneGeneration::ExcludeMesh(Vector3 center) {
  if (!_mesh) return;
  const Vector3 local = transform()->InverseTransformPoint(center);
  // The distance includes height, so a vertex raised well above its neighbours can fall outside a
  // radius that covers it on the flat grid.
  for (Vector3& v : _vertecies)
    if ((v - local).magnitude() <= _radius) v.y += _amplitude;
  _mesh->SetVertices(_vertecies);
  _mesh->RecalculateNormals();
}

}  // namespace Project::Mesh
