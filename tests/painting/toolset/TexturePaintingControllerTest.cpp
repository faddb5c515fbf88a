// The toolset's painting controller: exact pixels of a stamp, the setters' ranges, the
// texture notification, painting through a ray on a mesh collider, and the JPEG saves.
#include <gtest/gtest.h>

#include <filesystem>

#include "painting/PaintingFixture.h"
#include "painting/toolset/BlendPainting.h"
#include "painting/toolset/PaintingController.h"
#include "painting/toolset/PaintingUtility.h"
#include "painting/toolset/TextureLoadSaveUtility.h"
#include "platform/camera/Camera.h"
#include "platform/physics/MeshCollider.h"

namespace PaintingTest {
namespace {

using com::brenhal::toolset::texture_painting::BlendPainting;
using com::brenhal::toolset::texture_painting::PaintingController;
using com::brenhal::toolset::texture_painting::PaintingUtility;
using com::brenhal::toolset::texture_painting::TextureLoadSaveUtility;
using Engine::Color;

// Runs the toolset's controller from stamp to file. A stamp, given as a texture coordinate or
// found by a ray on a mesh, changes the colour array, goes up to the texture and is announced to
// registered listeners. That texture is then saved as a JPEG in the scratch data folder and read
// back. Registering a listener delivers the current texture at once, so counts of notifications
// start from 1 and not 0.
class TexturePaintingController : public PaintingFixture {
 protected:
  // Painting through the input position is off, so the stamps are those the test makes. The blend
  // rule moves a pixel by alpha × pressure, which makes the expected colours easy to work out by
  // hand.
  PaintingController* Controller(int side, float size, float pressure, Color colour) {
    auto* c = Make<PaintingController>("Painter", {{"_paintableTextureSize", side},
                                                   {"_defaultBrushSize", size},
                                                   {"_defaultBrushPressure", pressure},
                                                   {"_defaultBrushColor", {colour.r, colour.g, colour.b, colour.a}},
                                                   {"_isPaintingThroughInputPosition", false}});
    c->ChangingPaintingType(MakeAsset<BlendPainting>("Blend"));
    return c;
  }
};

// Four distinct brush pixels, bottom row first: (0,0) red, (1,0) green, (0,1) blue, (1,1) yellow.
const std::vector<Color> kBrush = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};

TEST_F(TexturePaintingController, AStampMixesTheBlockWithTheBrushSampledAcrossIt) {
  // B = 0.5 × 4 = 2 matches the 2 × 2 brush, one brush pixel to each page pixel. Pressure 1
  // replaces what was there, and the white brush colour leaves the brush's own colours as they
  // are.
  PaintingController* c = Controller(4, 0.5f, 1, Color::white());
  c->ChangePaintBrush(Brush(2, 2, kBrush));
  int raised = 0;
  c->RegisterForPaintedTexture([&](const std::shared_ptr<Engine::Texture2D>&) { ++raised; });
  EXPECT_EQ(raised, 1) << "the current texture is delivered at once";
  c->PaintAtTextureCoordinate({0.5f, 0.5f});
  EXPECT_EQ(raised, 2);
  // B = 2, the block is columns and rows 1..2; the row offset picks the brush column and the
  // column offset its row, so the brush lands transposed.
  const Color W = Color::white(), R = kBrush[0], G = kBrush[1], B = kBrush[2], Y = kBrush[3];
  const std::vector<Color> expected = {W, W, W, W,  //
                                       W, R, B, W,  //
                                       W, G, Y, W,  //
                                       W, W, W, W};
  EXPECT_EQ(c->PaintableTextureColor(), expected);
  // The channels are all 0 or 1, which bytes hold exactly, so no tolerance is needed.
  EXPECT_EQ(c->PaintableTexture()->GetPixels(), expected) << "the texture holds the painted pixels";
}

TEST_F(TexturePaintingController, AStampAtTheCornerAndAtTheFarEdge) {
  // At pressure 0.5, black over white gives 0.5. The two stamps do not overlap; a pixel hit by
  // both would drop to 0.25.
  PaintingController* c = Controller(8, 0.5f, 0.5f, Color::black());
  c->PaintAtTextureCoordinate({0, 0});
  c->PaintAtTextureCoordinate({1, 0.9f});
  const Color half{0.5f, 0.5f, 0.5f, 1};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // Columns and rows 0..3, and columns ⌊8 − 2⌋ = 6..7 of rows ⌊7.2⌋ − 2 = 5..7.
      const bool painted = (x < 4 && y < 4) || (x >= 6 && y >= 5);
      EXPECT_EQ(c->PaintableTextureColor()[static_cast<std::size_t>(x + y * 8)], painted ? half : Color::white())
          << x << "," << y;
    }
}

