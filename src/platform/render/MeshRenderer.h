#pragma once
// Draws one of the generated shapes (PrimitiveMesh: "Cube", "Plane", "Sphere", "Cylinder",
// "Capsule") at its object's transform, lit, in one plain colour (sRGB). The scene pass finds
// it on enabled objects; renderers of the same shape are drawn together. A name that is no
// shape is logged once and the renderer draws nothing. When its object has a MeshFilter with
// a mesh, it draws that mesh instead (uploaded again each time the mesh changes).
#include <string>

#include "platform/math/Vector.h"
#include "platform/object/Component.h"

namespace Engine {

class MeshRenderer : public Behaviour {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("mesh", &MeshRenderer::mesh_);
    d.Field("color", &MeshRenderer::color_);
  }

  const std::string& mesh() const { return mesh_; }
  void set_mesh(std::string name);
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  // Whether the mesh names a shape (false draws nothing).
  bool drawable() const { return drawable_; }

 protected:
  void Awake() override;

 private:
  void Check();
  std::string mesh_ = "Cube";
  Color color_ = Color::white();
  bool drawable_ = true;
};

}  // namespace Engine
