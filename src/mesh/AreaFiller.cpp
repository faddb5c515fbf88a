/*
 * Gathers triangle indices from a grid's event while the pointer is held, then turns them into
 * raised vertices on release. Reported triangles and those found by ray both go through
 * AddTriangleInfo, which keeps the index and position lists equal in length and free of
 * duplicates. ExcludeMesh reads the ends of the position list, adds what lies between, edits the
 * grid's arrays in place and empties both lists.
 */
#include "mesh/AreaFiller.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Physics.h"

namespace Project::Mesh {

using Engine::Vector3;

namespace {

constexpr float kStep = 0.1f;

// The shortest text that reads back as the same float, as the distance log line shows it.
std::string FloatText(float value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

}  // namespace

void AreaFiller::OnEnable() {
  PlaneMeshGeneration* grid = _planeMeshGeneration.get();
  if (!grid) {
    Engine::Log::Warning("AreaFiller on '" + gameObject()->name() + "': no PlaneMeshGeneration to fill; strokes are ignored");
    return;
  }
  // The grid is remembered apart from _planeMeshGeneration, which the setter can change while
  // enabled; the token must go back to the grid that issued it.
  subscribed_ = grid;
  token_ = grid->OnInteractedWithTriangle.Add([this](int t, Vector3 p) { AddTriangleInfo(t, p); });
}

void AreaFiller::OnDisable() {
  if (PlaneMeshGeneration* grid = subscribed_.get()) grid->OnInteractedWithTriangle.Remove(token_);
  subscribed_.reset();
  token_ = 0;
}

void AreaFiller::AddTriangleInfo(int triangleIndex, Vector3 position) {
  // A repeated index would raise the same triangle twice when the stroke is applied.
  if (std::find(_listOfInteractedTriangleIndex.begin(), _listOfInteractedTriangleIndex.end(), triangleIndex) !=
      _listOfInteractedTriangleIndex.end())
    return;
  _listOfInteractedTriangleIndex.push_back(triangleIndex);
  _listOfInteractedPosition.push_back(position);
}

void AreaFiller::Update() {
  if (Engine::Input::GetMouseButtonUp(0)) ExcludeMesh();
}

void AreaFiller::ExcludeMesh() {
  if (_listOfInteractedPosition.size() < 2) return;
  // These are copies because AddTriangleInfo appends to the same vector in the loop below and may
  // reallocate it.
  const Vector3 first = _listOfInteractedPosition.front(), last = _listOfInteractedPosition.back();
  const float distance = (last - first).magnitude();
  const Vector3 direction = distance > 0.00001f ? (last - first) * (1 / distance) : Vector3::zero();
  Engine::Log::Info("distance = " + FloatText(distance) + ", traveledDistance = " + FloatText(kStep));
  // Both ends are already recorded, so sampling covers what lies between: a distance of 0.35 gives
  // samples at 0.1, 0.2 and 0.3.
  for (float travelled = kStep; travelled < distance; travelled += kStep) {
    const Engine::Ray down(first + direction * travelled + Vector3{0, 2, 0}, {0, -3, 0});
    Engine::RaycastHit hit;
    // The first collider below the line, whichever it is; its triangle is checked against
    // the grid when the stroke is applied.
    if (Engine::Physics::Raycast(down, hit)) AddTriangleInfo(hit.triangleIndex * 3, hit.point);
  }
  if (PlaneMeshGeneration* grid = _planeMeshGeneration.get()) {
    std::vector<int>& triangles = grid->Triangles();
    std::vector<Vector3>& vertices = grid->Vertecies();
    for (int t : _listOfInteractedTriangleIndex) {
      // A triangle of another collider (or of none) names nothing on this grid.
      if (t < 0 || static_cast<std::size_t>(t) + 2 >= triangles.size()) continue;
      // A vertex shared by several recorded triangles rises once for each. With both halves of a
      // cell recorded and _exclude at 0.1, the two corners on their diagonal rise by 0.2 and the
      // other two by 0.1.
      for (int i = 0; i < 3; ++i) {
        const auto v = static_cast<std::size_t>(triangles[static_cast<std::size_t>(t + i)]);
        if (v < vertices.size()) vertices[v].y += _exclude;
      }
    }
    grid->UpdateMesh();
  }
  _listOfInteractedTriangleIndex.clear();
  _listOfInteractedPosition.clear();
}

}  // namespace Project::Mesh
