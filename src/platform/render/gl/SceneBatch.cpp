#include "platform/render/gl/SceneBatch.h"

#include <cmath>
#include <string>

#include "platform/object/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace Engine::Gl {

namespace {

constexpr const char* kShapes[SceneBatch::kShapeCount] = {"Cube", "Plane", "Sphere", "Cylinder", "Capsule"};
constexpr int kSphere = 2, kCylinder = 3;

// A model matrix from three axes (the unit shape's x, y, z scaled and turned) and a centre.
Matrix4x4 FromAxes(Vector3 x, Vector3 y, Vector3 z, Vector3 centre) {
  Matrix4x4 m;
  const Vector3 cols[4] = {x, y, z, centre};
  for (int c = 0; c < 4; ++c) {
    m.m[c * 4 + 0] = cols[c].x;
    m.m[c * 4 + 1] = cols[c].y;
    m.m[c * 4 + 2] = cols[c].z;
    m.m[c * 4 + 3] = c == 3 ? 1.0f : 0.0f;
  }
  return m;
}

Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

}  // namespace

const char* SceneBatch::ShapeName(int shape) { return kShapes[shape]; }

void SceneBatch::Clear() {
  for (auto& shape : instances_) shape.clear();
}

void SceneBatch::AddMesh(const MeshRenderer& mesh) {
  for (int i = 0; i < kShapeCount; ++i)
    if (mesh.mesh() == kShapes[i]) Push(i, mesh.transform()->localToWorldMatrix(), mesh.color());
}

void SceneBatch::AddFigure(const StickmanRenderer& figure) {
  parts_.clear();
  figure.CollectParts(parts_);
  const Color color = figure.color();
  for (const auto& part : parts_) {
    const float d = 2 * part.radius;
    const Vector3 along = part.to - part.from;
    const float length = along.magnitude();
    if (length < 1e-5f) {
      Push(kSphere, FromAxes({d, 0, 0}, {0, d, 0}, {0, 0, d}, part.from), color);
      continue;
    }
    // The unit cylinder is 2 high: half the bone's length along it, the ends capped by the
    // joints' balls.
    const Vector3 y = along * (1.0f / length);
    const Vector3 helper = std::fabs(y.y) < 0.9f ? Vector3{0, 1, 0} : Vector3{1, 0, 0};
    const Vector3 x = Cross(helper, y).normalized();
    const Vector3 z = Cross(x, y);
    Push(kCylinder, FromAxes(x * d, y * (length / 2), z * d, (part.from + part.to) * 0.5f), color);
  }
}

void SceneBatch::Push(int shape, const Matrix4x4& model, Color color) {
  AppendInstance(instances_[static_cast<std::size_t>(shape)], model, color);
}

void SceneBatch::AppendInstance(std::vector<float>& out, const Matrix4x4& model, Color color) {
  out.insert(out.end(), model.m, model.m + 16);
  out.insert(out.end(), {color.r, color.g, color.b, color.a});
  // The cofactors of the upper 3x3 turn normals the way the surface turns (the inverse
  // transpose up to a scale, which the shader's normalize takes out), for any scale.
  auto a = [&](int r, int c) { return model(r, c); };
  float cof[3][3];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
      cof[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
    }
  const float det = a(0, 0) * cof[0][0] + a(0, 1) * cof[0][1] + a(0, 2) * cof[0][2];
  const float sign = det < 0 ? -1.0f : 1.0f;
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out.push_back(sign * cof[r][c]);
}

}  // namespace Engine::Gl
