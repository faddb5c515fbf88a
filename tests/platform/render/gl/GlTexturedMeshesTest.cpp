// Textured meshes in the 3D pass: the base map through the mesh's texture coordinates, the
// outlines over it, a painted region shown in the next frame; and the texture cache sending
// only what changed.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include "platform/mesh/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/GlTextureCache.h"
#include "support/SceneFrame.h"

using namespace Engine;

namespace {

using TexturedMeshes = Testing::SceneFrame;

std::shared_ptr<Texture2D> Filled(int w, int h, Color c) {
  auto t = Texture2D::Create(w, h);
  t->SetPixels(std::vector<Color>(static_cast<std::size_t>(w * h), c));
  t->Apply();
  return t;
}

// Which of red, green and blue is strongest.
char Dominant(Testing::Pixel p) {
  if (p.r > p.g && p.r > p.b) return 'r';
  if (p.g > p.r && p.g > p.b) return 'g';
  if (p.b > p.r && p.b > p.g) return 'b';
  return '?';
}

TEST_F(TexturedMeshes, TheBaseMapFollowsTheTextureCoordinatesAndOutlinesLieOverIt) {
  Camera* camera = MakeCamera({0, 9, -7}, {0, 0, 0});
  GameObject* go = GameObject::Create("Canvas");
  auto* renderer = go->AddComponent<MeshRenderer>();
  renderer->set_mesh("Plane");
  go->transform()->set_localScale({0.4f, 1, 0.4f});  // 4 x 4
  // Columns 0-1 red, 2-3 green: u below one half is red.
  auto base = Filled(4, 4, {1, 0, 0, 1});
  for (int y = 0; y < 4; ++y)
    for (int x = 2; x < 4; ++x) base->SetPixel(x, y, {0, 1, 0, 1});
  base->Apply();
  renderer->material().SetTexture(MeshRenderer::kBaseMap, base);
  Frame();
  EXPECT_EQ(Dominant(Seen(*camera, {-1, 0, 0})), 'r');
  EXPECT_EQ(Dominant(Seen(*camera, {1, 0, 0})), 'g');
  EXPECT_EQ(pass->drawCalls(), 1);

  // An outline clear everywhere but its top rows (v near 1, far side of the plane) in blue.
  auto outline = Filled(4, 4, Color::clear());
  for (int x = 0; x < 4; ++x) outline->SetPixel(x, 3, {0, 0, 1, 1});
  outline->Apply();
  renderer->material().SetTexture(MeshRenderer::kOutlines[0], outline);
  Frame();
  EXPECT_EQ(Dominant(Seen(*camera, {-1, 0, 1.8f})), 'b');
  EXPECT_EQ(Dominant(Seen(*camera, {-1, 0, -1})), 'r');

  // A painted region shows in the next frame.
  base->SetPixel(0, 0, {0, 0, 1, 1});
  base->Apply({0, 0, 1, 1});
  Frame();
  EXPECT_EQ(Dominant(Seen(*camera, {-1.8f, 0, -1.8f})), 'b');
}

TEST_F(TexturedMeshes, AFilteredMeshIsDrawnWithTheBaseMapThroughItsOwnTextureCoordinates) {
  Camera* camera = MakeCamera({0, 9, -7}, {0, 0, 0});
  GameObject* go = GameObject::Create("Triangle");
  auto mesh = std::make_shared<Mesh>();
  // One triangle over the left half of a 4 x 4 square, its uv all in the base map's green column.
  mesh->vertices = {{-2, 0, -2}, {-2, 0, 2}, {0, 0, -2}};
  mesh->normals.assign(3, Vector3{0, 1, 0});
  mesh->uv = {{0.9f, 0.1f}, {0.9f, 0.9f}, {0.95f, 0.1f}};
  mesh->triangles = {0, 1, 2};
  go->AddComponent<MeshFilter>()->set_sharedMesh(mesh);
  auto* renderer = go->AddComponent<MeshRenderer>();
  auto base = Filled(4, 4, {1, 0, 0, 1});
  for (int y = 0; y < 4; ++y) base->SetPixel(3, y, {0, 1, 0, 1});
  base->Apply();
  renderer->material().SetTexture(MeshRenderer::kBaseMap, base);
  Frame();
  EXPECT_EQ(Dominant(Seen(*camera, {-1.5f, 0, -1})), 'g');
  EXPECT_EQ(Seen(*camera, {1, 0, 1}).Brightness(), 0) << "nothing drawn beside the triangle";
}

TEST_F(TexturedMeshes, TheCacheSendsOnlyTheChangedRegionAndFreesCopiesOfTexturesGone) {
  Gl::GlTextureCache cache;
  auto t = Filled(8, 4, Color::black());
  const auto name = cache.Bind(t, 0);
  EXPECT_EQ(cache.bytesUploaded(), 8u * 4 * 4);
  EXPECT_EQ(cache.Bind(t, 0), name);
  EXPECT_EQ(cache.bytesUploaded(), 8u * 4 * 4) << "nothing changed, nothing sent";

  t->SetPixel(5, 2, Color::white());
  t->SetPixel(6, 3, {1, 0, 0, 1});
  t->Apply({5, 2, 1, 1});
  t->Apply({6, 3, 1, 1});
  cache.Bind(t, 0);
  EXPECT_EQ(cache.lastUpload(), (Texture2D::Region{5, 2, 2, 2}));
  EXPECT_EQ(cache.bytesUploaded(), 8u * 4 * 4 + 2 * 2 * 4);
  std::vector<std::uint8_t> gpu(8 * 4 * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, gpu.data());
  EXPECT_TRUE(std::equal(gpu.begin(), gpu.end(), t->raw().begin())) << "the GL copy holds the texture's bytes";

  EXPECT_EQ(cache.size(), 1u);
  t.reset();
  cache.Collect();
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
