/*
 * Draws textured meshes in two stages: Add turns a renderer into an item holding a geometry
 * pointer, a matrix, a colour and texture names, and Draw replays the items for one camera.
 * Geometry comes from two caches, one by shape name and one by mesh object, both filled by Build.
 * Items point into these caches, so Clear has to drop old items before Finish erases the geometry
 * of meshes that are gone. Init must have succeeded before anything is drawn.
 */
#include "platform/render/gl/GlTexturedMeshes.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

#include "platform/mesh/PrimitiveMesh.h"
#include "platform/object/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/GlSceneProgram.h"

namespace Engine::Gl {

namespace {

// The inverse transpose keeps normals perpendicular to the surface under uneven scaling: with x
// scaled by 2, the normal (1, 1, 0) becomes (0.5, 1, 0) before the fragment shader normalizes it.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uModel;
out vec3 vNormal;
out vec2 vUv;
void main() {
  gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
  vNormal = transpose(inverse(mat3(uModel))) * aNormal;
  vUv = aUv;
}
)";

// As the plain lit shader, on the base map's colour with the outlines over it.
constexpr const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uBaseMap;
uniform sampler2D uOutline0;
uniform sampler2D uOutline1;
uniform sampler2D uOutline2;
uniform int uOutlineOn[3];
uniform vec3 uToLight;
uniform vec3 uLight;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec4 c = texture(uBaseMap, vUv) * uColor;
  vec4 o[3] = vec4[3](texture(uOutline0, vUv), texture(uOutline1, vUv), texture(uOutline2, vUv));
  for (int i = 0; i < 3; ++i)
    if (uOutlineOn[i] != 0) c.rgb = mix(c.rgb, o[i].rgb, o[i].a);
  vec3 n = normalize(vNormal);
  float lambert = abs(dot(n, uToLight));
  vec3 linear = pow(c.rgb, vec3(2.2)) * (uAmbient + uLight * lambert);
  fragColor = vec4(pow(clamp(linear, 0.0, 1.0), vec3(1.0 / 2.2)), c.a);
}
)";

}  // namespace

GlTexturedMeshes::GlTexturedMeshes() = default;

// The texture cache frees its own names after this body has run, so the context must stay current
// until the whole object is gone.
GlTexturedMeshes::~GlTexturedMeshes() {
  for (auto& [name, g] : shapes_) Free(g);
  for (auto& copy : meshes_) Free(copy.geometry);
  if (program_) glDeleteProgram(program_);
}

void GlTexturedMeshes::Free(Geometry& g) {
  glDeleteBuffers(1, &g.indexBuffer);
  glDeleteBuffers(1, &g.vertexBuffer);
  glDeleteVertexArrays(1, &g.vao);
  // The names go back to 0, which GL's delete calls ignore, so freeing the same geometry twice
  // does no harm.
  g = {};
}

bool GlTexturedMeshes::Init() {
  program_ = GlSceneProgram::Build(kVertex, kFragment, "textured mesh");
  if (!program_) return false;
  viewProjection_ = glGetUniformLocation(program_, "uViewProjection");
  model_ = glGetUniformLocation(program_, "uModel");
  color_ = glGetUniformLocation(program_, "uColor");
  toLight_ = glGetUniformLocation(program_, "uToLight");
  light_ = glGetUniformLocation(program_, "uLight");
  ambient_ = glGetUniformLocation(program_, "uAmbient");
  baseMap_ = glGetUniformLocation(program_, "uBaseMap");
  for (int i = 0; i < 3; ++i) {
    outlineMaps_[i] = glGetUniformLocation(program_, ("uOutline" + std::to_string(i)).c_str());
    outlineOn_[i] = glGetUniformLocation(program_, ("uOutlineOn[" + std::to_string(i) + "]").c_str());
  }
  glUseProgram(program_);
  glUniform1i(baseMap_, 0);
  // A sampler uniform holds a unit number and stays with the program, so setting it once is
  // enough: base map on unit 0, outlines on 1 to 3. Add and Draw use the same units.
  for (int i = 0; i < 3; ++i) glUniform1i(outlineMaps_[i], 1 + i);
  glUseProgram(0);
  return glGetError() == GL_NO_ERROR;
}

bool GlTexturedMeshes::Takes(const MeshRenderer& renderer) {
  return renderer.material().HasTexture(MeshRenderer::kBaseMap);
}

void GlTexturedMeshes::Clear() { items_.clear(); }

GlTexturedMeshes::Geometry GlTexturedMeshes::Build(const Mesh& mesh) {
  std::vector<float> vertices;
  // Eight floats per vertex: position, normal, texture coordinate. That gives a stride of 32 bytes
  // with the attributes at bytes 0, 12 and 24, as set up below.
  vertices.reserve(mesh.vertices.size() * 8);
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vector3 p = mesh.vertices[i];
    // A mesh may have fewer normals or coordinates than vertices; the vertices left over get a
    // fixed value instead of a read past the end.
    const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3{0, 0, -1};
    const Vector2 t = i < mesh.uv.size() ? mesh.uv[i] : Vector2{0, 0};
    vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
  }
  Geometry g;
  g.indexCount = static_cast<int>(mesh.triangles.size());
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glGenBuffers(1, &g.indexBuffer);
  // The vertex array records this binding, so it has to be made while `g.vao` is bound. Draw then
  // binds the vertex array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(std::int32_t)),
               mesh.triangles.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  return g;
}

