/*
 * Walks the bones depth first and turns them into balls and capsules in world space, all radii
 * scaled by the x scale of the figure's own object.
 */
#include "platform/render/StickmanRenderer.h"

#include "platform/object/GameObject.h"

namespace Engine {

void StickmanRenderer::CollectParts(std::vector<Part>& out) const {
  const GameObject* self = gameObject();
  if (!self) return;
  CollectBelow(*self, false, transform()->lossyScale().x, out);
}

void StickmanRenderer::CollectBelow(const GameObject& bone, bool isBone, float scale, std::vector<Part>& out) const {
  const Vector3 joint = bone.transform()->position();
  if (isBone) {
    const float r = bone.name() == headBone_ ? headRadius_ : limbRadius_;
    out.push_back({joint, joint, r * scale});
  }
  for (const auto& child : bone.children()) {
    if (!child->activeSelf() || child->GetComponent<StickmanRenderer>()) continue;
    // The figure's own object is no bone, so a chain of two bones gives two balls and one capsule.
    if (isBone) out.push_back({joint, child->transform()->position(), limbRadius_ * scale});
    CollectBelow(*child, true, scale, out);
  }
}

}  // namespace Engine
