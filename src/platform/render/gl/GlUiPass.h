#pragma once
// Draws every enabled UI canvas. World-space canvases first, into the 3D scene already in the
// framebuffer (through the main camera, depth-tested against the scene without writing depth;
// none without a main camera), then the screen-space ones over everything (canvas units times
// the canvas's scale factor are pixels; no depth test). Canvases go in the order pointer hits
// take them, back to front: the lower sortingOrder first, then the farther world-space canvas,
// then the earlier enabled; within a canvas depth first through its hierarchy, children over
// their parent, later siblings over earlier ones (a nested canvas is part of its root's walk).
// ScreenSpaceCamera canvases are drawn as overlays.
//
// Images (sprites from the content's sprites folder packed into atlases, tinted, filled,
// "_GrayScale" as a luminance mix), rounded shapes (a signed distance, antialiased over one
// pixel) and text labels (glyph quads of their layout over the font atlas) all go through one
// shader, what each vertex is carried with it, so consecutive elements share a draw call for
// as long as they share a sprite atlas (bound to unit 0) and a glyph atlas (a face at one
// pixel size, unit 1) and the space (screen or world): text between images does not break a
// run, nor do plain rects and shapes, which need neither. Blending is premultiplied alpha: sprites are premultiplied when
// loaded, the shader writes premultiplied colour, blended with (ONE, ONE_MINUS_SRC_ALPHA).
// The vertices of a frame are rebuilt into one streamed buffer that only grows. An image
// without a sprite whose material has a "_BaseMap" texture (a video's picture) draws that
// texture over its whole rect, uploaded when it changed and bound in the sprites' place.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl/GlPass.h"

namespace Engine {
class Canvas;
class GameObject;
class TextLabel;
struct Matrix4x4;
namespace UI {
class Image;
class RoundedShape;
}  // namespace UI
}  // namespace Engine

namespace Engine::Gl {

class GlTextureCache;
class UiGlyphTextures;
class UiSpriteAtlas;

class GlUiPass : public GlPass {
 public:
  GlUiPass();
  ~GlUiPass() override;
  bool Init(const std::filesystem::path& assets) override;
  void Prepare(const World& world, int width, int height) override;
  void Submit(int width, int height) override;
  int drawCalls() const override { return drawCalls_; }
  // Sprite textures the sprites folder was packed into.
  int atlasCount() const;

 private:
  struct Vertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
    float kind, grey, localX, localY;
    float p0, p1, p2, p3;  // shapes: half size, radius, outline; images: radial origin, amount, radial, textured
  };
  struct Run {
    unsigned sprites;  // the sprite atlas; 0 while no image with a sprite is in the run
    unsigned glyphs;   // the glyph atlas; 0 while no text is in it
    bool world;
    int firstQuad, quads;
  };
  // Where the canvas being walked puts its points: screen pixels or world positions.
  struct Space;

  void Walk(GameObject* go, const Space& space);
  void AddImage(const UI::Image& image, const Space& space);
  void AddShape(const UI::RoundedShape& shape, const Space& space);
  void AddText(TextLabel& label, const Space& space);
  // Starts a new run unless the last one can take an element needing these textures (0: none).
  void Reserve(unsigned sprites, unsigned glyphs, bool world);

  std::unique_ptr<UiSpriteAtlas> sprites_;
  std::unique_ptr<UiGlyphTextures> glyphs_;
  std::unique_ptr<GlTextureCache> textures_;
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
  struct Ordered {
    Canvas* canvas;
    std::uint64_t enabledAt;
    float distance;  // world-space: from the camera
  };
  std::vector<Ordered> order_;
  std::vector<std::string> reportedSprites_;
  unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
  int matrixUniform_ = -1;
  std::size_t vboBytes_ = 0;
  int indexQuads_ = 0;
  int drawCalls_ = 0;
  float viewProjection_[16] = {};
  bool haveCamera_ = false;
};

std::unique_ptr<GlPass> MakeUiPass();

}  // namespace Engine::Gl
