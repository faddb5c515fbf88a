/*
 * Turns the canvases into one stream of quads and draws neighbouring quads together where their
 * textures allow. Prepare sorts the canvases back to front and walks each object tree; the Add
 * methods append four vertices per quad, while Reserve groups successive quads into runs. Submit
 * then makes one draw call per run, using the buffers, runs and camera matrix Prepare left behind,
 * so Prepare has to come first in a frame. Each quad needs one Reserve call just before its
 * vertices, because a run's start is worked out from the vertex count.
 */
#include "platform/render/gl/GlUiPass.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/camera/Camera.h"
#include "platform/context/Context.h"
#include "platform/log/Log.h"
#include "platform/math/Matrix4x4.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/gl/GlTextureCache.h"
#include "platform/render/gl/UiGlyphTextures.h"
#include "platform/render/gl/UiSpriteAtlas.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedShape.h"
#include "platform/ui/UISystem.h"

namespace Engine::Gl {

namespace {

// Kinds of quad, as the shader tells them apart.
constexpr float kImage = 0, kText = 1, kShape = 2;

// Images, text and shapes share one vertex format and one program, so they can share a draw call.
// The kind and its parameters are equal on a quad's four corners, which is why they can be passed
// on flat.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aKind;    // kind, grey, local position
layout(location = 4) in vec4 aParams;  // per kind
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
flat out float vKind;
out float vGrey;
out vec2 vLocal;
flat out vec4 vParams;
void main() {
  gl_Position = uMatrix * vec4(aPosition, 1.0);
  vUv = aUv;
  vColor = aColor;
  vKind = aKind.x;
  vGrey = aKind.y;
  vLocal = aKind.zw;
  vParams = aParams;
}
)";

// Images: params = radial origin, amount, radial (1/0), textured (1/0); local = place in the
// rect from 0 to 1. Text: uv in texels of the glyph atlas, coverage in its red channel.
// Shapes: params = half size, corner radius, outline width (0 filled); local = from the
// centre, in the same units.
const char* const kFragmentShader = R"(#version 330 core
uniform sampler2D uSprites;
uniform sampler2D uGlyphs;
in vec2 vUv;
in vec4 vColor;
flat in float vKind;
in float vGrey;
in vec2 vLocal;
flat in vec4 vParams;
out vec4 fragColor;
const float kTau = 6.28318530718;
float Coverage(float d) { return clamp(0.5 - d / max(fwidth(d), 1e-6), 0.0, 1.0); }
void main() {
  int kind = int(vKind + 0.5);
  // Both sampled on every path, so the derivatives they take are always defined.
  vec4 sprite = texture(uSprites, vUv);
  float glyph = texture(uGlyphs, vUv / max(vec2(textureSize(uGlyphs, 0)), vec2(1.0))).r;
  // The rounded rect's signed distance, and its inner edge for an outline.
  vec2 q = abs(vLocal) - vParams.xy + vParams.z;
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vParams.z;
  float shape = Coverage(d) * (vParams.w > 0.0 ? 1.0 - Coverage(d + vParams.w) : 1.0);
  vec4 tint = vec4(vColor.rgb * vColor.a, vColor.a);
  vec4 c;
  if (kind == 0) {
    c = vParams.w > 0.5 ? sprite * tint : tint;
    if (vParams.z > 0.5) {
      // Clockwise from the origin's side: 0 bottom, 1 right, 2 top, 3 left.
      int origin = int(vParams.x + 0.5);
      vec2 from = origin == 0 ? vec2(0, -1) : origin == 1 ? vec2(1, 0) : origin == 2 ? vec2(0, 1) : vec2(-1, 0);
      vec2 p = vLocal - 0.5;
      float turn = -atan(from.x * p.y - from.y * p.x, dot(from, p));
      if (turn < 0.0) turn += kTau;
      if (vParams.y < 1.0 && turn >= vParams.y * kTau) discard;
    }
  } else if (kind == 1) {
    c = tint * glyph;
  } else {
    c = tint * shape;
  }
  float luminance = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(mix(c.rgb, vec3(luminance), vGrey), c.a);
}
)";

