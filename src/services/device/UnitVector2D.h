#pragma once
// A position within the visible area: x and y each from -1 (left, bottom edge) to 1 (right,
// top edge), 0 the centre.
namespace com::brenhal::gameplay::service {

struct UnitVector2D {
  float x = 0;
  float y = 0;

  template <class D>
  static void Describe(D& d) {
    d.Field("x", &UnitVector2D::x);
    d.Field("y", &UnitVector2D::y);
  }
};

}  // namespace com::brenhal::gameplay::service
