/*
 * Computes the grid's positions, texture coordinates and indices, and forwards touches from the
 * base class to an event. The arrays agree because vertex (row i, column j) sits at i * w + j in
 * each; changing the loop order in one getter means changing it in the others.
 */
#include "mesh/PlaneMeshGeneration.h"

namespace Project::Mesh {

std::vector<Engine::Vector3> PlaneMeshGeneration::GetVertecies() {
  const int w = _gridWidth, h = _gridHeight;
  std::vector<Engine::Vector3> out;
  if (w < 1 || h < 1) return out;
  // Here a and b are half extents: 5 x 3 vertices at distance 1 give a = 0.5 and b = 0.3, a sheet
  // of 1 x 0.6.
  float a = _vertexDistance / 2, b = a;
  if (h < w) b = static_cast<float>(h) / static_cast<float>(w) * a;
  if (w < h) a = static_cast<float>(w) / static_cast<float>(h) * a;
  // A single row or column has no span: it sits on the low edge.
  const float dw = w > 1 ? static_cast<float>(w - 1) : 1, dh = h > 1 ? static_cast<float>(h - 1) : 1;
  out.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int i = 0; i < h; ++i)
    for (int j = 0; j < w; ++j)
      out.push_back({2 * a * static_cast<float>(j) / dw - a, 0, 2 * b * static_cast<float>(i) / dh - b});
  return out;
}

std::optional<std::vector<Engine::Vector2>> PlaneMeshGeneration::GetUVs() {
  const int w = _gridWidth, h = _gridHeight;
  std::vector<Engine::Vector2> out;
  if (w < 1 || h < 1) return out;
  const float dw = w > 1 ? static_cast<float>(w - 1) : 1, dh = h > 1 ? static_cast<float>(h - 1) : 1;
  out.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int i = 0; i < h; ++i)
    for (int j = 0; j < w; ++j) out.push_back({static_cast<float>(j) / dw, static_cast<float>(i) / dh});
  return out;
}

std::vector<int> PlaneMeshGeneration::GetTriangles() {
  const int w = _gridWidth, h = _gridHeight;
  std::vector<int> out;
  if (w < 2 || h < 2) return out;
  out.reserve(static_cast<std::size_t>(6 * (w - 1) * (h - 1)));
  for (int i = 0; i < h - 1; ++i)
    for (int j = 0; j < w - 1; ++j) {
      // For w = 4, i = 1, j = 2, p is 6 and the cell splits into 6, 10, 11 and 6, 11, 7.
      const int p = j + i * w;
      out.insert(out.end(), {p, p + w, p + w + 1, p, p + w + 1, p + 1});
    }
  return out;
}

void PlaneMeshGeneration::OnInteractedTriangleIndex(int triangleIndex, Engine::Vector3 triangluerMidPosition) {
  // A held pointer repeats the same triangle frame after frame, so listeners must cope with
  // duplicates, as AreaFiller does.
  OnInteractedWithTriangle.Invoke(triangleIndex, triangluerMidPosition);
}

}  // namespace Project::Mesh
