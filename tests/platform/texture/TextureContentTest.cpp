/*
 * Reads texture fields from JSON names, against a scratch content folder holding one good picture
 * and one broken file. The fixture writes the files, opens a content database on them and puts it
 * in the engine context before a test calls ReadJson.
 */
#include "platform/texture/TextureContent.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/content/ContentDatabase.h"
#include "platform/log/Log.h"
#include "support/ContextFixture.h"
#include "support/ScratchFolder.h"

namespace Engine {
namespace {

class TextureContentTest : public Testing::ContextFixture {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root / "textures");
    std::ofstream(root / "build.json") << R"({"scenes": []})";
    Texture2D picture(4, 2);
    // One white pixel in the top right corner, the rest left clear, so a picture flipped either
    // way would be noticed.
    picture.SetPixel(3, 1, Color::white());
    const auto jpg = picture.EncodeToJPG(100);
    std::ofstream(root / "textures" / "Corner.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(jpg.data()), static_cast<std::streamsize>(jpg.size()));
    std::ofstream(root / "textures" / "Broken.png") << "not a picture";
    content = std::make_unique<ContentDatabase>(root.Path());
    engine.context.content = content.get();
  }
  // The context holds a plain pointer, so it is cleared before the fixture's members, the database
  // among them, are destroyed.
  void TearDown() override { engine.context.content = nullptr; }

  Testing::ScratchFolder root;
  std::unique_ptr<ContentDatabase> content;
};

TEST_F(TextureContentTest, ANameReadsItsPictureAsATextureOfItsOwn) {
  ReadContext ctx;
  std::shared_ptr<Texture2D> a, b;
  ASSERT_TRUE(ReadJson(Json("Corner"), a, ctx));
  ASSERT_TRUE(ReadJson(Json("Corner"), b, ctx));
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->width(), 4);
  EXPECT_EQ(a->height(), 2);
  // The file's top row is the texture's row 1.
  EXPECT_GT(a->GetPixel(3, 1).r, 0.8f);
  // JPEG is lossy, so the colours are compared with wide limits and not exactly.
  EXPECT_LT(a->GetPixel(0, 0).r, 0.2f);
  // A JSON null is a valid value: it empties the field and counts as success.
  EXPECT_TRUE(ReadJson(Json(nullptr), a, ctx));
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(ctx.errors, 0);
}

TEST_F(TextureContentTest, BadNamesAreReportedAndLeaveTheField) {
  LogCapture log;
  const std::vector<std::pair<Json, std::string>> cases = {
      {Json("Absent"), "is not in the textures folder"},
      {Json("Broken"), "is no picture"},
      {Json("../build"), "leaves the textures folder"},
      {Json("/etc/passwd"), "leaves the textures folder"},
      {Json(3), "expected the name of a texture"},
  };
  for (const auto& [json, message] : cases) {
    ReadContext ctx;
    // A second reference to the old texture, so a failed read can be shown to leave the field on
    // the very same object.
    auto keep = Texture2D::Create(1, 1);
    auto field = keep;
    EXPECT_FALSE(ReadJson(json, field, ctx)) << json.dump();
    EXPECT_EQ(field, keep);
    EXPECT_TRUE(log.Contains(message)) << message;
  }
}

}  // namespace
}  // namespace Engine
