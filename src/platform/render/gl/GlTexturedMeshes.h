#pragma once
// The scene pass's textured meshes: mesh renderers whose material holds a "_BaseMap", drawn
// one call each with the pass's light, the base map through the mesh's texture coordinates
// tinted by the renderer's colour, and "_Outline1".."_Outline3" laid over it by their alpha.
// Prepare reads the renderers and brings their textures' GL copies up to date (only the
// changed regions go up); Draw issues the calls for one camera from what Prepare kept. Made
// and used while the pass's context is current.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"
#include "platform/render/gl/GlTextureCache.h"

namespace Engine {
class MeshRenderer;
struct Mesh;
}  // namespace Engine

namespace Engine::Gl {

class GlTexturedMeshes {
 public:
  GlTexturedMeshes();
  ~GlTexturedMeshes();
  GlTexturedMeshes(const GlTexturedMeshes&) = delete;
  GlTexturedMeshes& operator=(const GlTexturedMeshes&) = delete;

  bool Init();
  // Whether the renderer is drawn here rather than with the plain instanced shapes.
  static bool Takes(const MeshRenderer& renderer);
  void Clear();
  // `mesh` is the object's MeshFilter mesh, or null for the renderer's named shape.
  void Add(const MeshRenderer& renderer, const std::shared_ptr<Mesh>& mesh);
  // Once per frame after the Adds: frees the copies of textures and meshes no longer held.
  void Finish();
  // Draws what was added, lit like the pass's plain meshes; returns the calls made.
  int Draw(const Matrix4x4& viewProjection, Vector3 toLight, Vector3 light, Vector3 ambient);

  const GlTextureCache& textures() const { return textures_; }

 private:
  struct Geometry {
    std::uint32_t vao = 0, vertexBuffer = 0, indexBuffer = 0;
    int indexCount = 0;
  };
  struct Item {
    const Geometry* geometry;
    Matrix4x4 model;
    Color color;
    std::uint32_t baseMap;
    std::uint32_t outlines[3];
  };
  // A filter's mesh in buffers of its own, built again when its revision moves.
  struct MeshCopy {
    std::weak_ptr<Mesh> mesh;
    std::uint64_t revision = 0;
    Geometry geometry;
  };
  const Geometry* GeometryFor(const std::string& shape);
  const Geometry* GeometryFor(const std::shared_ptr<Mesh>& mesh);
  static Geometry Build(const Mesh& mesh);
  static void Free(Geometry& g);

  std::uint32_t program_ = 0;
  int viewProjection_ = -1, model_ = -1, color_ = -1, toLight_ = -1, light_ = -1, ambient_ = -1;
  int baseMap_ = -1, outlineMaps_[3] = {-1, -1, -1}, outlineOn_[3] = {-1, -1, -1};
  std::map<std::string, Geometry> shapes_;
  std::list<MeshCopy> meshes_;  // a list: the frame's items point into it
  std::vector<Item> items_;
  GlTextureCache textures_;
};

}  // namespace Engine::Gl
