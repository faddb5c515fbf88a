#pragma once
// One baked navigation mesh (a single Detour tile) with the query that reads it. Made by
// Bake from world-space triangles; owned by the surface that baked it and shared with the
// navigation system while that surface is enabled. Main thread only.
#include <memory>
#include <string>

#include "platform/math/Vector.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshHit.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace Engine {

class NavMeshGeometry;

class NavMeshData {
 public:
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // Bad settings are reported (one line each, naming `who`) and replaced by the defaults;
  // a grid too fine for the bounds is coarsened. Null, with a warning, when nothing in the
  // geometry is walkable or Recast fails.
  static std::unique_ptr<NavMeshData> Bake(const NavMeshGeometry& geometry, NavMeshBuildSettings settings,
                                           const std::string& who);
  // Settings with every bad value replaced by its default, each replacement logged.
  static NavMeshBuildSettings Checked(NavMeshBuildSettings settings, const std::string& who);

  // The closest point within maxDistance on a polygon of the areas in areaMask (-1: all).
  bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const;

  dtNavMesh& mesh() const { return *mesh_; }
  dtNavMeshQuery& query() const { return *query_; }
  const NavMeshBuildSettings& settings() const { return settings_; }
  int polygonCount() const { return polygons_; }

 private:
  NavMeshData() = default;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  NavMeshBuildSettings settings_;
  int polygons_ = 0;
};

}  // namespace Engine