// Shapes stay cached until the destructor, and a map's nodes do not move, so the returned pointer
// stays good as more are added. A name that PrimitiveMesh refuses is not remembered and is tried
// again on the next call.
const GlTexturedMeshes::Geometry* GlTexturedMeshes::GeometryFor(const std::string& shape) {
  if (auto it = shapes_.find(shape); it != shapes_.end()) return &it->second;
  Mesh mesh;
  if (!PrimitiveMesh::Make(shape, mesh)) return nullptr;
  return &shapes_.emplace(shape, Build(mesh)).first->second;
}

const GlTexturedMeshes::Geometry* GlTexturedMeshes::GeometryFor(const std::shared_ptr<Mesh>& mesh) {
  // Copies are matched through the weak reference rather than a stored address, so a new mesh at
  // an old address is not taken for the old one. `mesh` must not be null, as null would equal an
  // expired copy.
  MeshCopy* copy = nullptr;
  for (auto& c : meshes_)
    if (c.mesh.lock() == mesh) copy = &c;
  if (!copy) {
    meshes_.push_back({mesh, mesh->revision(), Build(*mesh)});
    return &meshes_.back().geometry;
  }
  if (copy->revision != mesh->revision()) {
    // Rebuilt in place: items already queued for this mesh point at the same Geometry and draw the
    // new buffers.
    Free(copy->geometry);
    copy->geometry = Build(*mesh);
    copy->revision = mesh->revision();
  }
  return &copy->geometry;
}

void GlTexturedMeshes::Add(const MeshRenderer& renderer, const std::shared_ptr<Mesh>& mesh) {
  const Geometry* geometry = mesh ? GeometryFor(mesh) : GeometryFor(renderer.mesh());
  const auto base = renderer.material().GetTexture(MeshRenderer::kBaseMap);
  if (!geometry || !base) return;
  // Binding here is what uploads changed pixels; the item keeps just the GL name and Draw binds it
  // again. Outlines start at 0, which means none.
  Item item{geometry, renderer.transform()->localToWorldMatrix(), renderer.color(), textures_.Bind(base, 0), {0, 0, 0}};
  for (int i = 0; i < 3; ++i)
    if (const auto outline = renderer.material().GetTexture(MeshRenderer::kOutlines[i]))
      item.outlines[i] = textures_.Bind(outline, 1 + i);
  // Bind leaves the last outline's unit active, so unit 0 is selected again for code that binds
  // without choosing one.
  glActiveTexture(GL_TEXTURE0);
  items_.push_back(item);
}

// Erasing a list node leaves the others where they are, so items of living meshes keep valid
// pointers. The meshes just added must still be held when this runs.
void GlTexturedMeshes::Finish() {
  textures_.Collect();
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->mesh.expired()) {
      Free(it->geometry);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

// Depth and blend state are the caller's, as nothing here sets them. The items are kept, so
// several cameras can draw the same set.
int GlTexturedMeshes::Draw(const Matrix4x4& viewProjection, Vector3 toLight, Vector3 light, Vector3 ambient) {
  if (items_.empty()) return 0;
  glUseProgram(program_);
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.m);
  // The shader does not normalize this direction, so it must have unit length. It takes the
  // absolute value of the dot product, so a face turned away is lit as strongly as one turned to
  // the light, unlike in the plain lit shader.
  glUniform3f(toLight_, toLight.x, toLight.y, toLight.z);
  glUniform3f(light_, light.x, light.y, light.z);
  glUniform3f(ambient_, ambient.x, ambient.y, ambient.z);
  int calls = 0;
  for (const Item& item : items_) {
    glUniformMatrix4fv(model_, 1, GL_FALSE, item.model.m);
    glUniform4f(color_, item.color.r, item.color.g, item.color.b, item.color.a);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, item.baseMap);
    for (int i = 0; i < 3; ++i) {
      // An item without this outline also binds texture 0 to the unit; the switch keeps that
      // sample out of the colour.
      glUniform1i(outlineOn_[i], item.outlines[i] != 0);
      glActiveTexture(GL_TEXTURE1 + static_cast<GLenum>(i));
      glBindTexture(GL_TEXTURE_2D, item.outlines[i]);
    }
    glBindVertexArray(item.geometry->vao);
    glDrawElements(GL_TRIANGLES, item.geometry->indexCount, GL_UNSIGNED_INT, nullptr);
    ++calls;
  }
  glBindVertexArray(0);
  // Counting down leaves unit 0 active at the end.
  for (int i = 3; i >= 0; --i) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  return calls;
}

}  // namespace Engine::Gl
