// The UI pass on a real offscreen GL context (Mesa's software renderer, pinned): canvases
// built in code, drawn into a bare frame, checked by their pixels.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"
#include "platform/object/World.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlUiPass.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedShape.h"
#include "support/ContextFixture.h"
#include "platform/texture/Texture2D.h"
#include "support/ScratchFolder.h"
#include "support/SoftwareGl.h"
#include "support/WindowOfSize.h"

using namespace Engine;
using Engine::Gl::GlUiPass;
using Pixel = std::array<int, 4>;

namespace {

// The size is shared by the window, the context, the render target and the buffer read back, so
// pixel positions in the tests are canvas positions too.
constexpr int kWidth = 200, kHeight = 100;

// SetUp builds the context, the target and the pass; a test then places its canvases and calls
// Frame, which draws the world and fills `frame`, from which At and Alpha read. Before the first
// Frame that buffer is empty and must not be read. Changes to a canvas are seen only after another
// Frame.
class UiPass : public ::testing::Test {
 protected:
  void SetUp() override {
    Testing::PinSoftwareGl();
    gl = Gl::GlContext::Offscreen(kWidth, kHeight);
    ASSERT_NE(gl, nullptr);
    // The offscreen surface has no alpha channel: the frame is drawn into a target that does.
    glGenFramebuffers(1, &fbo_);
    // Buffer 0 holds the colour, buffer 1 the depth and stencil.
    glGenRenderbuffers(2, buffers_);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kWidth, kHeight);
    // Attaching works on the bound framebuffer, so binding comes first.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
    // Drawing into an incomplete framebuffer is a GL error, so the test stops here.
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    pass = Gl::MakeUiPass();
    ASSERT_TRUE(pass->Init(COMBOFORGE_ASSETS_DIR));
  }
  // This runs even when SetUp stopped at a failed check, so the context may be null and the names
  // still 0, which GL ignores when deleting. The pass goes first and the context last, as freeing
  // GL objects needs the context.
  void TearDown() override {
    pass.reset();
    if (gl) {
      glDeleteFramebuffers(1, &fbo_);
      glDeleteRenderbuffers(2, buffers_);
    }
    gl.reset();
  }

  static Canvas* MakeCanvas(int sortingOrder) {
    GameObject* go = GameObject::Create("UIPCanvas");
    auto* canvas = go->AddComponent<Canvas>();
    canvas->set_sortingOrder(sortingOrder);
    return canvas;
  }
  // An object whose rect's lower-left corner sits at r.x, r.y of the canvas.
  static GameObject* Place(Canvas* canvas, Rect r) {
    GameObject* go = GameObject::Create("UIPElement");
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetParent(canvas->transform(), false);
    // With both anchors in one point the size delta is the whole size, and with the pivot at 0, 0
    // the position is that of the lower-left corner. A rect {10, 10, 60, 40} thus covers x from 10
    // to 70 and y from 10 to 50.
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_pivot({0, 0});
    rt->set_sizeDelta({r.width, r.height});
    rt->set_anchoredPosition({r.x, r.y});
    return go;
  }
  // Works for any component that has set_color; the colour defaults to white, which leaves a
  // sprite as it is.
  template <class G>
  static G* Add(Canvas* canvas, Rect r, Color color = {1, 1, 1, 1}) {
    G* g = Place(canvas, r)->AddComponent<G>();
    g->set_color(color);
    return g;
  }
  static TextLabel* AddLabel(Canvas* canvas, Rect r, float size, Color color, const char* text) {
    auto* label = Place(canvas, r)->AddComponent<TextLabel>();
    label->set_fontSize(size);
    label->set_color(color);
    label->set_text(text);
    return label;
  }
  static UI::Image* AddImage(Canvas* canvas, Rect r, Color color, const char* sprite = "") {
    UI::Image* image = Add<UI::Image>(canvas, r, color);
    image->set_sprite(sprite);
    return image;
  }

