#pragma once
// The bake of a scene's navigation mesh: put on the level's root, it bakes in its creation
// from the world-space boxes of every active NavMeshSource of its scene (built by then:
// a scene's objects all exist before any of them is created), and its mesh is the one in
// use while it is enabled. BuildNavMesh bakes again, after the geometry moved.
#include <memory>

#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/object/Component.h"

namespace Engine {

class NavMeshData;

class NavMeshSurface : public Behaviour {
 public:
  NavMeshBuildSettings settings() const { return {_agentRadius, _agentHeight, _agentClimb, _agentSlope, _cellSize}; }
  void set_settings(const NavMeshBuildSettings& s);

  // False (and no mesh) when nothing walkable was found or the bake failed.
  bool BuildNavMesh();
  const NavMeshData* navMeshData() const { return data_.get(); }
  // Wall-clock time of the last bake.
  double lastBakeMilliseconds() const { return bakeMilliseconds_; }

  template <class D>
  static void Describe(D& d) {
    d.Field("_agentRadius", &NavMeshSurface::_agentRadius);
    d.Field("_agentHeight", &NavMeshSurface::_agentHeight);
    d.Field("_agentClimb", &NavMeshSurface::_agentClimb);
    d.Field("_agentSlope", &NavMeshSurface::_agentSlope);
    d.Field("_cellSize", &NavMeshSurface::_cellSize);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float _agentRadius = 0.5f;
  float _agentHeight = 2.0f;
  float _agentClimb = 0.4f;
  float _agentSlope = 45.0f;
  float _cellSize = 0.0f;  // 0: a third of the agent radius

  std::shared_ptr<const NavMeshData> data_;
  double bakeMilliseconds_ = 0;
  bool installed_ = false;
};

}  // namespace Engine
