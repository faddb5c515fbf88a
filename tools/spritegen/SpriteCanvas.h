#pragma once
// An RGBA picture drawn from signed distance functions: each Fill paints one shape (negative
// distance inside, in pixels) with a colour, anti-aliased over one pixel, composited over
// what is already there. Everything is plain float arithmetic in a fixed order, so the same
// program writes the same bytes on every run; the committed sprites rely on that.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace SpriteGen {

struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
};

struct Point {
  float x = 0, y = 0;
};

// Distance from a point (pixels, origin top-left) to a shape's edge; negative inside.
using Shape = std::function<float(Point)>;

class SpriteCanvas {
 public:
  SpriteCanvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  void Fill(const Shape& shape, Rgba colour);
  // A colour that varies with the position (a gradient), inside the shape.
  void Fill(const Shape& shape, const std::function<Rgba(Point)>& colourAt);

  // Writes an 8-bit RGBA PNG; false when the file cannot be written.
  bool WritePng(const std::string& path) const;

 private:
  int width_;
  int height_;
  std::vector<Rgba> pixels_;  // premultiplied, row by row from the top
};

// Shapes, each a distance function; sizes in pixels.
namespace Shapes {
Shape Circle(Point centre, float radius);
Shape RoundedBox(Point centre, Point halfSize, float cornerRadius);
Shape Capsule(Point a, Point b, float radius);
// A closed polygon through the points in order.
Shape Polygon(std::vector<Point> points);
Shape Star(Point centre, int points, float outerRadius, float innerRadius, float rotation);
Shape Union(std::vector<Shape> shapes);
Shape Subtract(Shape from, Shape cut);
Shape Intersect(Shape a, Shape b);
// The shape's band of the given thickness around its edge.
Shape Outline(Shape shape, float thickness);
}  // namespace Shapes

}  // namespace SpriteGen
