/*
 * Keeps the mesh in use, the crowd built on it and the list of agents in step. A change of mesh or
 * a full crowd leads to RebuildCrowd, which drops the old crowd and lets the listed agents join
 * the new one. Update then brackets the crowd's step with two passes over the agents.
 */
#include "platform/navigation/NavigationSystem.h"

#include <DetourCrowd.h>

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshData.h"

namespace Engine {

namespace {
constexpr int kInitialCapacity = 128;
// The widest agent the crowd's neighbour grid is sized for.
constexpr float kMaxAgentRadius = 2.0f;
}  // namespace

NavigationSystem::NavigationSystem() = default;

NavigationSystem::~NavigationSystem() {
  for (NavMeshAgent* a : agents_) {
    a->crowdIndex_ = -1;
    a->registered_ = false;
  }
  dtFreeCrowd(crowd_);
}

// Dereferences the crowd, so call it only while crowd() is not null.
const dtQueryFilter& NavigationSystem::filter() const { return *crowd_->getFilter(0); }

void NavigationSystem::SetMesh(std::shared_ptr<const NavMeshData> data, const void* owner) {
  mesh_ = std::move(data);
  owner_ = owner;
  if (mesh_) warned_ = false;
  RebuildCrowd(std::max(capacity_, kInitialCapacity));
}

void NavigationSystem::ClearMesh(const void* owner) {
  // A surface disabled after another one took over must not remove the newer mesh.
  if (owner != owner_) return;
  mesh_.reset();
  owner_ = nullptr;
  RebuildCrowd(capacity_);
}

void NavigationSystem::RebuildCrowd(int capacity) {
  // The indices refer to the crowd about to be freed; without a new one they stay at -1, which
  // means off the mesh.
  for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  capacity_ = capacity;
  if (!mesh_) return;
  crowd_ = dtAllocCrowd();
  if (!crowd_ || !crowd_->init(capacity_, kMaxAgentRadius, &mesh_->mesh())) {
    Log::Error("The navigation crowd could not be created; agents cannot move");
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    return;
  }
  for (NavMeshAgent* a : agents_) a->JoinCrowd(*this);
}

void NavigationSystem::AddAgent(NavMeshAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
  agents_.push_back(&agent);
  agent.registered_ = true;
  if (!crowd_) return;
  if (static_cast<int>(agents_.size()) > capacity_) {
    // The 129th agent takes a crowd of 128 to 256. The agent is already listed, so the rebuild
    // joins it, and joining again below would add it twice.
    RebuildCrowd(capacity_ * 2);
    return;
  }
  agent.JoinCrowd(*this);
}

void NavigationSystem::RemoveAgent(NavMeshAgent& agent) {
  auto it = std::find(agents_.begin(), agents_.end(), &agent);
  if (it == agents_.end()) return;
  agent.LeaveCrowd(*this);
  agent.registered_ = false;
  agents_.erase(it);
}

void NavigationSystem::Update(float deltaTime) {
  // Written as a negation so that a NaN step is skipped too.
  if (!crowd_ || agents_.empty() || !(deltaTime > 0)) return;
  for (NavMeshAgent* a : agents_) a->BeforeCrowdUpdate(*this);
  crowd_->update(deltaTime, nullptr);
  for (NavMeshAgent* a : agents_) a->AfterCrowdUpdate(*this, deltaTime);
}

void NavigationSystem::WarnNoMesh() {
  if (warned_) return;
  warned_ = true;
  Log::Warning("No navigation mesh is baked in the loaded scenes; agents find no path and stay where they are");
}

}  // namespace Engine
