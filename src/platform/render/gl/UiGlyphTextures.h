#pragma once
// The fonts a UI pass draws text with, and their glyph atlases as GL textures (one single
// channel texture per face and pixel size), rasterised as labels need characters and
// uploaded again once before the frame's draw calls when they grew. The faces are picked as
// text layout picks them (bold, oblique, bold oblique beside the regular face when the files
// exist), so glyph bitmaps match the quads the layout made. Needs a current GL context.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/text/Font.h"

namespace Engine::Gl {

class UiGlyphTextures {
 public:
  // A glyph's bitmap in its texture, in texels from the bottom-left (the shader divides by
  // the texture's size, which may still grow this frame).
  struct Glyph {
    unsigned texture = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the outline's bounds
  };

  UiGlyphTextures() = default;
  ~UiGlyphTextures();
  UiGlyphTextures(const UiGlyphTextures&) = delete;
  UiGlyphTextures& operator=(const UiGlyphTextures&) = delete;

  // The face drawing a character of this style for a label whose regular face is `name`.
  Font& Face(const std::string& name, bool bold, bool italic);
  // Where a glyph of the face at this pixel size lies, rasterising it first; false for a
  // glyph without a bitmap (nothing to draw).
  bool Find(Font& face, int pixelSize, char32_t code, Glyph& out);
  // Uploads every atlas that changed since the last call.
  void Upload();

 private:
  struct Texture {
    unsigned id = 0;
    bool dirty = true;
  };
  struct FaceSet {
    Font* regular = nullptr;
    Font* bold = nullptr;
    Font* italic = nullptr;
    Font* boldItalic = nullptr;
  };
  // Null when the face has no file.
  Font* Optional(const std::string& name);
  const FaceSet& Faces(const std::string& name);
  std::map<std::string, std::shared_ptr<Font>> faces_;
  std::map<std::string, FaceSet, std::less<>> sets_;
  std::map<std::pair<Font*, int>, Texture> textures_;
};

}  // namespace Engine::Gl
