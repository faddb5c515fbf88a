#pragma once
// MeshFilter: hands a mesh to the MeshRenderer of its object. The mesh is shared with
// whoever built it (a generator edits it in place and the renderer sees each change through
// the mesh's revision); none leaves the renderer to draw its named shape.
#include <memory>

#include "platform/mesh/Mesh.h"
#include "platform/object/Component.h"

namespace Engine {

class MeshFilter : public Component {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void set_sharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

  template <class D>
  static void Describe(D&) {}

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace Engine
