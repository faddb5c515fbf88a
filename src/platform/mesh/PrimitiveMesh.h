#pragma once
// Generated unit meshes for renderers that name a shape instead of carrying content: a cube
// of side 1, a plane of 10 x 10 in x-z facing +y, a sphere of diameter 1, a cylinder and a
// capsule 2 high and 1 across along y; all centred on the origin, with outward normals.
#include <string>

#include "platform/mesh/Mesh.h"

namespace Engine {

struct PrimitiveMesh {
  static Mesh Cube();
  static Mesh Plane();
  static Mesh Sphere();
  static Mesh Cylinder();
  static Mesh Capsule();
  // The shape of that name ("Cube", "Plane", "Sphere", "Cylinder", "Capsule"); false, and
  // `out` left alone, for any other name.
  static bool Make(const std::string& name, Mesh& out);
  static bool Exists(const std::string& name);
};

}  // namespace Engine