  // A bare frame: the target cleared to transparent black (the depth to `depth`), then the pass.
  void Frame(float depth = 1) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 0);
    // Depth runs from 0, nearest, to 1, farthest. At the default of 1 the cleared target hides
    // nothing.
    glClearDepth(depth);
    // glClear leaves the depth alone while depth writes are off, and the pass may have left them
    // off in the frame before.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pass->Draw(*engine.context.world, kWidth, kHeight);
    // An ASSERT in a helper leaves only the helper: the test itself runs on.
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    frame.assign(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
    // A row is 200 * 4 = 800 bytes, a multiple of GL's default pack alignment of 4, so the rows
    // arrive without padding.
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
  }
  // Window pixels from the bottom-left.
  Pixel At(int x, int y) const {
    // The pixel (130, 30) starts at (30 * 200 + 130) * 4 = 24520. The position is not checked
    // against the frame's size.
    const std::uint8_t* p = &frame[(static_cast<std::size_t>(y) * kWidth + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  int Alpha(int x, int y) const { return At(x, y)[3]; }

  Testing::TestContext engine;
  // Built from the engine's context, so `engine` has to be declared before it; members are
  // destroyed in reverse order.
  Testing::WindowOfSize window{engine.context, kWidth, kHeight};
  std::unique_ptr<Gl::GlContext> gl;
  std::unique_ptr<Gl::GlPass> pass;
  std::vector<std::uint8_t> frame;

 private:
  GLuint fbo_ = 0;
  GLuint buffers_[2] = {};
};

// One step of tolerance a channel takes the rounding of values such as 0.5 * 255 = 127.5.
void ExpectPixel(Pixel actual, Pixel expected, const std::string& what) {
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual[c], expected[c], 1) << what << " channel " << c;
}

TEST_F(UiPass, ImagesTintWithPremultipliedAlphaAndPlainRectsNeedNoSprite) {
  Canvas* canvas = MakeCanvas(0);
  AddImage(canvas, {10, 10, 60, 40}, {1, 0, 0, 0.5f});                 // no sprite: a plain rect
  AddImage(canvas, {100, 10, 60, 40}, {0, 0.5f, 1, 1}, "WhiteSquare");  // a white sprite, tinted
  AddImage(canvas, {100, 60, 60, 30}, {1, 1, 1, 1}, "NoSuchSprite");    // logged, drawn plain
  Frame();
  // The frame holds premultiplied colour: full red at half alpha is stored as 128 in red as well
  // as in alpha.
  ExpectPixel(At(40, 30), {128, 0, 0, 128}, "half-transparent red");
  ExpectPixel(At(130, 30), {0, 128, 255, 255}, "tinted sprite");
  ExpectPixel(At(130, 75), {255, 255, 255, 255}, "missing sprite");
  ExpectPixel(At(5, 5), {0, 0, 0, 0}, "outside");
  // The first rect ends at x = 70 and the next begins at 100.
  ExpectPixel(At(75, 30), {0, 0, 0, 0}, "between");
}

TEST_F(UiPass, AnImageShowsItsMaterialsTextureBottomRowFirstAndItsLaterChanges) {
  Canvas* canvas = MakeCanvas(0);
  auto texture = Texture2D::Create(2, 2);
  texture->SetPixel(0, 0, {1, 0, 0, 1});  // bottom left
  texture->SetPixel(1, 0, {0, 1, 0, 1});
  texture->SetPixel(0, 1, {0, 0, 1, 1});  // top left
  texture->SetPixel(1, 1, {1, 1, 1, 1});
  texture->Apply();
  // Each texel covers 40 by 30 pixels. The points checked lie 5 pixels in from a corner, outside
  // the texel centres at 20 and 15, so smoothing between texels, clamped at the edge, would still
  // show pure colours there.
  UI::Image* image = AddImage(canvas, {20, 20, 80, 60}, {1, 1, 1, 1});
  image->material().SetTexture("_BaseMap", texture);
  Frame();
  ExpectPixel(At(25, 25), {255, 0, 0, 255}, "bottom left");
  ExpectPixel(At(95, 25), {0, 255, 0, 255}, "bottom right");
  ExpectPixel(At(25, 75), {0, 0, 255, 255}, "top left");
  ExpectPixel(At(95, 75), {255, 255, 255, 255}, "top right");
  texture->SetPixel(0, 1, {1, 1, 0, 1});  // the next video frame, say
  // The same texture object stays in the material; applying the change is enough for the next
  // frame to show it.
  texture->Apply();
  Frame();
  ExpectPixel(At(25, 75), {255, 255, 0, 255}, "changed top left");
  ExpectPixel(At(25, 25), {255, 0, 0, 255}, "unchanged bottom left");
}

TEST_F(UiPass, SpritesComeFromTheFolderAndABrokenOneIsLoggedAndDrawnPlain) {
  Testing::ScratchFolder content;
  std::filesystem::create_directories(content / "sprites");
  const std::uint8_t red[4 * 4 * 4] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255,
                                       255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255,
                                       255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255,
                                       255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
  // The last argument is the length of a row in bytes, 4 pixels of 4 bytes.
  ASSERT_TRUE(stbi_write_png((content / "sprites/Red.png").c_str(), 4, 4, 4, red, 16));
  std::ofstream(content / "sprites/Broken.png") << "not a PNG";
  // The capture has to start before Init, which reports the unreadable file.
  LogCapture log;
  // The pass from SetUp has read the real assets; a new one is started on the scratch folder,
  // which holds only these two sprites.
  pass.reset();
  pass = Gl::MakeUiPass();
  ASSERT_TRUE(pass->Init(content.Path()));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.png"));
  Canvas* canvas = MakeCanvas(0);
  // A white tint, so the red seen can come only from the sprite; the broken one below shows its
  // green tint instead.
  AddImage(canvas, {0, 0, 100, 100}, {1, 1, 1, 1}, "Red");
  AddImage(canvas, {100, 0, 100, 100}, {0, 1, 0, 1}, "Broken");
  Frame();
  // A second frame, so a message logged while drawing would be counted twice.
  Frame();
  ExpectPixel(At(50, 50), {255, 0, 0, 255}, "sprite from the folder");
  ExpectPixel(At(150, 50), {0, 255, 0, 255}, "broken sprite, plain");
  EXPECT_EQ(log.Count("UI sprite \"Broken\" not found"), 1u) << "once, not every frame";
}

// A fill setting with points that must be fully covered and points that must stay empty, as x, y
// from the bottom left.
struct FillCase {
  UI::Image::FillMethod method;
  int origin;
  float amount;
  std::vector<std::array<int, 2>> inside, outside;
};

TEST_F(UiPass, FillsShowExactlyTheirAmountFromTheOrigin) {
  using M = UI::Image::FillMethod;
  Canvas* canvas = MakeCanvas(0);
  UI::Image* image = AddImage(canvas, {0, 0, 200, 100}, {1, 1, 1, 1}, "WhiteSquare");
  // A pixel is filled when its centre is: half of 200 ends at 100, so column 99 is in and 100 is
  // out. From the other end a quarter begins at 200 - 50 = 150, so 150 is in and 149 out. In the
  // radial rows the origins 0, 1 and 2 are the bottom, the right and the top.
  const FillCase cases[] = {
      {M::Horizontal, 0, 0.5f, {{2, 50}, {99, 50}}, {{100, 50}, {198, 50}}},
      {M::Horizontal, 1, 0.25f, {{150, 50}, {199, 10}}, {{149, 50}, {10, 50}}},
      {M::Vertical, 0, 0.5f, {{100, 2}, {100, 49}}, {{100, 50}, {100, 98}}},
      {M::Vertical, 1, 0.3f, {{100, 71}, {100, 98}}, {{100, 69}, {100, 2}}},
      // Clockwise: from the top a quarter turn covers the top right quarter.
      {M::Radial360, 2, 0.25f, {{150, 75}, {190, 95}}, {{50, 75}, {150, 25}, {50, 25}}},
      // From the bottom half a turn sweeps through the left to the top.
      {M::Radial360, 0, 0.5f, {{50, 50}, {20, 90}, {20, 10}}, {{150, 50}, {180, 90}, {180, 10}}},
      // From the right three quarters leave the top right quarter out.
      {M::Radial360, 1, 0.75f, {{150, 25}, {50, 25}, {50, 75}}, {{150, 75}}},
      {M::Radial360, 3, 0.0f, {}, {{50, 50}, {150, 50}, {100, 90}}},
      {M::Radial360, 3, 1.0f, {{50, 50}, {150, 50}, {100, 90}, {100, 10}}, {}},
  };
  // One image goes through all the cases, so each also shows that a changed fill reaches the next
  // frame.
  for (const FillCase& c : cases) {
    image->set_fillMethod(c.method);
    image->set_fillOrigin(c.origin);
    image->set_fillAmount(c.amount);
    Frame();
    const std::string what = "method " + std::to_string(int(c.method)) + " origin " + std::to_string(c.origin) +
                             " amount " + std::to_string(c.amount);
    // Full coverage is asked for even beside the cut, so a fill's straight edge must not be
    // softened.
    for (auto [x, y] : c.inside) EXPECT_EQ(Alpha(x, y), 255) << what << " at " << x << "," << y;
    for (auto [x, y] : c.outside) EXPECT_EQ(Alpha(x, y), 0) << what << " at " << x << "," << y;
  }
  // A horizontal half covers exactly half of every row.
  image->set_fillMethod(M::Horizontal);
  // The last case left the origin at 3 and the amount at 1, so both are set again.
  image->set_fillOrigin(0);
  image->set_fillAmount(0.5f);
  Frame();
  int covered = 0;
  for (int x = 0; x < kWidth; ++x) covered += Alpha(x, 37) > 0;
  EXPECT_EQ(covered, kWidth / 2);
}

TEST_F(UiPass, GrayScaleTurnsAColouredImageToItsLuminanceInTheSameDrawCall) {
  Canvas* canvas = MakeCanvas(0);
  UI::Image* grey = AddImage(canvas, {0, 0, 100, 100}, {1, 0, 0, 1}, "WhiteSquare");
  AddImage(canvas, {100, 0, 100, 100}, {1, 0, 0, 1}, "WhiteSquare");
  grey->material().SetFloat(Material::kGrayScale, 1);
  Frame();
  // Red alone has a luminance of about 0.299, and 0.299 * 255 = 76.
  ExpectPixel(At(50, 50), {76, 76, 76, 255}, "grey red");
  ExpectPixel(At(150, 50), {255, 0, 0, 255}, "red");
  // One call for both images: the grey amount must not split the batch.
  EXPECT_EQ(pass->drawCalls(), 1);
}

TEST_F(UiPass, RoundedShapesLeaveTheirCornersOutAndOutlinesTheirMiddle) {
  Canvas* canvas = MakeCanvas(0);
  auto* filled = Add<UI::RoundedShape>(canvas, {10, 10, 80, 80}, {0, 1, 0, 1});
  // The corner's circle is centred at (40, 40) with radius 30. The pixel (11, 11) is about 40 away
  // from that centre and stays empty.
  filled->set_cornerRadius(30);
  auto* ring = Add<UI::RoundedShape>(canvas, {110, 10, 80, 80}, {0, 0, 1, 1});
  ring->set_cornerRadius(20);
  // The line lies within the rect: the left side covers x from 110 to 116 and the top y from 84 to
  // 90, so 113 and 86 are on the ring and 125 is past it.
  ring->set_outlineWidth(6);
  Frame();
  EXPECT_EQ(Alpha(11, 11), 0) << "filled corner";
  EXPECT_EQ(Alpha(88, 88), 0) << "filled corner";
  ExpectPixel(At(50, 50), {0, 255, 0, 255}, "filled middle");
  ExpectPixel(At(12, 50), {0, 255, 0, 255}, "filled edge");
  EXPECT_EQ(Alpha(111, 11), 0) << "ring corner";
  EXPECT_EQ(Alpha(150, 50), 0) << "ring middle";
  EXPECT_EQ(Alpha(125, 50), 0) << "just inside the ring";
  ExpectPixel(At(113, 50), {0, 0, 255, 255}, "ring left");
  ExpectPixel(At(150, 86), {0, 0, 255, 255}, "ring top");
  // Antialiased: the curved edge has partly covered pixels.
  int partial = 0;
  // The diagonal crosses the filled shape's arc near 40 - 30 / 1.414 = 18.8, so the walk from 10
  // to 29 passes over the edge.
  for (int i = 10; i < 30; ++i) partial += Alpha(i, i) > 0 && Alpha(i, i) < 255;
  EXPECT_GT(partial, 0);
}

TEST_F(UiPass, TextDrawsItsGlyphsInsideTheLabelWithRichTextColours) {
  Canvas* canvas = MakeCanvas(0);
  AddLabel(canvas, {10, 20, 180, 60}, 40, {1, 1, 1, 1}, "Hi <color=#FF0000>Red</color>");
  Frame();
  int white = 0, red = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Pixel p = At(x, y);
      // Any coverage at all counts as outside the label, even the faintest glyph edge.
      if (p[3] == 0) continue;
      if (x < 10 || x >= 190 || y < 20 || y >= 80) ++outside;
      // The alpha limit leaves out soft glyph edges, whose premultiplied colours are darker. Green
      // tells the two apart: high in white, low in red.
      if (p[3] > 200 && p[0] > 200 && p[1] > 200) ++white;
      if (p[3] > 200 && p[0] > 200 && p[1] < 40) ++red;
    }
  EXPECT_GT(white, 50);
  EXPECT_GT(red, 50);
  EXPECT_EQ(outside, 0);
}

