#pragma once
// What the scene pass draws with the lit shader, sorted by shape: per generated shape
// (PrimitiveMesh), the instance data (GlInstancedMesh's layout) of every mesh renderer of
// that shape and of every capsule and ball of the stick figures. Plain CPU data, rebuilt by
// the pass each frame; no GL.
#include <array>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"
#include "platform/render/StickmanRenderer.h"

namespace Engine {
class MeshRenderer;
}

namespace Engine::Gl {

class SceneBatch {
 public:
  static constexpr int kShapeCount = 5;
  // The shapes in batch order.
  static const char* ShapeName(int shape);

  void Clear();
  void AddMesh(const MeshRenderer& mesh);
  void AddFigure(const StickmanRenderer& figure);
  const std::vector<float>& instances(int shape) const { return instances_[static_cast<std::size_t>(shape)]; }
  // Appends one instance (GlInstancedMesh's layout) for that model matrix and colour.
  static void AppendInstance(std::vector<float>& out, const Matrix4x4& model, Color color);

 private:
  void Push(int shape, const Matrix4x4& model, Color color);
  std::array<std::vector<float>, kShapeCount> instances_;
  std::vector<StickmanRenderer::Part> parts_;
};

}  // namespace Engine::Gl
