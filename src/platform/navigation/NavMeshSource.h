#pragma once
// Marks an object's box as geometry for the navigation bake: walkable (area 0, or another
// area index up to 15, with its own bit in area masks) or an obstacle (area 1, Not
// Walkable). The box is given in the object's local space.
#include "platform/math/Vector.h"
#include "platform/object/Component.h"

namespace Engine {

class NavMeshGeometry;

class NavMeshSource : public Component {
 public:
  static constexpr int kWalkable = 0;
  static constexpr int kNotWalkable = 1;

  Vector3 center() const { return _center; }
  void set_center(Vector3 v) { _center = v; }
  Vector3 size() const { return _size; }
  void set_size(Vector3 v) { _size = v; }
  int area() const { return _area; }
  void set_area(int v) { _area = v; }

  // Adds the box in world space; an area out of range is reported and taken as walkable.
  void Collect(NavMeshGeometry& geometry) const;

  template <class D>
  static void Describe(D& d) {
    d.Field("_center", &NavMeshSource::_center);
    d.Field("_size", &NavMeshSource::_size);
    d.Field("_area", &NavMeshSource::_area);
  }

 private:
  Vector3 _center{};
  Vector3 _size{1, 1, 1};
  int _area = kWalkable;
};

}  // namespace Engine
