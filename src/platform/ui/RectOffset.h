#pragma once
// Padding inside a layout group's rect, in canvas units from each edge.
namespace Engine::UI {

struct RectOffset {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;

  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;

  template <class D>
  static void Describe(D& d) {
    d.Field("left", &RectOffset::left);
    d.Field("right", &RectOffset::right);
    d.Field("top", &RectOffset::top);
    d.Field("bottom", &RectOffset::bottom);
  }
};

}  // namespace Engine::UI
