#pragma once
// The navigation of one engine context (Context::navigation): the navigation mesh in use
// (the one of the surface enabled last), the Detour crowd that moves the agents over it,
// and the enabled agents. The frame loop calls Update once a frame, after the routines and
// before LateUpdate; agents join and leave from OnEnable and OnDisable. Main thread only.
#include <memory>
#include <vector>

#include "platform/math/Vector.h"

class dtCrowd;
class dtQueryFilter;

namespace Engine {

class NavMeshAgent;
class NavMeshData;

class NavigationSystem {
 public:
  NavigationSystem();
  ~NavigationSystem();
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  // Puts `data` in use on behalf of `owner`; every agent is placed again on it.
  void SetMesh(std::shared_ptr<const NavMeshData> data, const void* owner);
  // Takes the mesh of `owner` out of use (nothing if another owner's mesh is in use).
  void ClearMesh(const void* owner);
  const NavMeshData* mesh() const { return mesh_.get(); }
  dtCrowd* crowd() const { return crowd_; }
  const dtQueryFilter& filter() const;

  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  std::size_t agentCount() const { return agents_.size(); }

  // Moves every agent by one frame of deltaTime seconds and writes their transforms.
  void Update(float deltaTime);

  // Logs that there is no navigation mesh, once until a mesh is put in use.
  void WarnNoMesh();
  // For a bake that reported the missing mesh itself: agents add no warning of their own.
  void MarkNoMeshReported() { warned_ = true; }

 private:
  // (Re)creates the crowd with room for `capacity` agents and places every agent on it.
  void RebuildCrowd(int capacity);

  std::shared_ptr<const NavMeshData> mesh_;
  const void* owner_ = nullptr;
  dtCrowd* crowd_ = nullptr;
  int capacity_ = 0;
  std::vector<NavMeshAgent*> agents_;
  bool warned_ = false;
};

}  // namespace Engine