TEST_F(UiPass, HigherSortingOrderDrawsOver) {
  Canvas* front = MakeCanvas(1);
  // Both images fill the whole canvas, so any one pixel tells which canvas was drawn last.
  AddImage(front, {0, 0, 200, 100}, {1, 0, 0, 1});
  Canvas* back = MakeCanvas(0);  // enabled later, yet behind
  AddImage(back, {0, 0, 200, 100}, {0, 1, 0, 1});
  Frame();
  ExpectPixel(At(100, 50), {255, 0, 0, 255}, "order 1 over order 0");
  back->set_sortingOrder(2);
  Frame();
  ExpectPixel(At(100, 50), {0, 255, 0, 255}, "order 2 over order 1");
  front->set_sortingOrder(2);  // a tie: the later enabled is in front
  Frame();
  ExpectPixel(At(100, 50), {0, 255, 0, 255}, "tie");
}

TEST_F(UiPass, ImagesOfOneAtlasBatchWhateverTheirGreyShapesAndTextJoin) {
  Canvas* canvas = MakeCanvas(0);
  for (int i = 0; i < 20; ++i) {
    // Two rows of ten: the whole-number division i / 10 picks the row, so i = 13 lies at x = 60, y
    // = 50.
    UI::Image* image = AddImage(canvas, {float(i % 10) * 20, float(i / 10) * 50, 18, 40}, {1, 1, 1, 1},
                                i % 2 ? "Coin" : "WhiteSquare");
    // The grey amounts go through 0, 0.5 and 1, and every fifth image adds a rounded shape;
    // neither may break the batch.
    image->material().SetFloat(Material::kGrayScale, float(i % 3) * 0.5f);
    if (i % 5 == 0) Add<UI::RoundedShape>(canvas, {0, 0, 10, 10})->set_cornerRadius(3);
  }
  Frame();
  EXPECT_EQ(pass->drawCalls(), 1);
  AddLabel(canvas, {0, 0, 100, 40}, 36, {1, 1, 1, 1}, "12");
  AddImage(canvas, {0, 0, 10, 10}, {1, 1, 1, 1}, "Coin");
  Frame();
  EXPECT_EQ(pass->drawCalls(), 1) << "text between sprites";
  // Glyphs of another size are another atlas: the run breaks there, and where the first
  // size comes back.
  AddLabel(canvas, {0, 50, 100, 40}, 20, {1, 1, 1, 1}, "34");
  AddLabel(canvas, {100, 50, 100, 40}, 36, {1, 1, 1, 1}, "56");
  Frame();
  // The runs are all up to the second coin, the label of size 20, and the label of size 36.
  EXPECT_EQ(pass->drawCalls(), 3);
  Frame();
  // The count is that of the last frame, not a running total.
  EXPECT_EQ(pass->drawCalls(), 3);
}

