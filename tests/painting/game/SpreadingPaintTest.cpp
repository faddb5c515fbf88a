// The game's painting controller: spreading lifetimes, the immediate colour of a zero
// lifetime, the shorter of two lifetimes, the stencil, the recoloured count, switching off,
// blending the whole page, the material, and the listener.
#include <gtest/gtest.h>

#include "painting/PaintingFixture.h"
#include "painting/game/PaintingController.h"
#include "painting/game/PaintingControllerListener.h"
#include "platform/render/MeshRenderer.h"

namespace PaintingTest {
namespace {

using Engine::Color;
using Game::Painting::PaintingController;

// Keys with tangents equal to the slope: a straight line.
const Engine::Json kLinear = Engine::Json::parse("[[0, 0, 1, 1], [1, 1, 1, 1]]");
// Zero at both ends, so a pixel's lifetime is 0 at any distance from the stamp's centre, whatever
// the duration in seconds.
const Engine::Json kZero = Engine::Json::parse("[[0, 0], [1, 0]]");

// Builds the game's controller for each test and records what its events report: how often the
// painted texture was passed on, and the count and share of the last stamp.
class SpreadingPaint : public PaintingFixture {
 protected:
  // A pixel's lifetime is the curve's value at its relative distance from the stamp's centre,
  // times `seconds`. Entries in `more` are merged last, so they override the defaults here.
  PaintingController* Controller(int side, float size, Color colour, const Engine::Json& duration, float seconds,
                                 Engine::Json more = Engine::Json::object()) {
    Engine::Json fields = {{"_paintableTextureSize", side},
                           {"_brushSize", size},
                           {"_brushColor", {colour.r, colour.g, colour.b, colour.a}},
                           {"_durationCurve", duration},
                           {"_durationForColor", seconds},
                           {"_isTakeUserInput", false}};
    fields.update(more);
    auto* c = Make<PaintingController>("Painter", fields);
    c->Initialize();
    // The listeners are added after Initialize, so nothing raised while the page is set up enters
    // the counts.
    c->OnPassingPaintedTexture.Add([this](const std::shared_ptr<Engine::Texture2D>&) { ++uploads; });
    c->OnColoringThePage.Add([this](Color, int count, float share) {
      lastCount = count;
      lastShare = share;
    });
    return c;
  }
  // Buffers are stored row by row: (1, 2) on a page 4 wide is element 1 + 2 × 4 = 9.
  static Color At(const std::vector<Color>& buffer, int x, int y, int side) {
    return buffer[static_cast<std::size_t>(x + y * side)];
  }
  int uploads = 0;
  // Starting at -1 keeps a stamp that reported nothing from passing for one that reported 0.
  int lastCount = -1;
  float lastShare = -1;
};

TEST_F(SpreadingPaint, AZeroLifetimeShowsTheRawPaintAtOnceAndTheBlendedTargetAFrameLater) {
  // B = 0.5 × 8 = 4, so the stamp covers 4 × 4 = 16 pixels, the number expected in progress below.
  PaintingController* c = Controller(8, 0.5f, {1, 0, 0, 1}, kZero, 1);
  // With a single brush pixel, each pixel of the block receives the same sample.
  auto* brush = Brush(1, 1, {{1, 1, 1, 0.5f}});
  c->SetPaintBrush(brush);
  c->Paint(Engine::Vector2{0.5f, 0.5f});
  // The brush's alpha as its image stores it (128 of 255); the target moves that far to red.
  const float a = brush->GetColor(0, 0).a;
  // With a = 128/255, about 0.502, the target is about (1, 0.498, 0.498, 0.75): white moved by a
  // toward the raw paint, alpha included.
  const Color raw{1, 0, 0, a}, target{1, 1 - a, 1 - a, 1 + (a - 1) * a};
  EXPECT_EQ(At(c->ColorBuffer(), 3, 3, 8), raw);
  EXPECT_EQ(At(c->TargetedColorBuffer(), 3, 3, 8), target);
  EXPECT_EQ(uploads, 0) << "a stamp uploads nothing itself";
  Step();
  EXPECT_EQ(c->numberOfProgressiveColor, 16);
  EXPECT_EQ(At(c->ColorBuffer(), 3, 3, 8), target);
  // The texture keeps bytes while the buffers keep floats, so this comparison needs a tolerance of
  // one byte step.
  EXPECT_NEAR(c->PaintableTexture()->GetPixel(3, 3).g, 0.5f, 1.0f / 255);
  EXPECT_EQ(uploads, 1);
  // The 16 pixels were settled in the previous frame, so this one finds none left.
  Step();
  EXPECT_EQ(c->numberOfProgressiveColor, 0);
  EXPECT_EQ(uploads, 1) << "a frame with nothing pending uploads and raises nothing";
}

TEST_F(SpreadingPaint, PaintSpreadsFromTheCentreAsLifetimesRunOutAndUploadsOnlyWhatChanged) {
  PaintingController* c = Controller(8, 0.5f, Color::black(), kLinear, 0.1f);
  c->Paint(Engine::Vector2{0.5f, 0.5f});  // block 2..5, centre (4, 4), reach √8
  EXPECT_EQ(At(c->ColorBuffer(), 4, 4, 8), Color::black()) << "the centre's lifetime is 0";
  // The centre counts as pending too, although it already shows its paint; pixels leave the list
  // in a frame, not in the stamp.
  EXPECT_EQ(c->PendingCount(), 16u);
  const std::uint64_t version = c->PaintableTexture()->version();
  // Two frames are 0.0333 s, just under the 0.0354 s of (3, 4); the third brings 0.05 s, which
  // passes it but not the corner's 0.1 s.
  Step(2);
  // (3, 4) is 1/√8 out: 0.0354 s; (2, 2) at the far corner: 0.1 s.
  EXPECT_EQ(At(c->ColorBuffer(), 3, 4, 8), Color::white());
  Step();
  EXPECT_EQ(At(c->ColorBuffer(), 3, 4, 8), Color::black());
  EXPECT_EQ(At(c->ColorBuffer(), 2, 2, 8), Color::white());
  EXPECT_LT(c->PendingCount(), 16u);
  EXPECT_GT(c->PendingCount(), 0u);
  // The rectangle covers what was uploaded since the version taken after the stamp.
  const auto changed = c->PaintableTexture()->ChangedSince(version);
  EXPECT_GE(changed.x, 2);
  EXPECT_LE(changed.x + changed.width, 6) << "only the block's pixels went up";
  // Seven frames in all, about 0.117 s. Six would land on 0.1 s itself, where float rounding
  // decides.
  Step(4);
  EXPECT_EQ(c->PendingCount(), 0u);
  EXPECT_EQ(At(c->ColorBuffer(), 2, 2, 8), Color::black());
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool inBlock = x >= 2 && x < 6 && y >= 2 && y < 6;
      EXPECT_EQ(c->PaintableTexture()->GetPixel(x, y), inBlock ? Color::black() : Color::white()) << x << "," << y;
    }
}

// No frame is stepped between the stamps, so lifetimes are compared as they were set, before any
// time has run off them.
TEST_F(SpreadingPaint, APixelHitAgainWhilePendingKeepsTheShorterLifetime) {
  PaintingController* c = Controller(16, 0.25f, Color::black(), kLinear, 1);
  c->Paint(Engine::Vector2{0.5f, 0.5f});  // block 6..9, centre (8, 8)
  // (6, 6) is the block's far corner, √8 from the centre, so it gets the whole second.
  const float far = c->ColoringLifetime()[6 + 6 * 16];
  const float near = c->ColoringLifetime()[8 + 8 * 16];
  EXPECT_FLOAT_EQ(far, 1);
  EXPECT_FLOAT_EQ(near, 0);
  c->Paint(Engine::Vector2{6 / 16.0f, 6 / 16.0f});  // block 4..7, centre (6, 6)
  EXPECT_FLOAT_EQ(c->ColoringLifetime()[6 + 6 * 16], 0) << "the later, shorter lifetime wins";
  // On its own this stamp would give (8, 8) a lifetime of 1 s; the 0 from the first stamp has to
  // survive.
  c->Paint(Engine::Vector2{10 / 16.0f, 10 / 16.0f});  // block 8..11: (8, 8) is its far corner
  EXPECT_FLOAT_EQ(c->ColoringLifetime()[8 + 8 * 16], 0) << "a later, longer lifetime is not taken";
}

TEST_F(SpreadingPaint, TheStencilLetsPaintThroughFromItsThresholdOn) {
  // A brush size of 1 makes the block cover the whole 4 × 4 page, so the stencil alone decides
  // which pixels take paint.
  PaintingController* c = Controller(4, 1, Color::black(), kZero, 0, {{"_useStencilColorBuffer", true}});
  // Columns 0-1 sum to 0.49, columns 2-3 to 0.5.
  std::vector<Color> stencil(16);
  for (int i = 0; i < 16; ++i) stencil[static_cast<std::size_t>(i)] = i % 4 < 2 ? Color{0.2f, 0.2f, 0.09f} : Color{0.2f, 0.2f, 0.1f};
  c->PassStencilColorBuffer(stencil, 4);
  c->Paint(Engine::Vector2{0.5f, 0.5f});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(At(c->TargetedColorBuffer(), x, y, 4), x < 2 ? Color::white() : Color::black()) << x << "," << y;
  // Eight of the block's 16 pixels pass. The share is taken over the block, including the pixels
  // held back by the stencil.
  EXPECT_EQ(lastCount, 8);
  EXPECT_FLOAT_EQ(lastShare, 0.5f);
}

// Colours are compared by the direction of their RGB vector, not their brightness: (0.5, 0.5, 0.5)
// is parallel to (1, 1, 1), while (1, 0, 0) is not.
TEST_F(SpreadingPaint, OnlyPixelsWhoseColourDirectionChangesCountAsRecoloured) {
  PaintingController* c = Controller(8, 0.5f, Color::white(), kZero, 0);
  c->Paint(Engine::Vector2{0.5f, 0.5f});
  EXPECT_EQ(lastCount, 0) << "white over white";
  c->ChangeBrushColor({0.5f, 0.5f, 0.5f, 1});
  c->Paint(Engine::Vector2{0.5f, 0.5f});
  EXPECT_EQ(lastCount, 0) << "grey has white's direction";
  c->ChangeBrushColor({1, 0, 0, 1});
  c->Paint(Engine::Vector2{0.5f, 0.5f});
  EXPECT_EQ(lastCount, 16);
  // 16 of the block's 16 pixels, although the page has 64: the share is relative to the block.
  EXPECT_FLOAT_EQ(lastShare, 1);
  // 0.05 × 8 = 0.4 rounds down to B = 0. The event must still be raised, or the 16 and 1 of the
  // last stamp would remain.
  c->ChangeBrushSize(0.05f);
  c->Paint(Engine::Vector2{0.5f, 0.5f});
  EXPECT_EQ(lastCount, 0) << "B = 0 still reports";
  EXPECT_FLOAT_EQ(lastShare, 0);
}

TEST_F(SpreadingPaint, SwitchingOffDropsPendingPixelsWhereTheyStand) {
  PaintingController* c = Controller(8, 0.5f, Color::black(), kLinear, 1);
  c->Paint(Engine::Vector2{0.5f, 0.5f});
  // After 0.05 s just the centre has turned black; its nearest neighbours need 1/√8 of a second,
  // about 0.35 s.
  Step(3);
  const std::vector<Color> shown = c->ColorBuffer();
  c->SetPaintStatus(false);
  EXPECT_EQ(c->PendingCount(), 0u);
  // Two seconds, twice the longest lifetime, so a pixel still pending would have reached its
  // target by now.
  Step(120);
  EXPECT_EQ(c->ColorBuffer(), shown) << "pending pixels never reach their target";
  c->SetPaintStatus(true);
  c->ChangeBrushSize(0.25f);
  c->Paint(Engine::Vector2{0.1f, 0.1f});
  EXPECT_GT(c->PendingCount(), 0u);
}

TEST_F(SpreadingPaint, BlendingThePageMovesBothBuffersAndUploadsAtOnceWhenNothingIsPending) {
  PaintingController* c = Controller(4, 0.5f, Color::black(), kZero, 0);
  c->BlendColor({0, 0, 1, 1}, 0.5f);
  // Element 5 is pixel (1, 1), the one read from the texture below. White moved half way to blue
  // is (0.5, 0.5, 1).
  EXPECT_EQ(c->ColorBuffer()[5], (Color{0.5f, 0.5f, 1, 1}));
  EXPECT_EQ(c->TargetedColorBuffer()[5], (Color{0.5f, 0.5f, 1, 1}));
  EXPECT_NEAR(c->PaintableTexture()->GetPixel(1, 1).r, 0.5f, 1.0f / 255);
  // The counter follows the event, not the texture, which has changed without it being raised.
  EXPECT_EQ(uploads, 0) << "no notification";
}

TEST_F(SpreadingPaint, TheMaterialGivesThePictureAndShowsThePaintAndTheListenerMirrorsIt) {
  auto* renderer = Make<Engine::MeshRenderer>("Shown", Engine::Json::object());
  auto picture = Engine::Texture2D::Create(4, 4);
  // One green pixel off the diagonal also shows up a picture read with its columns and rows
  // swapped.
  picture->SetPixel(1, 2, {0, 1, 0, 1});
  renderer->material().SetTexture(Engine::MeshRenderer::kBaseMap, picture);
  renderer->material().SetTexture("_Outline2", picture);
  auto* mirrored = Make<Engine::MeshRenderer>("Mirror", Engine::Json::object());
  auto* c = Make<PaintingController>("Painter", {{"_paintableTextureSize", 4}, {"_isTakeUserInput", false},
                                                 {"_meshRendererReference", {{"object", "Shown"}}}});
  // The listener comes after the controller and the mirror renderer, since its fields look both up
  // by name.
  Make<Game::Painting::PaintingControllerListener>(
      "Listener", {{"_paintingController", {{"object", "Painter"}}}, {"_meshRenderer", {{"object", "Mirror"}}}});
  c->Initialize();
  EXPECT_EQ(At(c->ColorBuffer(), 1, 2, 4), (Color{0, 1, 0, 1})) << "the material's picture";
  // Painting must not write into the picture that the material supplied.
  EXPECT_NE(renderer->material().GetTexture(Engine::MeshRenderer::kBaseMap), picture) << "a texture of its own";
  EXPECT_EQ(renderer->material().GetTexture(Engine::MeshRenderer::kBaseMap), c->PaintableTexture());
  c->ChangeBrushSize(1);
  c->Paint(Engine::Vector2{0.5f, 0.5f});
  // The stamp itself passes no texture on; the frame does, and that is what reaches the listener.
  Step();
  EXPECT_EQ(mirrored->material().GetTexture(Engine::MeshRenderer::kBaseMap), c->PaintableTexture())
      << "the listener put the painted texture on its own renderer";
  c->ResetOutline();
  EXPECT_FALSE(renderer->material().HasTexture("_Outline2"));
}

TEST_F(SpreadingPaint, AMaterialPictureOfAnotherSizeIsRefusedForABlankPage) {
  Engine::GameObject* shown = Engine::GameObject::Create("Shown");
  auto* renderer = shown->AddComponent<Engine::MeshRenderer>();
  renderer->material().SetTexture(Engine::MeshRenderer::kBaseMap, Engine::Texture2D::Create(3, 5));
  auto* c = Make<PaintingController>("Painter", {{"_paintableTextureSize", 4}, {"_initialColor", {0, 0, 1, 1}}});
  // This object was made without Make and so has no name in the fixture's scope; the renderer is
  // handed over by pointer instead.
  c->SetMeshRenderer(renderer);
  c->Initialize();
  EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "the material's texture is 3x5, not 4x4"));
  // The page falls back to the initial colour throughout, with no part of the 3 × 5 picture copied
  // in.
  EXPECT_EQ(c->ColorBuffer(), std::vector<Color>(16, Color{0, 0, 1, 1}));
}

}  // namespace
}  // namespace PaintingTest
