/*
 * Gathers the scene's sources, bakes them and offers the result to the navigation system. The
 * first bake runs in Awake, before OnEnable puts its mesh in use; a later BuildNavMesh on an
 * enabled surface swaps the mesh at once.
 */
#include "platform/navigation/NavMeshSurface.h"

#include <chrono>

#include "platform/context/Context.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"

namespace Engine {

namespace {
NavigationSystem* System() {
  Context* c = Context::Current();
  return c ? c->navigation : nullptr;
}
}  // namespace

void NavMeshSurface::set_settings(const NavMeshBuildSettings& s) {
  _agentRadius = s.agentRadius;
  _agentHeight = s.agentHeight;
  _agentClimb = s.agentClimb;
  _agentSlope = s.agentSlope;
  _cellSize = s.cellSize;
}

void NavMeshSurface::Awake() { static_cast<void>(BuildNavMesh()); }

void NavMeshSurface::OnEnable() {
  // Set even without a navigation system; BuildNavMesh reads it to decide whether a new bake goes
  // straight into use.
  installed_ = true;
  if (NavigationSystem* s = System()) s->SetMesh(data_, this);
}

void NavMeshSurface::OnDisable() {
  installed_ = false;
  if (NavigationSystem* s = System()) s->ClearMesh(this);
}

bool NavMeshSurface::BuildNavMesh() {
  const std::string who = "NavMeshSurface '" + gameObject()->name() + "'";
  const auto start = std::chrono::steady_clock::now();
  NavMeshGeometry geometry;
  if (Scene* scene = gameObject()->scene())
    for (GameObject* root : scene->GetRootGameObjects())
      for (NavMeshSource* source : root->GetComponentsInChildren<NavMeshSource>()) source->Collect(geometry);
  // A failed bake also replaces the previous mesh, leaving data_ null.
  data_ = NavMeshData::Bake(geometry, settings(), who);
  bakeMilliseconds_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  NavigationSystem* s = System();
  if (data_)
    Log::Info(who + ": navigation mesh baked (" + std::to_string(data_->polygonCount()) + " polygons)");
  else if (s)
    s->MarkNoMeshReported();
  // Passing null takes the old mesh out of use. SetMesh resets the warning flag only for a real
  // mesh, so the mark set just above survives.
  if (installed_ && s) s->SetMesh(data_, this);
  return data_ != nullptr;
}

}  // namespace Engine
