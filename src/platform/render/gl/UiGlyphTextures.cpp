/*
 * Picks a font face for each styled character, finds where its glyph lies in that face's atlas,
 * and mirrors the atlases into textures. Face comes first, then Find with the face it gave, which
 * rasterises a missing character and marks the texture stale. Upload must follow the last Find and
 * precede drawing, since Find only reserves the texture name and leaves its pixels to Upload.
 * Textures are keyed by face pointer and pixel size, so faces_ keeps the fonts alive.
 */
#include "platform/render/gl/UiGlyphTextures.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include <cmath>
#include <filesystem>
#include <string_view>

namespace Engine::Gl {

UiGlyphTextures::~UiGlyphTextures() {
  for (auto& [key, texture] : textures_) glDeleteTextures(1, &texture.id);
}

// A null result is cached too, so the folders are searched once per name. The file is looked for
// before loading because Font::Load would answer a missing style with the default face.
Font* UiGlyphTextures::Optional(const std::string& name) {
  auto it = faces_.find(name);
  if (it == faces_.end()) {
    std::shared_ptr<Font> font;
    for (const std::string& folder : Font::DefaultSearchPath())
      if (std::filesystem::exists(folder + "/" + name + ".ttf")) {
        font = Font::Load(name);
        break;
      }
    it = faces_.emplace(name, std::move(font)).first;
  }
  return it->second.get();
}

const UiGlyphTextures::FaceSet& UiGlyphTextures::Faces(const std::string& name) {
  if (auto it = sets_.find(name); it != sets_.end()) return it->second;
  // Font::Load stands the default face in for a missing one (and says so), as the label did.
  std::shared_ptr<Font> regular = Font::Load(name);
  FaceSet set;
  set.regular = regular.get();
  faces_["\n" + name] = std::move(regular);  // not a file name: never one of the optional faces
  const std::string base = set.regular->Name();
  set.bold = Optional(base + "-Bold");
  set.italic = Optional(base + "-Oblique");
  set.boldItalic = Optional(base + "-BoldOblique");
  return sets_.emplace(name, set).first->second;
}

// Without a bold oblique face the bold one wins over the oblique, and the regular face ends every
// chain.
Font& UiGlyphTextures::Face(const std::string& name, bool bold, bool italic) {
  const FaceSet& set = Faces(name);
  if (bold && italic && set.boldItalic) return *set.boldItalic;
  if (bold && set.bold) return *set.bold;
  if (italic && set.italic) return *set.italic;
  return *set.regular;
}

bool UiGlyphTextures::Find(Font& face, int pixelSize, char32_t code, Glyph& out) {
  Texture& texture = textures_[{&face, pixelSize}];
  const FontAtlas* atlas = &face.Atlas(pixelSize, {});
  if (!atlas->Contains(code)) {
    atlas = &face.Atlas(pixelSize, std::u32string_view(&code, 1));
    texture.dirty = true;
  }
  const AtlasGlyph* g = atlas->Find(code);
  if (!g || g->width <= 0 || g->height <= 0) return false;
  // Blank glyphs have returned by now, so a texture gets a name only once something can be drawn
  // from it.
  if (!texture.id) glGenTextures(1, &texture.id);
  // The bitmap covers the outline's bounds rounded out to whole pixels.
  const GlyphMetrics m = face.Glyph(code, static_cast<float>(pixelSize));
  out.texture = texture.id;
  // The outline starts a fraction into its bitmap: with g->x = 10, m.x0 = -0.25 and m.x1 = 5.5,
  // the floor is -1, so x0 = 10.75 and x1 = 16.5.
  out.x0 = static_cast<float>(g->x) + (m.x0 - std::floor(m.x0));
  out.y0 = static_cast<float>(g->y) + (m.y0 - std::floor(m.y0));
  out.x1 = out.x0 + (m.x1 - m.x0);
  out.y1 = out.y0 + (m.y1 - m.y0);
  return true;
}

void UiGlyphTextures::Upload() {
  for (auto& [key, texture] : textures_) {
    if (!texture.dirty || !texture.id) continue;
    texture.dirty = false;
    const FontAtlas& atlas = key.first->Atlas(key.second, {});
    if (atlas.Height() <= 0) continue;
    glBindTexture(GL_TEXTURE_2D, texture.id);
    // Rows are one byte per texel, so the default alignment of 4 would skew widths that are not
    // multiples of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Width(), atlas.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
}

}  // namespace Engine::Gl
