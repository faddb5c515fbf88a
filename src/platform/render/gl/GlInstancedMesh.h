#pragma once
// One mesh in GL buffers, drawn many times in one call: its vertices (position at location
// 0, normal at 1, texture coordinate at kTexCoordLocation) and triangles are uploaded once
// (again on Replace, for a mesh changed at run time), and each draw streams the
// per-instance data (a model matrix, a colour, the matrix for normals) for every copy. Made
// and used while its context is current; owned by the scene pass.
#include <cstdint>
#include <vector>

#include "platform/mesh/Mesh.h"

namespace Engine::Gl {

class GlInstancedMesh {
 public:
  // Floats per instance: a column-major 4x4 model matrix, an RGBA colour, a column-major 3x3
  // normal matrix.
  static constexpr int kInstanceFloats = 16 + 4 + 9;
  // After the per-instance locations 2-9.
  static constexpr int kTexCoordLocation = 10;

  explicit GlInstancedMesh(const Mesh& mesh);
  ~GlInstancedMesh();
  GlInstancedMesh(const GlInstancedMesh&) = delete;
  GlInstancedMesh& operator=(const GlInstancedMesh&) = delete;

  // Draws `instances` (kInstanceFloats each) with the bound program; nothing when empty.
  // True when a draw call was made.
  bool Draw(const std::vector<float>& instances);
  // The two halves of Draw, for instances that stay the same from frame to frame.
  void Upload(const std::vector<float>& instances);
  bool DrawUploaded();
  // Uploads new geometry (the instances stay).
  void Replace(const Mesh& mesh);

 private:
  void Fill(const Mesh& mesh);
  std::uint32_t vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, instanceBuffer_ = 0;
  int indexCount_ = 0;
  int instanceCount_ = 0;
  std::size_t instanceCapacity_ = 0;  // bytes
};

}  // namespace Engine::Gl