// Whether a shader or program reached the status; the driver's log is logged when not.
template <class Get, class GetLog>
bool Succeeded(GLuint object, GLenum status, Get get, GetLog getLog, const char* what) {
  // Shaders and programs have separate query functions in GL, so the caller passes the matching
  // pair.
  GLint ok = 0;
  get(object, status, &ok);
  if (ok) return true;
  char text[1024] = {};
  getLog(object, sizeof text, nullptr, text);
  Log::Error(std::string("UI pass: ") + what + ": " + text);
  return false;
}

GLuint Compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  if (!Succeeded(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, "shader does not compile")) {
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// True when an enabled canvas sits above this one in the hierarchy. The outer canvas's Walk goes
// down through nested canvases too, so Prepare leaves these out to avoid drawing their contents
// twice. The search starts at the parent, so a canvas does not find itself.
bool InFrontOfAnotherCanvas(const Canvas* canvas) {
  for (Transform* t = canvas->transform()->parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return true;
  return false;
}

}  // namespace

// Maps canvas units to the positions stored in vertices. On screen these are pixels: at scale 2
// the point (100, 50) becomes (200, 100). In the world they are world positions, which the
// camera's matrix projects at draw time.
struct GlUiPass::Space {
  const Canvas* canvas = nullptr;
  bool world = false;
  float scale = 1;         // screen: pixels per canvas unit
  Matrix4x4 toWorld;       // world: canvas units to world positions
  Vector3 Point(Vector2 p) const {
    return world ? toWorld.MultiplyPoint3x4({p.x, p.y, 0}) : Vector3{p.x * scale, p.y * scale, 0};
  }
};

GlUiPass::GlUiPass()
    : sprites_(std::make_unique<UiSpriteAtlas>()),
      glyphs_(std::make_unique<UiGlyphTextures>()),
      textures_(std::make_unique<GlTextureCache>()) {}

// After a failed Init the names are still 0 and are skipped. The texture cache frees its own names
// after this body, so the context must be current throughout.
GlUiPass::~GlUiPass() {
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

int GlUiPass::atlasCount() const { return sprites_->textureCount(); }

bool GlUiPass::Init(const std::filesystem::path& assets) {
  // Both stages are compiled before either is checked, so one run logs the errors of both.
  const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  if (!Succeeded(program_, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "shaders do not link")) {
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  matrixUniform_ = glGetUniformLocation(program_, "uMatrix");
  glUseProgram(program_);
  // Fixed units, matched by the binds in Submit: sprites and other images on 0, glyphs on 1.
  glUniform1i(glGetUniformLocation(program_, "uSprites"), 0);
  glUniform1i(glGetUniformLocation(program_, "uGlyphs"), 1);
  glUseProgram(0);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array remembers the index buffer bound while it is bound. Prepare relies on this
  // when it refills the indices with just the vertex array bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  // Floats per attribute, in the order Vertex must lay them out without gaps: 17 in all, at byte
  // offsets 0, 12, 20, 36 and 52.
  const int sizes[] = {3, 2, 4, 4, 4};
  std::size_t offset = 0;
  for (GLuint i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
    offset += static_cast<std::size_t>(sizes[i]) * sizeof(float);
  }
  glBindVertexArray(0);

  // The count does not decide success: with no sprites at all the pass still starts, and AddImage
  // reports the names it misses.
  const int count = sprites_->Load(assets / "sprites");
  Log::Info("UI pass: " + std::to_string(count) + " sprites in " + std::to_string(sprites_->textureCount()) +
            " atlas textures");
  return true;
}

// Adds the quad about to be written to the last run, or starts a new one. A texture of 0 means the
// quad needs none, so it fits any run: an image with sprite texture 3 and a glyph from texture 7
// share a run, while an image with texture 4 after them starts another. Only the last run is
// tried, since joining an earlier one would change what covers what.
void GlUiPass::Reserve(unsigned sprites, unsigned glyphs, bool world) {
  const int quads = static_cast<int>(vertices_.size() / 4);
  const auto fits = [](unsigned want, unsigned have) { return !want || !have || want == have; };
  if (!runs_.empty()) {
    Run& last = runs_.back();
    if (last.world == world && fits(sprites, last.sprites) && fits(glyphs, last.glyphs)) {
      // The run takes on a texture it lacked. Its earlier quads are unaffected, because their kind
      // or parameters make the shader ignore that sample.
      if (!last.sprites) last.sprites = sprites;
      if (!last.glyphs) last.glyphs = glyphs;
      ++last.quads;
      return;
    }
  }
  runs_.push_back({sprites, glyphs, world, quads, 1});
}

void GlUiPass::AddImage(const UI::Image& image, const Space& space) {
  const UI::Image::DrawData d = image.drawData();
  if (d.rect.width <= 0 || d.rect.height <= 0) return;
  if (d.fillMethod == UI::Image::FillMethod::Radial360 && d.fillAmount <= 0) return;
  // The visible part as a share of the rect, placed on the rect relative to the root canvas.
  const float fx0 = (d.visibleRect.x - d.rect.x) / d.rect.width;
  // For example, a rect at x 10 with width 200 and a visible part at x 60 with width 100 give fx0
  // = 0.25 and fx1 = 0.75.
  const float fy0 = (d.visibleRect.y - d.rect.y) / d.rect.height;
  const float fx1 = fx0 + d.visibleRect.width / d.rect.width;
  const float fy1 = fy0 + d.visibleRect.height / d.rect.height;
  if (fx1 <= fx0 || fy1 <= fy0) return;
  const Rect r = image.canvasRect(space.canvas);
  // A sprite name takes precedence, and the material's texture is looked up only when there is no
  // name. A name that is not found does not fall back to the texture but gives a plain tinted
  // rect.
  const UiSpriteAtlas::Sprite* sprite = d.sprite.empty() ? nullptr : sprites_->Find(d.sprite);
  const std::shared_ptr<Texture2D> texture = d.sprite.empty() ? image.material().GetTexture("_BaseMap") : nullptr;
  if (!sprite && !d.sprite.empty() &&
      std::find(reportedSprites_.begin(), reportedSprites_.end(), d.sprite) == reportedSprites_.end()) {
    // Remembered so that a missing sprite is logged once and not again on each Prepare.
    reportedSprites_.push_back(d.sprite);
    Log::Error("UI sprite \"" + d.sprite + "\" not found; its images are drawn as plain rects");
  }
  // Rows from the bottom up, as the texture keeps them: the place in the rect is the coordinate.
  const unsigned textureName = texture ? textures_->Bind(texture, 0) : 0;
  Reserve(sprite ? sprite->texture : textureName, 0, space.world);
  const float radial = d.fillMethod == UI::Image::FillMethod::Radial360 ? 1.0f : 0.0f;
  // Bottom left, top left, top right, bottom right. The index pattern in Prepare depends on this
  // order, and AddShape and AddText follow it too.
  const float corners[4][2] = {{fx0, fy0}, {fx0, fy1}, {fx1, fy1}, {fx1, fy0}};
  for (const auto& f : corners) {
    const Vector3 p = space.Point({r.x + f[0] * r.width, r.y + f[1] * r.height});
    Vertex v{};
    v.x = p.x, v.y = p.y, v.z = p.z;
    if (sprite) {
      // The same shares pick the part of the sprite, so a partly visible image is cropped, not
      // squeezed. With u0 = 0.5 and u1 = 0.7, a share of 0.25 gives 0.55.
      v.u = sprite->u0 + f[0] * (sprite->u1 - sprite->u0);
      v.v = sprite->v0 + f[1] * (sprite->v1 - sprite->v0);
    } else if (textureName) {
      v.u = f[0];
      v.v = f[1];
    }
    v.r = d.color.r, v.g = d.color.g, v.b = d.color.b, v.a = d.color.a;
    v.kind = kImage, v.grey = d.grayScale, v.localX = f[0], v.localY = f[1];
    // For a radial fill the shader measures the clockwise turn from the origin's side and discards
    // what lies beyond the amount: origin 2 with amount 0.25 keeps the quarter between top and
    // right. The last value tells it whether to sample the sprite at all.
    v.p0 = static_cast<float>(d.fillOrigin), v.p1 = d.fillAmount, v.p2 = radial, v.p3 = sprite || textureName ? 1.0f : 0.0f;
    vertices_.push_back(v);
  }
}

void GlUiPass::AddShape(const UI::RoundedShape& shape, const Space& space) {
  const UI::RoundedShape::DrawData d = shape.drawData();
  if (d.rect.width <= 0 || d.rect.height <= 0) return;
  const Rect r = shape.canvasRect(space.canvas);
  // A shape needs no texture, so it can join whichever run is last if the space is the same.
  Reserve(0, 0, space.world);
  const float corners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (const auto& f : corners) {
    const Vector3 p = space.Point({r.x + f[0] * r.width, r.y + f[1] * r.height});
    Vertex v{};
    v.x = p.x, v.y = p.y, v.z = p.z;
    v.r = d.color.r, v.g = d.color.g, v.b = d.color.b, v.a = d.color.a;
    // Distances are in the shape's own units from its centre, as the radius and outline are. For a
    // 100 by 40 rect with radius 10, the corner at (50, 20) lies about 4.1 outside the rounded
    // edge, so it gets no coverage unless a pixel is several units wide.
    v.kind = kShape, v.localX = (f[0] - 0.5f) * d.rect.width, v.localY = (f[1] - 0.5f) * d.rect.height;
    v.p0 = d.rect.width * 0.5f, v.p1 = d.rect.height * 0.5f, v.p2 = d.cornerRadius, v.p3 = d.outlineWidth;
    vertices_.push_back(v);
  }
}

void GlUiPass::AddText(TextLabel& label, const Space& space) {
  const TextInfo& info = label.textInfo();
  if (info.characters.empty()) return;
  const std::string& face = label.font().Name();
  // The label's local space to screen pixels or to the world.
  Matrix4x4 m = label.transform()->localToWorldMatrix();
  // On screen, the label's points go to the world and back into the outermost canvas's units, so
  // transforms between the two are kept. The scale to pixels follows for each corner.
  if (!space.world) m = space.canvas->transform()->worldToLocalMatrix() * m;
  const float pixelsPerUnit = space.world ? 1.0f : space.scale;
  for (const CharacterInfo& ci : info.characters) {
    if (ci.kind != CharacterKind::Visible) continue;
    // The glyph is requested at the size it takes on screen: 24 points at scale 1.5 ask for 36
    // pixels, while 24 at scale 0.1 round to 2 and are raised to 4. The quad's size comes from the
    // label's layout, so the clamp changes sharpness, not size.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(ci.pointSize * pixelsPerUnit)), 4, 256);
    UiGlyphTextures::Glyph g;
    // Skipped before Reserve, or the run would count a quad that has no vertices.
    if (!glyphs_->Find(glyphs_->Face(face, ci.bold, ci.italic), pixelSize, ci.code, g)) continue;
    Reserve(0, g.texture, space.world);
    const Vector2 corners[4] = {ci.bottomLeft, ci.topLeft, ci.topRight, ci.bottomRight};
    // In texels of the glyph texture. The shader divides by the texture's size at draw time, so no
    // size has to be known here.
    const float uvs[4][2] = {{g.x0, g.y0}, {g.x0, g.y1}, {g.x1, g.y1}, {g.x1, g.y0}};
    for (int i = 0; i < 4; ++i) {
      Vector3 p = m.MultiplyPoint3x4({corners[i].x, corners[i].y, 0});
      if (!space.world) p = {p.x * space.scale, p.y * space.scale, 0};
      // Fields not set stay 0, grey among them, so text is drawn in full colour.
      Vertex v{};
      v.x = p.x, v.y = p.y, v.z = p.z;
      v.u = uvs[i][0], v.v = uvs[i][1];
      v.r = ci.color.r, v.g = ci.color.g, v.b = ci.color.b, v.a = ci.color.a;
      v.kind = kText;
      vertices_.push_back(v);
    }
  }
}

// Draws an object's own components before its children, and children in their order, so later ones
// cover earlier ones. An inactive object cuts off everything below it, which is why looking at
// activeSelf is enough on the way down.
void GlUiPass::Walk(GameObject* go, const Space& space) {
  if (!go->activeSelf()) return;
  for (const auto& c : go->components()) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (!b || !b->isActiveAndEnabled()) continue;
    if (auto* image = dynamic_cast<UI::Image*>(b))
      AddImage(*image, space);
    else if (auto* shape = dynamic_cast<UI::RoundedShape*>(b))
      AddShape(*shape, space);
    else if (auto* label = dynamic_cast<TextLabel*>(b))
      AddText(*label, space);
  }
  for (const auto& child : go->children()) Walk(child.get(), space);
}

void GlUiPass::Prepare(const World&, int width, int height) {
  // Emptied before any early return, so that Submit then draws nothing rather than the previous
  // frame's runs.
  vertices_.clear();
  runs_.clear();
  textures_->Collect();
  Context* context = Context::Current();
  if (!program_ || !context || !context->ui || width <= 0 || height <= 0) return;

  // Back to front, the reverse of the order pointer hits are taken in.
  std::vector<Ordered>& entries = order_;
  // The vector is a member, so its capacity carries over from frame to frame.
  entries.clear();
  const Camera* camera = Camera::main();
  for (const UISystem::CanvasEntry& e : context->ui->canvases()) {
    Canvas* canvas = e.canvas;
    if (!canvas->isActiveAndEnabled() || InFrontOfAnotherCanvas(canvas)) continue;
    // A world canvas needs the main camera both for its distance and for the matrix it is drawn
    // with.
    if (!canvas->isScreenSpace() && !camera) continue;
    const float distance =
        canvas->isScreenSpace() ? 0.0f : Vector3::Distance(camera->transform()->position(), canvas->transform()->position());
    entries.push_back({canvas, e.enabledAt, distance});
  }
  // enabledAt is unique, so the order is total; std::sort, as a stable sort would allocate.
  std::sort(entries.begin(), entries.end(), [](const Ordered& a, const Ordered& b) {
    // World canvases come first so that screen ones cover them. Then the lower sorting order goes
    // first, then the farther world canvas, then the one enabled earlier. With equal sorting
    // orders a canvas at distance 10 is drawn before one at 5, but one with a higher order follows
    // both even at distance 20.
    const bool aWorld = !a.canvas->isScreenSpace(), bWorld = !b.canvas->isScreenSpace();
    if (aWorld != bWorld) return aWorld;
    if (a.canvas->sortingOrder() != b.canvas->sortingOrder()) return a.canvas->sortingOrder() < b.canvas->sortingOrder();
    if (aWorld && a.distance != b.distance) return a.distance > b.distance;
    return a.enabledAt < b.enabledAt;
  });
  for (const Ordered& e : entries) {
    Space space;
    space.canvas = e.canvas;
    space.world = !e.canvas->isScreenSpace();
    space.scale = e.canvas->scaleFactor();
    if (space.world) space.toWorld = e.canvas->transform()->localToWorldMatrix();
    Walk(e.canvas->gameObject(), space);
  }
  if (camera) {
    // Kept for Submit, which does not look at the camera itself.
    const Matrix4x4 vp = camera->projectionMatrix() * camera->worldToCameraMatrix();
    std::copy(std::begin(vp.m), std::end(vp.m), viewProjection_);
  }
  if (vertices_.empty()) return;
  // Has to follow the walk, since its Find calls decide which glyphs this frame uses.
  glyphs_->Upload();
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const std::size_t bytes = vertices_.size() * sizeof(Vertex);
  // Grows at least twofold, so a slowly growing interface does not resize each frame: from 100 KB,
  // a need of 120 KB gives 200 KB and a need of 250 KB gives 250 KB.
  if (bytes > vboBytes_) vboBytes_ = std::max(bytes, vboBytes_ * 2);
  // Orphans last frame's storage (or grows it), so the driver need not wait for draws still reading it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  const int quads = static_cast<int>(vertices_.size() / 4);
  // The indices depend on nothing but the number of quads, so they are rewritten only when more
  // are needed than ever before.
  if (quads > indexQuads_) {
    indexQuads_ = std::max(quads, indexQuads_ * 2);
    std::vector<std::uint32_t> indices(static_cast<std::size_t>(indexQuads_) * 6);
    for (std::uint32_t q = 0; q < static_cast<std::uint32_t>(indexQuads_); ++q) {
      const std::uint32_t b = q * 4, i = q * 6;
      // Two triangles sharing the diagonal from bottom left to top right. Quad 2 starts at vertex
      // 8 and gets 8, 9, 10 and 8, 10, 11.
      indices[i] = b, indices[i + 1] = b + 1, indices[i + 2] = b + 2;
      indices[i + 3] = b, indices[i + 4] = b + 2, indices[i + 5] = b + 3;
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
  }
  glBindVertexArray(0);
}

void GlUiPass::Submit(int width, int height) {
  drawCalls_ = 0;
  if (runs_.empty() || width <= 0 || height <= 0) return;
  glBindVertexArray(vao_);

  // Column by column, maps pixels to clip space with the origin at the bottom left: (0, 0) goes to
  // (-1, -1) and (width, height) to (1, 1). At width 800, x = 600 becomes 0.5.
  const float screen[16] = {2.0f / static_cast<float>(width), 0, 0, 0, 0, 2.0f / static_cast<float>(height), 0, 0,
                            0, 0, 1, 0, -1, -1, 0, 1};
  glUseProgram(program_);
  glEnable(GL_BLEND);
  // The shader has already multiplied the tint by its alpha, so the source is added as it is.
  // Using source alpha here would apply it twice and darken soft edges.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  // Quads of one canvas lie in the same plane, so the order of drawing decides what covers what.
  // World quads are still tested against the depth already there, but leave none of their own.
  glDepthMask(GL_FALSE);
  // Equal to neither 0 nor 1, so the first run always sets the matrix and the depth test; later
  // runs do so only when the space changes.
  int space = -1;
  for (const Run& run : runs_) {
    if (space != static_cast<int>(run.world)) {
      space = run.world;
      glUniformMatrix4fv(matrixUniform_, 1, GL_FALSE, run.world ? viewProjection_ : screen);
      if (run.world) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
      } else {
        glDisable(GL_DEPTH_TEST);
      }
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, run.glyphs);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, run.sprites);
    // The offset is in bytes: a run starting at quad 3 begins at 3 * 6 * 4 = 72. Indices count
    // from the start of the whole vertex buffer, so no base vertex is needed.
    glDrawElements(GL_TRIANGLES, run.quads * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(run.firstQuad) * 6 * sizeof(std::uint32_t)));
    ++drawCalls_;
  }
  // Must be on again before the next depth clear, because glClear obeys the depth mask.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glUseProgram(0);
}

std::unique_ptr<GlPass> MakeUiPass() { return std::make_unique<GlUiPass>(); }

}  // namespace Engine::Gl
