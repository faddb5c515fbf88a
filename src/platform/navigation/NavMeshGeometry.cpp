#include "platform/navigation/NavMeshGeometry.h"

namespace Engine {

void NavMeshGeometry::AddBox(const Matrix4x4& toWorld, Vector3 center, Vector3 size, int area) {
  const int base = vertexCount();
  const Vector3 h = size * 0.5f;
  // Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z.
  for (int i = 0; i < 8; ++i) {
    Vector3 local{center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                  center.z + ((i & 4) ? h.z : -h.z)};
    Vector3 w = toWorld.MultiplyPoint3x4(local);
    vertices_.insert(vertices_.end(), {w.x, w.y, w.z});
  }
  // Wound so that (b - a) x (c - a) points out of the box (Recast reads walkability from it).
  static constexpr int kFaces[12][3] = {
      {2, 6, 7}, {2, 7, 3},  // +y
      {0, 1, 5}, {0, 5, 4},  // -y
      {1, 3, 7}, {1, 7, 5},  // +x
      {0, 4, 6}, {0, 6, 2},  // -x
      {4, 5, 7}, {4, 7, 6},  // +z
      {0, 2, 3}, {0, 3, 1},  // -z
  };
  for (const auto& f : kFaces) {
    triangles_.insert(triangles_.end(), {base + f[0], base + f[1], base + f[2]});
    areas_.push_back(area);
  }
}

}  // namespace Engine
