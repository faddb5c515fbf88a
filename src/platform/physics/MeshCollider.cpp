/*
 * Turns the collider's own mesh copy into a Bullet triangle shape. SetMesh asks for a rebuild
 * through ShapeChanged, and the world calls BuildShape back with the object's scale, which is
 * baked into the vertices.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace Engine {

void MeshCollider::SetMesh(Mesh mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}

std::unique_ptr<PhysicsShape> MeshCollider::BuildShape(Vector3 scale) const {
  std::string why;
  const std::string who = gameObject() ? gameObject()->name() : std::string();
  if (!mesh_.IsValid(&why)) {
    Log::Error("MeshCollider on \"" + who + "\": " + why + "; the collider has no geometry");
    return nullptr;
  }
  // An empty mesh is valid but has nothing to collide with, so it yields null without an error.
  if (mesh_.triangleCount() == 0) return nullptr;
  auto s = std::make_unique<PhysicsShape>();
  s->vertices.reserve(mesh_.vertices.size() * 3);
  for (const Vector3& v : mesh_.vertices) {
    s->vertices.push_back(v.x * scale.x);
    s->vertices.push_back(v.y * scale.y);
    s->vertices.push_back(v.z * scale.z);
  }
  s->indices.assign(mesh_.triangles.begin(), mesh_.triangles.end());
  s->uv = mesh_.uv;
  // Bullet keeps these raw pointers, so both arrays must be filled before this and not resized
  // while the shape lives; the vertex stride is 12 bytes with a 4-byte btScalar.
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(mesh_.triangleCount());
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(s->indices.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(mesh_.vertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(s->vertices.data());
  part.m_vertexStride = 3 * sizeof(btScalar);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  s->meshArray = std::make_unique<btTriangleIndexVertexArray>();
  s->meshArray->addIndexedMesh(part, PHY_INTEGER);
  s->shape = std::make_unique<btBvhTriangleMeshShape>(s->meshArray.get(), true);
  return s;
}

}  // namespace Engine
