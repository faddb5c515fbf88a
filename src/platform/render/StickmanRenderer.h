#pragma once
// Draws the skeleton below its object as a stick figure: a capsule from every bone to each
// of its child bones, and a ball of headRadius around the head bone, all in one colour
// (sRGB). Bones are the objects below this one, active ones only; a subtree with a stick
// figure of its own is that figure's. The parts follow the bones' transforms as they are
// each frame, whoever moves them (an Animator, ragdoll bodies). Radii scale with the
// object's scale.
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/object/Component.h"

namespace Engine {

class GameObject;

class StickmanRenderer : public Behaviour {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("color", &StickmanRenderer::color_);
    d.Field("limbRadius", &StickmanRenderer::limbRadius_);
    d.Field("headRadius", &StickmanRenderer::headRadius_);
    d.Field("headBone", &StickmanRenderer::headBone_);
  }

  // A ball (from == to) or a capsule between two joints, in world space.
  struct Part {
    Vector3 from, to;
    float radius;
  };
  // The figure as it stands now, appended to `out`.
  void CollectParts(std::vector<Part>& out) const;

  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  float limbRadius() const { return limbRadius_; }
  void set_limbRadius(float r) { limbRadius_ = r; }
  float headRadius() const { return headRadius_; }
  void set_headRadius(float r) { headRadius_ = r; }
  const std::string& headBone() const { return headBone_; }
  void set_headBone(std::string name) { headBone_ = std::move(name); }

 private:
  void CollectBelow(const GameObject& bone, bool isBone, float scale, std::vector<Part>& out) const;
  Color color_ = Color::white();
  float limbRadius_ = 0.05f;
  float headRadius_ = 0.13f;
  std::string headBone_ = "Head";
};

}  // namespace Engine