TEST_F(UiPass, WorldSpaceCanvasesDrawThroughTheMainCameraDepthTested) {
  GameObject* cameraObject = GameObject::Create("UIPCamera");
  // The world-space canvas is seen through the camera that carries this tag.
  cameraObject->set_tag(Camera::kMainCameraTag);
  cameraObject->transform()->set_position({0, 0, -10});
  cameraObject->AddComponent<Camera>();
  GameObject* go = GameObject::Create("UIPWorldCanvas");
  go->AddComponent<RectTransform>();
  auto* canvas = go->AddComponent<Canvas>();
  canvas->set_renderMode(Canvas::RenderMode::WorldSpace);
  AddImage(canvas, {-1, -1, 2, 2}, {1, 1, 0, 1});
  Canvas* overlay = MakeCanvas(-5);  // a screen-space overlay is drawn over it whatever its order
  AddImage(overlay, {0, 0, 20, 100}, {0, 0, 1, 1});
  Frame();
  ExpectPixel(At(100, 50), {255, 255, 0, 255}, "in front of the camera");
  EXPECT_EQ(Alpha(100, 5), 0) << "a small rect ten units away";
  ExpectPixel(At(5, 50), {0, 0, 255, 255}, "overlay");
  // 0 is the near end of the depth range, so nothing that is depth tested can come in front of it.
  Frame(0);  // a scene nearer than everything hides the world-space canvas, not the overlay
  EXPECT_EQ(Alpha(100, 50), 0);
  ExpectPixel(At(5, 50), {0, 0, 255, 255}, "overlay");
}