TEST_F(TexturePaintingController, ABrushTooSmallForAPixelStillUploadsAndNotifies) {
  // 0.05 × 8 = 0.4 rounds down to B = 0, so the stamp has no pixels to change.
  PaintingController* c = Controller(8, 0.05f, 1, Color::black());
  int raised = 0;
  c->RegisterForPaintedTexture([&](const std::shared_ptr<Engine::Texture2D>& t) {
    ++raised;
    // This also runs during registration, so both deliveries must pass the controller's own
    // texture object.
    EXPECT_EQ(t, c->PaintableTexture());
  });
  const auto before = c->PaintableTexture()->version();
  c->PaintAtTextureCoordinate({0.5f, 0.5f});
  // One delivery from registering and one from the empty stamp.
  EXPECT_EQ(raised, 2);
  EXPECT_GT(c->PaintableTexture()->version(), before);
  EXPECT_EQ(c->PaintableTexture()->GetPixel(4, 4), Color::white()) << "the blank texture went up whole";
}

TEST_F(TexturePaintingController, TheSettersHoldTheirRangesAndUnregisteredListenersHearNothing) {
  PaintingController* c = Controller(8, 0.1f, 0.1f, Color::black());
  // Pressure is held to 0.01..1, so it cannot reach 0, where the blend rule would leave pixels
  // unchanged. Brush size is held to 0..1 and may be 0.
  c->ChangingBrushPressure(0);
  EXPECT_FLOAT_EQ(c->BrushPressure(), 0.01f);
  c->ChangingBrushPressure(4);
  EXPECT_FLOAT_EQ(c->BrushPressure(), 1);
  c->ChangeBrushSize(2);
  EXPECT_FLOAT_EQ(c->BrushSize(), 1);
  c->ChangeBrushSize(-1);
  EXPECT_FLOAT_EQ(c->BrushSize(), 0);
  int heard = 0;
  const auto token = c->RegisterForPaintedTexture([&](const std::shared_ptr<Engine::Texture2D>&) { ++heard; });
  c->UnregisterForNotRecivingPaintedTexture(token);
  c->PaintAtTextureCoordinate({0.5f, 0.5f});
  // The single call is the delivery made on registering; the stamp after unregistering adds none.
  EXPECT_EQ(heard, 1);
}

TEST_F(TexturePaintingController, ARayPaintsWhereItHitsTheMeshAndNothingElsewhere) {
  Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
  cameraObject->set_tag("MainCamera");
  cameraObject->AddComponent<Engine::Camera>();
  Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
  Engine::Mesh quad;
  // A square from −2 to 2 in x and z, so a hit maps to u = (x + 2) / 4 and v = (z + 2) / 4. The
  // triangles are wound to face up, toward rays cast down from y = 5.
  quad.vertices = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
  quad.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  quad.triangles = {0, 2, 1, 0, 3, 2};
  canvas->AddComponent<Engine::MeshCollider>()->SetMesh(quad);
  PaintingController* c = Controller(8, 0.25f, 1, Color::black());
  int raised = 0;
  c->RegisterForPaintedTexture([&](const std::shared_ptr<Engine::Texture2D>&) { ++raised; });

  // x = 9 and z = 9 lie well outside the square.
  c->RayCastForPaint(Engine::Ray({9, 5, 9}, {0, -1, 0}));
  EXPECT_EQ(raised, 1) << "a miss paints and raises nothing";
  c->SetPaintingStatus(false);
  // The same ray paints further down once painting is on again, so the status alone is what stops
  // it here.
  c->RayCastForPaint(Engine::Ray({1, 5, -1}, {0, -1, 0}));
  EXPECT_EQ(raised, 1) << "painting is off";
  c->SetPaintingStatus(true);
  // (1, -1) is u = 0.75, v = 0.25: the block of columns 5..6 and rows 1..2.
  c->RayCastForPaint(Engine::Ray({1, 5, -1}, {0, -1, 0}));
  EXPECT_EQ(raised, 2);
  int painted = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (c->PaintableTextureColor()[static_cast<std::size_t>(x + y * 8)] == Color::black()) {
        ++painted;
        EXPECT_TRUE(x >= 5 && x <= 6 && y >= 1 && y <= 2) << x << "," << y;
      }
  // Together with the bounds check in the loop, a count of 4 proves that the whole 2 × 2 block was
  // painted and nothing else.
  EXPECT_EQ(painted, 4);
}

