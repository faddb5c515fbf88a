// spritegen OUTDIR: draws every sprite of the game's interface and writes them as PNG files
// into OUTDIR (assets/sprites/ in the tree). The committed sprites are this program's output;
// a test runs it again and compares the bytes, so change the drawing here, never the files.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "SpriteCanvas.h"

using namespace SpriteGen;
using namespace SpriteGen::Shapes;

namespace {

constexpr float kPi = 3.14159265358979f;

Rgba Mix(Rgba a, Rgba b, float t) {
  // t is not clamped: 0 gives a, 1 gives b, and values beyond that range extrapolate. Alpha is
  // blended too.
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Replaces the alpha rather than scaling it.
Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

const Rgba kWhite{1, 1, 1, 1};
const Rgba kInk{0.09f, 0.08f, 0.12f, 1};
const Rgba kGold{1.0f, 0.84f, 0.25f, 1};

// The shape grown (positive) or shrunk (negative) by some pixels.
Shape Grow(Shape s, float by) {
  return [=](Point p) { return s(p) - by; };
}

// A move chain: its glyph and the colours its levels run through.
struct Chain {
  std::string name;
  Rgba low, high;
  // Draws for a 128x128 picture; scale shrinks or enlarges the glyph about its middle.
  Shape (*glyph)(float scale);
};

Shape Fist(float s) {
  // Scales a position about (64, 64). Sizes do not pass through here, so each one below is
  // multiplied by s itself; a bare number would stay fixed while the rest shrinks.
  auto at = [s](float x, float y) { return Point{64 + (x - 64) * s, 64 + (y - 64) * s}; };
  std::vector<Shape> parts{RoundedBox(at(64, 74), {32 * s, 24 * s}, 12 * s)};
  for (float x : {38.0f, 55.0f, 72.0f, 89.0f}) parts.push_back(Circle(at(x, 48), 10 * s));
  parts.push_back(Capsule(at(36, 80), at(60, 70), 9 * s));
  parts.push_back(RoundedBox(at(64, 104), {20 * s, 10 * s}, 4 * s));  // the wrist
  return Union(std::move(parts));
}

Shape Foot(float s) {
  auto at = [s](float x, float y) { return Point{64 + (x - 64) * s, 64 + (y - 64) * s}; };
  return Union({RoundedBox(at(52, 44), {15 * s, 32 * s}, 8 * s), RoundedBox(at(68, 84), {36 * s, 15 * s}, 13 * s),
                Capsule(at(38, 26), at(66, 26), 8 * s)});
}

Shape Burst(float s) { return Star({64, 66}, 5, 44 * s, 19 * s, 0); }

const std::vector<Chain>& Chains() {
  // Built once and kept for the whole run. The draw functions in AllSprites hold references to
  // these elements, so this must not become a temporary or a local copy.
  static const std::vector<Chain> chains{
      {"Strike", {0.55f, 0.12f, 0.10f, 1}, {1.0f, 0.55f, 0.15f, 1}, Fist},
      {"Kick", {0.10f, 0.20f, 0.55f, 1}, {0.30f, 0.90f, 1.0f, 1}, Foot},
      {"Special", {0.35f, 0.10f, 0.55f, 1}, {1.0f, 0.30f, 0.85f, 1}, Burst},
  };
  return chains;
}

// The colour of a chain at a level: along the chain's ramp, turning to gold at the top.
Rgba LevelColour(const Chain& c, int level) {
  // Levels run from 1 to 9, which maps to 0 to 1; level 5 gives 0.5.
  const float t = static_cast<float>(level - 1) / 8.0f;
  Rgba base = Mix(c.low, c.high, t);
  // The share of gold is 0.15 at level 7, 0.30 at 8 and 0.45 at 9, so the chain's own colour still
  // shows at the top.
  if (level >= 7) base = Mix(base, kGold, 0.15f * static_cast<float>(level - 6));
  return base;
}

// A small four-pointed spark.
Shape Spark(Point at, float size) { return Star(at, 4, size, size * 0.35f, 0); }

// The order of the fills is the stacking order: halo, rings, sparks, then the glyph over them all.
void ItemIcon(SpriteCanvas& k, const Chain& chain, int level) {
  const Point centre{64, 64};
  const float t = static_cast<float>(level - 1) / 8.0f;
  const Rgba colour = LevelColour(chain, level);
  // A halo that grows brighter with the level.
  k.Fill(Circle(centre, 46 + 10 * t), [&](Point p) {
    // d is 0 at the centre and 1 at the rim, so the halo fades out linearly. Its centre alpha goes
    // from 0.10 at level 1 to 0.45 at level 9.
    const float d = std::hypot(p.x - centre.x, p.y - centre.y) / (46 + 10 * t);
    return WithAlpha(Mix(kWhite, colour, 0.5f), (0.10f + 0.35f * t) * (1 - d));
  });
  // Rings: one from level 3, two from 6, three at 9.
  for (int r = 0; r < level / 3; ++r)
    k.Fill(Outline(Circle(centre, 60 - 5.0f * static_cast<float>(r)), 2.5f), WithAlpha(Mix(colour, kGold, 0.5f), 0.9f));
  // Sparks around the glyph, one more per level from level 2.
  for (int i = 0; i < level - 1; ++i) {
    // The circle has eight fixed places, so a new level adds a spark without moving the earlier
    // ones; level 9 fills all eight.
    const float angle = 2 * kPi * static_cast<float>(i) / 8.0f + 0.3f;
    k.Fill(Spark({centre.x + 52 * std::cos(angle), centre.y + 52 * std::sin(angle)}, 5 + 2 * t), kGold);
  }
  const Shape glyph = chain.glyph(0.78f + 0.2f * t);
  // The enlarged dark copy has to come first: the glyph then covers its middle and leaves a 4
  // pixel rim.
  k.Fill(Grow(glyph, 4), kInk);
  k.Fill(glyph, [&](Point p) { return Mix(Mix(colour, kWhite, 0.35f), colour, p.y / 128.0f); });
  if (level >= 5) k.Fill(Outline(glyph, 3), WithAlpha(kGold, 0.3f + 0.1f * static_cast<float>(level - 5)));
}

void CategoryIcon(SpriteCanvas& k, const Chain& chain) {
  k.Fill(Circle({64, 64}, 60), LevelColour(chain, 5));
  k.Fill(Outline(Circle({64, 64}, 60), 5), WithAlpha(kWhite, 0.8f));
  k.Fill(chain.glyph(0.72f), kWhite);
}

// A vertical gradient from top to bottom of a picture of height h.
std::function<Rgba(Point)> Vertical(Rgba top, Rgba bottom, float h) {
  // The values are captured by copy, so the gradient can outlive this call. Pass the h at which
  // the bottom colour should be reached, in picture coordinates.
  return [=](Point p) { return Mix(top, bottom, p.y / h); };
}

void ButtonPlate(SpriteCanvas& k, Rgba colour, const Shape& symbol) {
  const Rgba dark = Mix(colour, kInk, 0.45f);
  // The dark plate sits 12 pixels lower than the coloured one drawn next, and what stays visible
  // becomes the button's lower edge. Symbols are centred on the upper plate, at y = 74.
  k.Fill(RoundedBox({256, 86}, {248, 70}, 48), dark);
  k.Fill(RoundedBox({256, 74}, {248, 70}, 48), Vertical(Mix(colour, kWhite, 0.3f), colour, 150));
  k.Fill(Outline(RoundedBox({256, 74}, {248, 70}, 48), 4), WithAlpha(kWhite, 0.35f));
  k.Fill(Grow(symbol, 3), WithAlpha(dark, 0.8f));
  k.Fill(symbol, kWhite);
}

Shape PlayTriangle() { return Polygon({{410, 40}, {460, 74}, {410, 108}}); }

Shape Chevrons() {
  // Each chevron is 22 pixels thick along a row and the second starts 30 further right, which
  // leaves a gap of 8.
  auto chevron = [](float x) { return Polygon({{x, 40}, {x + 22, 40}, {x + 50, 74}, {x + 22, 108}, {x, 108}, {x + 28, 74}}); };
  return Union({chevron(396), chevron(426)});
}

Shape RetryArrow() {
  const Point c{430, 74};
  // The ring covers radii 21 to 32. The triangle cuts out the 45 degrees above the three o'clock
  // position and reaches past the ring, so the cut goes right through; the arrowhead below sits at
  // that gap.
  const Shape arc = Subtract(Outline(Circle(c, 32), 11), Polygon({{c.x, c.y}, {c.x + 60, c.y - 60}, {c.x + 60, c.y}}));
  return Union({arc, Polygon({{c.x + 14, c.y - 18}, {c.x + 50, c.y - 18}, {c.x + 32, c.y + 6}})});
}

Shape PointingHand() {
  std::vector<Shape> parts{Capsule({58, 16}, {58, 64}, 11), RoundedBox({70, 90}, {30, 26}, 14),
                           Capsule({78, 62}, {78, 76}, 10), Capsule({96, 66}, {96, 80}, 9), Capsule({40, 86}, {26, 66}, 9)};
  return Union(std::move(parts));
}

// The cast area: a dashed ring around a soft disc with an arrow pointing up into it.
void CastArea(SpriteCanvas& k) {
  const Point c{128, 128};
  k.Fill(Circle(c, 112), WithAlpha(kWhite, 0.12f));
  const Shape ring = Outline(Circle(c, 118), 8);
  const Shape dashes = [c](Point p) {
    // 16 dashes: inside where the angle falls in the first two thirds of its sector.
    const float a = std::atan2(p.y - c.y, p.x - c.x) + kPi;
    const float sector = 2 * kPi / 16;
    const float u = std::fmod(a, sector) / sector;
    const float r = std::hypot(p.x - c.x, p.y - c.y);
    // Multiplying by sector and r turns a fraction of a sector into arc length in pixels, the unit
    // Fill expects. At radius 114 a sector is about 44.8 pixels long and its dash about 29.5.
    return (std::fabs(u - 0.33f) - 0.33f) * sector * r;
  };
  k.Fill(Intersect(ring, dashes), WithAlpha(kWhite, 0.9f));
  k.Fill(Polygon({{128, 64}, {176, 120}, {148, 120}, {148, 176}, {108, 176}, {108, 120}, {80, 120}}), WithAlpha(kWhite, 0.7f));
}

struct Sprite {
  // Becomes the file name with .png added, so it must be unique or a later sprite overwrites an
  // earlier one.
  std::string name;
  int width, height;
  std::function<void(SpriteCanvas&)> draw;
};

std::vector<Sprite> AllSprites() {
  std::vector<Sprite> s;
  for (const Chain& chain : Chains()) {
    // level is captured by value because the loop changes it before the function runs; chain can
    // be a reference because Chains keeps its elements alive.
    for (int level = 1; level <= 9; ++level)
      s.push_back({chain.name + "Lv" + std::to_string(level), 128, 128,
                   [&chain, level](SpriteCanvas& k) { ItemIcon(k, chain, level); }});
    s.push_back({"Category" + chain.name, 128, 128, [&chain](SpriteCanvas& k) { CategoryIcon(k, chain); }});
  }
  s.push_back({"SlotBackground", 160, 160, [](SpriteCanvas& k) {
                 const Shape box = RoundedBox({80, 80}, {76, 76}, 30);
                 k.Fill(box, Vertical(kWhite, {0.82f, 0.82f, 0.85f, 1}, 160));
                 k.Fill(Outline(box, 5), WithAlpha({0.6f, 0.6f, 0.65f, 1}, 0.8f));
               }});
  s.push_back({"MergeBoardPanel", 512, 512, [](SpriteCanvas& k) {
                 const Shape box = RoundedBox({256, 256}, {250, 250}, 56);
                 k.Fill(box, Vertical({0.14f, 0.15f, 0.24f, 0.92f}, {0.07f, 0.07f, 0.12f, 0.92f}, 512));
                 k.Fill(Outline(box, 6), WithAlpha(kWhite, 0.18f));
               }});
  s.push_back({"CastAreaMarker", 256, 256, CastArea});
  s.push_back({"TutorialHand", 128, 128, [](SpriteCanvas& k) {
                 const Shape hand = PointingHand();
                 // The fingertip's top is at y = 5, so growing by 5 just reaches the picture's
                 // edge; a thicker rim would be cut off.
                 k.Fill(Grow(hand, 5), kInk);
                 k.Fill(hand, Vertical(kWhite, {0.93f, 0.86f, 0.8f, 1}, 128));
               }});
  s.push_back({"PointerReleased", 64, 64, [](SpriteCanvas& k) {
                 k.Fill(Outline(Circle({32, 32}, 26), 5), WithAlpha(kWhite, 0.9f));
               }});
  s.push_back({"PointerPressed", 64, 64, [](SpriteCanvas& k) {
                 k.Fill(Circle({32, 32}, 20), WithAlpha(kWhite, 0.7f));
                 k.Fill(Outline(Circle({32, 32}, 29), 4), WithAlpha(kWhite, 0.9f));
               }});
  s.push_back({"Coin", 64, 64, [](SpriteCanvas& k) {
                 k.Fill(Circle({32, 32}, 30), {0.75f, 0.52f, 0.08f, 1});
                 // A smaller face set 2 pixels higher leaves the dark rim 1 pixel wide at the top
                 // and 5 at the bottom.
                 k.Fill(Circle({32, 30}, 27), Vertical({1.0f, 0.9f, 0.45f, 1}, kGold, 64));
                 k.Fill(Outline(Circle({32, 30}, 18), 3), {0.85f, 0.6f, 0.1f, 1});
                 k.Fill(Capsule({22, 20}, {26, 16}, 3), WithAlpha(kWhite, 0.8f));
               }});
  s.push_back({"ButtonStart", 512, 160, [](SpriteCanvas& k) { ButtonPlate(k, {0.22f, 0.72f, 0.30f, 1}, PlayTriangle()); }});
  s.push_back({"ButtonNext", 512, 160, [](SpriteCanvas& k) { ButtonPlate(k, {0.20f, 0.50f, 0.95f, 1}, Chevrons()); }});
  s.push_back({"ButtonRetry", 512, 160, [](SpriteCanvas& k) { ButtonPlate(k, {0.95f, 0.52f, 0.15f, 1}, RetryArrow()); }});
  s.push_back({"ProgressBarFrame", 512, 48, [](SpriteCanvas& k) {
                 const Shape bar = RoundedBox({256, 24}, {252, 20}, 20);
                 k.Fill(bar, WithAlpha(kInk, 0.6f));
                 k.Fill(Outline(bar, 4), kWhite);
               }});
  s.push_back({"ProgressBarFill", 512, 48, [](SpriteCanvas& k) {
                 // Spans y 10 to 38, while the inner edge of the frame's 4 pixel band is at 8 and
                 // 40, so 2 pixels stay free all round.
                 k.Fill(RoundedBox({256, 24}, {246, 14}, 14), Vertical(kWhite, {0.8f, 0.8f, 0.8f, 1}, 48));
               }});
  // The box is larger than the picture: even the outermost pixel centres lie 1.5 pixels inside, so
  // no edge is softened and each pixel is opaque white.
  s.push_back({"WhiteSquare", 8, 8, [](SpriteCanvas& k) { k.Fill(RoundedBox({4, 4}, {5, 5}, 0), kWhite); }});
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: spritegen OUTDIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  // With an error code this reports failure instead of throwing, and a directory that already
  // exists is not an error.
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "spritegen: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  int written = 0;
  for (const Sprite& sprite : AllSprites()) {
    // A new canvas for each sprite starts transparent, so nothing carries over from the one
    // before.
    SpriteCanvas canvas(sprite.width, sprite.height);
    sprite.draw(canvas);
    const std::filesystem::path file = out / (sprite.name + ".png");
    if (!canvas.WritePng(file.string())) {
      std::fprintf(stderr, "spritegen: cannot write %s\n", file.c_str());
      // Stops at the first failure; files written before it stay in place.
      return 1;
    }
    ++written;
  }
  std::printf("spritegen: %d sprites written to %s\n", written, out.c_str());
  return 0;
}
