// Paintable meshes: their parts, the cut-out switch and the summed stencils.
#include <gtest/gtest.h>

#include "painting/PaintingFixture.h"
#include "painting/game/PaintableMesh.h"

namespace PaintingTest {
namespace {

using Engine::Color;
using Game::Painting::MeshData;
using Game::Painting::PaintableMesh;

// Gives a PaintableMesh three parts with known stencils and checks lookup by index, the running
// stencil sum and the cut-out switch. Indices outside the list must yield null, an empty optional
// or no effect.
class PaintableMeshes : public PaintingFixture {};

// A 2 × 2 texture of one red value; alpha is 1 in each pixel, so a summed alpha tells how many
// stencils went in.
std::shared_ptr<Engine::Texture2D> Stencil(float value) {
  auto t = Engine::Texture2D::Create(2, 2);
  t->SetPixels(std::vector<Color>(4, Color{value, 0, 0, 1}));
  return t;
}

TEST_F(PaintableMeshes, PartsAreReturnedByIndexAndStencilsSumUpToAnIndex) {
  auto* mesh = Make<PaintableMesh>("Model", Engine::Json::object());
  Engine::GameObject* cutout = Engine::GameObject::Create("Cutout");
  std::vector<MeshData> parts(3);
  const float values[3] = {0.2f, 0.4f, 0.8f};
  for (int i = 0; i < 3; ++i) {
    parts[static_cast<std::size_t>(i)]._stencilTexture = Stencil(values[i]);
    parts[static_cast<std::size_t>(i)]._outlineTexture = Stencil(1);
  }
  // Part 1 alone gets a cut-out, which leaves part 0 as the valid index with nothing to switch.
  parts[1]._cutoutMesh = cutout;
  mesh->SetMeshDatas(parts);

  EXPECT_TRUE(mesh->IsValidIndex(2));
  EXPECT_FALSE(mesh->IsValidIndex(3));
  EXPECT_FALSE(mesh->IsValidIndex(-1));
  EXPECT_EQ(mesh->GetOutlineTexture(0), parts[0]._outlineTexture);
  EXPECT_EQ(mesh->GetStencilTexture(5), nullptr);

  // The sum includes the part at the given index, so at 0 it equals that part's own stencil.
  const auto zero = mesh->GetCumalitiveStencilTextureColor(0);
  ASSERT_TRUE(zero.has_value());
  EXPECT_EQ(*zero, *mesh->GetStencilTextureColor(0));
  const auto two = mesh->GetCumalitiveStencilTextureColor(2);
  ASSERT_TRUE(two.has_value());
  // Each value passes through a byte first, as the texture stores it. The total is about 1.4 and
  // alpha reaches 3, so sums are not held to 1.
  const float r = Engine::Texture2D::ToFloat(Engine::Texture2D::ToByte(0.2f)) +
                  Engine::Texture2D::ToFloat(Engine::Texture2D::ToByte(0.4f)) +
                  Engine::Texture2D::ToFloat(Engine::Texture2D::ToByte(0.8f));
  for (const Color& c : *two) {
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.a, 3);
  }
  EXPECT_FALSE(mesh->GetCumalitiveStencilTextureColor(3).has_value());
  EXPECT_FALSE(mesh->GetStencilTextureColor(-1).has_value());

  mesh->SetCutoutMeshActiveStatus(false, 1);
  EXPECT_FALSE(cutout->activeSelf());
  mesh->SetCutoutMeshActiveStatus(true, 1);
  EXPECT_TRUE(cutout->activeSelf());
  mesh->SetCutoutMeshActiveStatus(false, 9);  // nothing to switch
  mesh->SetCutoutMeshActiveStatus(false, 0);  // entry without a cut-out
}

}  // namespace
}  // namespace PaintingTest
