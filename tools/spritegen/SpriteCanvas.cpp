/*
 * Turns distance functions into anti-aliased pixels and saves them as a PNG. The builders in
 * Shapes return closures that hold their own parameters, and the combining ones call the closures
 * they were given. Fill asks such a closure about each pixel centre, turns the distance into
 * coverage and blends over the stored pixels, so later fills cover earlier ones. WritePng divides
 * out the alpha weighting that Fill leaves behind.
 */
#include "SpriteCanvas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace SpriteGen {

SpriteCanvas::SpriteCanvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), Rgba{0, 0, 0, 0}) {}

void SpriteCanvas::Fill(const Shape& shape, Rgba colour) {
  Fill(shape, [colour](Point) { return colour; });
}

void SpriteCanvas::Fill(const Shape& shape, const std::function<Rgba(Point)>& colourAt) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Point p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      // Coverage of the pixel: a one-pixel ramp across the edge.
      const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
      if (coverage <= 0) continue;
      const Rgba c = colourAt(p);
      // The incoming colour is straight, while d holds values already weighted by alpha. White at
      // alpha 0.5 over an empty pixel stores 0.5 in all four channels, which WritePng turns into
      // 255, 255, 255, 128.
      const float a = c.a * coverage;
      Rgba& d = pixels_[static_cast<std::size_t>(y * width_ + x)];
      d.r = c.r * a + d.r * (1 - a);
      d.g = c.g * a + d.g * (1 - a);
      d.b = c.b * a + d.b * (1 - a);
      d.a = a + d.a * (1 - a);
    }
}

bool SpriteCanvas::WritePng(const std::string& path) const {
  std::vector<unsigned char> bytes(pixels_.size() * 4);
  auto toByte = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const Rgba& p = pixels_[i];
    // Stored straight (not premultiplied), as PNG readers expect.
    const float inv = p.a > 0 ? 1.0f / p.a : 0.0f;
    bytes[i * 4 + 0] = toByte(p.r * inv);
    bytes[i * 4 + 1] = toByte(p.g * inv);
    bytes[i * 4 + 2] = toByte(p.b * inv);
    bytes[i * 4 + 3] = toByte(p.a);
  }
  return stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
}

namespace Shapes {

namespace {
float Length(float x, float y) { return std::sqrt(x * x + y * y); }
}  // namespace

Shape Circle(Point centre, float radius) {
  return [=](Point p) { return Length(p.x - centre.x, p.y - centre.y) - radius; };
}

Shape RoundedBox(Point centre, Point halfSize, float cornerRadius) {
  return [=](Point p) {
    const float qx = std::fabs(p.x - centre.x) - halfSize.x + cornerRadius;
    const float qy = std::fabs(p.y - centre.y) - halfSize.y + cornerRadius;
    // qx and qy are measured from the box shrunk by cornerRadius. The first term works outside
    // that inner box, the min term inside it; taking the radius off again rounds the corners.
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - cornerRadius;
  };
}

Shape Capsule(Point a, Point b, float radius) {
  return [=](Point p) {
    const float px = p.x - a.x, py = p.y - a.y, bx = b.x - a.x, by = b.y - a.y;
    const float len2 = bx * bx + by * by;
    // h is the nearest place on the segment, 0 at a and 1 at b. Equal ends leave it 0, which gives
    // a circle.
    const float h = len2 > 0 ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(px - bx * h, py - by * h) - radius;
  };
}

Shape Polygon(std::vector<Point> v) {
  return [v = std::move(v)](Point p) {
    const std::size_t n = v.size();
    float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
    float s = 1;
    // j trails i from the last point, so the closing edge is included. Neighbouring points must
    // differ: the edge's squared length is a divisor.
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
      const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
      const float wx = p.x - v[i].x, wy = p.y - v[i].y;
      const float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
      const float bx = wx - ex * h, by = wy - ey * h;
      d = std::min(d, bx * bx + by * by);
      // Winding: flip the sign for every edge the horizontal ray from p crosses.
      const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = ex * wy > ey * wx;
      // An odd number of crossings leaves s negative, meaning inside, whichever way round the
      // points run. Pairing >= with < keeps a corner shared by two edges from counting twice.
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}

Shape Star(Point centre, int points, float outerRadius, float innerRadius, float rotation) {
  std::vector<Point> v;
  const float pi = 3.14159265358979f;
  for (int i = 0; i < points * 2; ++i) {
    const float r = i % 2 == 0 ? outerRadius : innerRadius;
    // Five points make ten corners 36 degrees apart. Angle 0 is straight up, since y grows
    // downwards.
    const float angle = rotation + pi * static_cast<float>(i) / static_cast<float>(points);
    v.push_back({centre.x + r * std::sin(angle), centre.y - r * std::cos(angle)});
  }
  return Polygon(std::move(v));
}

Shape Union(std::vector<Shape> shapes) {
  return [s = std::move(shapes)](Point p) {
    float d = s[0](p);
    for (std::size_t i = 1; i < s.size(); ++i) d = std::min(d, s[i](p));
    return d;
  };
}

Shape Subtract(Shape from, Shape cut) {
  return [=](Point p) { return std::max(from(p), -cut(p)); };
}

Shape Intersect(Shape a, Shape b) {
  return [=](Point p) { return std::max(a(p), b(p)); };
}

Shape Outline(Shape shape, float thickness) {
  // The band lies inside the shape's edge: with thickness 8, distances 0 and -8 give 0, and -4
  // gives -4.
  return [=](Point p) { return std::fabs(shape(p) + thickness * 0.5f) - thickness * 0.5f; };
}

}  // namespace Shapes

}  // namespace SpriteGen
