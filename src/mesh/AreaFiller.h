#pragma once
// Fills a stroke on a grid: while enabled it records each triangle its grid reports as
// touched (once each, with the centre it came with); when the primary pointer is released
// it walks the straight line from the first recorded centre to the last in steps of 0.1,
// records every triangle found straight below the line, raises the three vertices of each
// recorded triangle by _exclude, uploads the grid and forgets the stroke. A stroke of fewer
// than two triangles is kept for the next release. Main thread only.
#include <vector>

#include "mesh/PlaneMeshGeneration.h"
#include "platform/event/Event.h"
#include "platform/math/Vector.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace Project::Mesh {

class AreaFiller : public Engine::Behaviour {
 public:
  void AddTriangleInfo(int triangleIndex, Engine::Vector3 position);
  void ExcludeMesh();

  const std::vector<int>& RecordedTriangles() const { return _listOfInteractedTriangleIndex; }
  const std::vector<Engine::Vector3>& RecordedPositions() const { return _listOfInteractedPosition; }
  void set_planeMeshGeneration(PlaneMeshGeneration* grid) { _planeMeshGeneration = grid; }
  void set_exclude(float value) { _exclude = value; }

  template <class D>
  static void Describe(D& d) {
    d.Field("_planeMeshGeneration", &AreaFiller::_planeMeshGeneration);
    d.Field("_exclude", &AreaFiller::_exclude);
    d.Method("ExcludeMesh", &AreaFiller::ExcludeMesh);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Engine::Ref<PlaneMeshGeneration> _planeMeshGeneration;
  float _exclude = 0.1f;
  std::vector<int> _listOfInteractedTriangleIndex;
  std::vector<Engine::Vector3> _listOfInteractedPosition;

  // The grid subscribed to, and the token of that subscription.
  Engine::Ref<PlaneMeshGeneration> subscribed_;
  Engine::EventToken token_ = 0;
};

}  // namespace Project::Mesh