// The golden comparison: exact, with the actual image and a difference image written out.
std::vector<std::uint8_t> TopDown(const std::vector<std::uint8_t>& bottomUp) {
  // GL gives the bottom row first and a PNG starts at the top, so row 0 here is row 99 of the
  // input. The input must be one whole frame of kWidth by kHeight.
  std::vector<std::uint8_t> out(bottomUp.size());
  const std::size_t row = static_cast<std::size_t>(kWidth) * 4;
  for (int y = 0; y < kHeight; ++y)
    std::copy_n(&bottomUp[static_cast<std::size_t>(kHeight - 1 - y) * row], row, &out[static_cast<std::size_t>(y) * row]);
  return out;
}

TEST_F(UiPass, ComposedCanvasMatchesItsGoldenImage) {
  Canvas* canvas = MakeCanvas(0);
  AddImage(canvas, {0, 0, 200, 100}, {0.15f, 0.2f, 0.3f, 1});
  auto* panel = Add<UI::RoundedShape>(canvas, {6, 6, 188, 88}, {1, 1, 1, 0.9f});
  panel->set_cornerRadius(14);
  panel->set_outlineWidth(3);
  AddImage(canvas, {12, 52, 36, 36}, {1, 1, 1, 1}, "StrikeLv3");
  UI::Image* greyed = AddImage(canvas, {52, 52, 36, 36}, {1, 1, 1, 1}, "KickLv2");
  greyed->material().SetFloat(Material::kGrayScale, 1);
  UI::Image* bar = AddImage(canvas, {12, 14, 120, 14}, {1, 1, 1, 1}, "ProgressBarFill");
  bar->set_fillMethod(UI::Image::FillMethod::Horizontal);
  // 0.6 * 120 = 72, so the bar is filled from x = 12 to 84.
  bar->set_fillAmount(0.6f);
  UI::Image* timer = AddImage(canvas, {150, 12, 36, 36}, {1, 0.8f, 0.2f, 1});
  timer->set_fillMethod(UI::Image::FillMethod::Radial360);
  timer->set_fillOrigin(2);
  // Clockwise from the top, 0.7 of a turn is 252 degrees.
  timer->set_fillAmount(0.7f);
  AddLabel(canvas, {96, 50, 100, 40}, 18, {0.95f, 0.95f, 0.9f, 1}, "<b>Lv 3</b> <color=#D02020>x2</color>");
  Frame();

  const std::vector<std::uint8_t> actual = TopDown(frame);
  const std::filesystem::path golden = std::filesystem::path(COMBOFORGE_SOURCE_DIR) / "tests/golden/ui/composed.png";
  const std::filesystem::path out = std::filesystem::path(COMBOFORGE_BINARY_DIR) / "golden-out/ui";
  // The PNG writer creates no folders, so without this nothing would be written.
  std::filesystem::create_directories(out);
  int w = 0, h = 0, n = 0;
  unsigned char* expected = stbi_load(golden.c_str(), &w, &h, &n, 4);
  const std::string actualPath = (out / "composed.actual.png").string();
  // Written before any check, so that a missing reference or one of another size still leaves the
  // frame to look at.
  stbi_write_png(actualPath.c_str(), kWidth, kHeight, 4, actual.data(), kWidth * 4);
  ASSERT_NE(expected, nullptr) << "no golden image " << golden << "; the actual one is " << actualPath;
  ASSERT_EQ(w, kWidth);
  ASSERT_EQ(h, kHeight);
  std::vector<std::uint8_t> diff(actual.size());
  int differing = 0;
  for (std::size_t i = 0; i < actual.size(); i += 4) {
    bool same = true;
    // All four channels count here, alpha included, and with no tolerance, unlike ExpectPixel.
    for (std::size_t c = 0; c < 4; ++c) same = same && actual[i + c] == expected[i + c];
    differing += !same;
    const std::uint8_t v = same ? 0 : 255;
    // Differing pixels are pure red on black.
    diff[i] = v, diff[i + 1] = 0, diff[i + 2] = 0, diff[i + 3] = 255;
  }
  stbi_image_free(expected);
  // The difference image is written only when there is one to show; the frame itself is written on
  // each run.
  if (differing) {
    const std::string diffPath = (out / "composed.diff.png").string();
    stbi_write_png(diffPath.c_str(), kWidth, kHeight, 4, diff.data(), kWidth * 4);
    ADD_FAILURE() << differing << " pixels differ from " << golden << "; actual " << actualPath << ", differences "
                  << diffPath;
  }
}

}  // namespace
