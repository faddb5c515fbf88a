#pragma once
// A triangle-mesh collider over a copy of a Mesh. The collision geometry is built from the
// copy when the collider enters the world and again on SetMesh or RebuildMesh (after the
// mesh was edited through sharedMesh()). Meant for static and kinematic objects: Bullet's
// triangle meshes collide with convex shapes, not with each other. A mesh with broken
// indices is reported and leaves the collider without geometry.
#include "platform/mesh/Mesh.h"
#include "platform/physics/Collider.h"

namespace Engine {

class MeshCollider : public Collider {
 public:
  const Mesh& sharedMesh() const { return mesh_; }
  Mesh& sharedMesh() { return mesh_; }
  void SetMesh(Mesh mesh);
  void RebuildMesh() { ShapeChanged(); }

  std::unique_ptr<PhysicsShape> BuildShape(Vector3 scale) const override;

  template <class D>
  static void Describe(D& d) {
    Collider::Describe(d);
    d.Field("mesh", &MeshCollider::mesh_);
    d.Method("RebuildMesh", &MeshCollider::RebuildMesh);
  }

 private:
  Mesh mesh_;
};

}  // namespace Engine
