#pragma once
// Draws one of the generated shapes (PrimitiveMesh: "Cube", "Plane", "Sphere", "Cylinder",
// "Capsule") at its object's transform, lit, in one plain colour (sRGB). The scene pass finds
// it on enabled objects; renderers of the same shape are drawn together. A name that is no
// shape is logged once and the renderer draws nothing. When its object has a MeshFilter with
// a mesh, it draws that mesh instead (uploaded again each time the mesh changes). Its
// material's texture "_BaseMap" (when set) is drawn on the mesh through its texture
// coordinates, tinted by the colour, and "_Outline1".."_Outline3" over it by their alpha;
// content sets them as "textures": [{"name": "_BaseMap", "texture": "Picture"}].
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/object/Component.h"
#include "platform/texture/Texture2D.h"
#include "platform/texture/TextureContent.h"
#include "platform/ui/Material.h"

namespace Engine {

class MeshRenderer : public Behaviour {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("mesh", &MeshRenderer::mesh_);
    d.Field("color", &MeshRenderer::color_);
    d.Field("textures", &MeshRenderer::textures_);
  }

  static constexpr const char* kBaseMap = "_BaseMap";
  // The outline layers drawn over the base map, in this order.
  static constexpr const char* kOutlines[3] = {"_Outline1", "_Outline2", "_Outline3"};

  // A texture property as content gives it.
  struct TextureProperty {
    std::string name;
    std::shared_ptr<Texture2D> texture;
    template <class D>
    static void Describe(D& d) {
      d.Field("name", &TextureProperty::name);
      d.Field("texture", &TextureProperty::texture);
    }
  };

  const std::string& mesh() const { return mesh_; }
  void set_mesh(std::string name);
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  // Whether the mesh names a shape (false draws nothing).
  bool drawable() const { return drawable_; }
  // This renderer's own material instance.
  Material& material() { return material_; }
  const Material& material() const { return material_; }

 protected:
  void Awake() override;

 private:
  void Check();
  std::string mesh_ = "Cube";
  Color color_ = Color::white();
  bool drawable_ = true;
  std::vector<TextureProperty> textures_;
  Material material_;
};

}  // namespace Engine
