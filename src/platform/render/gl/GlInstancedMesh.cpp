/*
 * Keeps a mesh and its per-instance data in GL buffers behind one vertex array and draws all
 * copies with one call. The constructor creates the buffers, lets Fill upload the geometry and
 * then records the attribute layout; Replace goes through Fill again without touching that layout.
 * Upload stores the instance count that DrawUploaded reads, so an upload must come before the
 * first draw that is to show something.
 */
#include "platform/render/gl/GlInstancedMesh.h"

// Has to stand before the GL headers, which declare the newer functions only when it is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

namespace Engine::Gl {

namespace {
constexpr int kVertexFloats = 8;  // position, normal, texture coordinate
}

GlInstancedMesh::GlInstancedMesh(const Mesh& mesh) {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  Fill(mesh);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const GLsizei vertexStride = kVertexFloats * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, vertexStride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, vertexStride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(kTexCoordLocation);
  glVertexAttribPointer(kTexCoordLocation, 2, GL_FLOAT, GL_FALSE, vertexStride, reinterpret_cast<void*>(6 * sizeof(float)));
  glGenBuffers(1, &instanceBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const GLsizei stride = kInstanceFloats * sizeof(float);
  // Locations 2-5: model matrix columns; 6: colour; 7-9: normal matrix columns.
  for (int i = 0; i < 8; ++i) {
    const GLuint location = static_cast<GLuint>(2 + i);
    const int size = i < 4 ? 4 : (i == 4 ? 4 : 3);
    // Offsets in floats: the five vec4 start at 0, 4, 8, 12 and 16, the three vec3 at 20, 23 and
    // 26, which ends at 29, kInstanceFloats.
    const int offset = i < 5 ? i * 4 : 20 + (i - 5) * 3;
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
    // Advances once per instance instead of once per vertex.
    glVertexAttribDivisor(location, 1);
  }
  glBindVertexArray(0);
}

void GlInstancedMesh::Fill(const Mesh& mesh) {
  std::vector<float> vertices;
  vertices.reserve(mesh.vertices.size() * kVertexFloats);
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vector3 p = mesh.vertices[i];
    // Missing normals point up and missing texture coordinates are zero, so each vertex still has
    // eight floats.
    const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3{0, 1, 0};
    const Vector2 t = i < mesh.uv.size() ? mesh.uv[i] : Vector2{0, 0};
    vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
  }
  // A broken index list would make the driver read past the vertices: draw nothing instead.
  indexCount_ = mesh.IsValid() ? static_cast<int>(mesh.triangles.size()) : 0;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_DYNAMIC_DRAW);
  // The index buffer binding is stored in the vertex array, so vao_ has to be bound by now.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(static_cast<std::size_t>(indexCount_) * sizeof(std::int32_t)),
               mesh.triangles.data(), GL_DYNAMIC_DRAW);
}

void GlInstancedMesh::Replace(const Mesh& mesh) {
  Fill(mesh);
  glBindVertexArray(0);
}

GlInstancedMesh::~GlInstancedMesh() {
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vao_);
}

bool GlInstancedMesh::Draw(const std::vector<float>& instances) {
  Upload(instances);
  return DrawUploaded();
}

void GlInstancedMesh::Upload(const std::vector<float>& instances) {
  // Kept even when zero, so that an empty list stops the next DrawUploaded from repeating old
  // copies.
  instanceCount_ = static_cast<int>(instances.size() / kInstanceFloats);
  if (instanceCount_ == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const std::size_t bytes = instances.size() * sizeof(float);
  // The buffer only grows: after 10 instances (1160 bytes), 4 instances overwrite the first 464
  // bytes.
  if (bytes > instanceCapacity_) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), instances.data(), GL_STREAM_DRAW);
    instanceCapacity_ = bytes;
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
  }
}

bool GlInstancedMesh::DrawUploaded() {
  if (instanceCount_ == 0 || indexCount_ == 0) return false;
  glBindVertexArray(vao_);
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, instanceCount_);
  glBindVertexArray(0);
  return true;
}

}  // namespace Engine::Gl