TEST_F(TexturePaintingController, SavesWriteOneJpegPerNameAndCountEverySave) {
  PaintingController* c = Controller(16, 0.5f, 1, {1, 0, 0, 1});
  // B = 8 around pixel (4, 4) paints columns and rows 0..7 red and leaves the rest white.
  c->PaintAtTextureCoordinate({0.25f, 0.25f});
  // The result is the stored count plus one: 1 before any save, and 3 after two.
  EXPECT_EQ(TextureLoadSaveUtility::GetNumberOfTexture(), 1);
  EXPECT_TRUE(TextureLoadSaveUtility::SaveTexture(c->PaintableTexture().get(), "Mine"));
  // Saving under the same name again replaces the file but still raises the count.
  EXPECT_TRUE(TextureLoadSaveUtility::SaveTexture(c->PaintableTexture().get(), "Mine"));
  EXPECT_EQ(Engine::PlayerPrefs::GetInt(TextureLoadSaveUtility::TEXTURE_LOAD_SAVE_ID), 2);
  EXPECT_EQ(TextureLoadSaveUtility::GetNumberOfTexture(), 3);
  std::vector<std::string> files;
  // The preference store lives in the same folder, so its files are filtered out before the
  // listing is compared.
  for (const auto& e : std::filesystem::directory_iterator(data.Path()))
    if (e.path().extension() != ".sqlite" && e.path().filename().string().rfind("prefs", 0) != 0)
      files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"Mine.jpg"}) << "no temporary file is left";

  // The file decodes back to the painted picture within JPEG error.
  const auto back = PaintingUtility::LoadTexture("Mine");
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->width(), 16);
  // Both points lie four pixels from the colour edge at 8, where JPEG smears the most. Red and
  // white differ in green, so that channel tells them apart.
  const Color inside = back->GetPixel(4, 4), outside = back->GetPixel(12, 12);
  EXPECT_GT(inside.r, 0.9f);
  EXPECT_LT(inside.g, 0.1f);
  EXPECT_GT(outside.g, 0.9f);
  EXPECT_TRUE(TextureLoadSaveUtility::ListOfPictures().empty());
}

TEST_F(TexturePaintingController, NamesThatWouldLeaveTheDataFolderAreRefused) {
  PaintingController* c = Controller(8, 0.5f, 1, Color::black());
  // An empty name, separators of either kind, an absolute path and a bare parent reference are all
  // turned away, for loading as well as for saving.
  for (const std::string name : {"", "../escape", "sub/dir", "back\\slash", "/tmp/absolute", ".."}) {
    // Clearing the log ties the message checked below to this name and not to an earlier one.
    log->Clear();
    EXPECT_FALSE(TextureLoadSaveUtility::SaveTexture(c->PaintableTexture().get(), name)) << name;
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "is refused")) << name;
    EXPECT_EQ(PaintingUtility::LoadTexture(name), nullptr) << name;
  }
  // This is where "../escape" would have landed had the name been joined to the folder as it
  // stands.
  EXPECT_FALSE(std::filesystem::exists(data.Path().parent_path() / "escape.jpg"));
  EXPECT_EQ(TextureLoadSaveUtility::GetNumberOfTexture(), 1) << "a refused save is no save";
  // The name is acceptable here; the missing texture alone makes the save fail.
  EXPECT_FALSE(PaintingUtility::SaveTexture(nullptr, "Fine"));
}

}  // namespace
}  // namespace PaintingTest
