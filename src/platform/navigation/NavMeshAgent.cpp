/*
 * Ties a component to an agent in the Detour crowd and keeps the two in step. Enabling and
 * disabling register it with the navigation system; Warp() is what places it in the crowd, and
 * crowdIndex_ is -1 while it isn't there. BeforeCrowdUpdate() has to run before the crowd moves,
 * to pick up transforms changed by code, and AfterCrowdUpdate() afterwards, to copy the result
 * back. written_ links them: it holds the position last taken from the crowd. The destination is
 * kept here too, so it outlives a stop or a change of crowd slot.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/context/Context.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

namespace Engine {

namespace {

// The crowd slows agents down as they near the end of a path and never quite gets there:
// closer than this counts as arrived even with no stopping distance.
constexpr float kArrived = 0.01f;
// The crowd's neighbour grid is built for agents up to this radius.
constexpr float kMaxRadius = 2.0f;

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

// NaN, infinite and negative values become 0, so they can't spread through the crowd's movement.
float NonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }

dtCrowdAgentParams Parameters(float radius, float height, float speed, float acceleration) {
  dtCrowdAgentParams p{};
  p.radius = std::min(radius, kMaxRadius);
  p.height = height;
  p.maxSpeed = speed;
  p.maxAcceleration = acceleration;
  // Both ranges grow with the agent: a radius of 0.5 looks 6 units around for neighbours and 15
  // along its path.
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.separationWeight = 2;
  p.queryFilterType = 0;
  return p;
}

// The nearest polygon to p within the crowd's placement box; 0 when there is none.
dtPolyRef Nearest(const NavigationSystem& system, Vector3 p, float* nearest) {
  const float at[3] = {p.x, p.y, p.z};
  dtPolyRef ref = 0;
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return 0;
  // The query can succeed and still find no polygon, leaving ref at 0, so callers test the result
  // before reading `nearest`.
  if (dtStatusFailed(system.mesh()->query().findNearestPoly(at, system.crowd()->getQueryHalfExtents(),
                                                            &system.filter(), &ref, nearest)))
    return 0;
  return ref;
}

std::string Coordinates(Vector3 p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

}  // namespace

// Null when no context is current; callers have to allow for that.
NavigationSystem* NavMeshAgent::System() const {
  Context* c = Context::Current();
  return c ? c->navigation : nullptr;
}

void NavMeshAgent::OnEnable() {
  if (NavigationSystem* s = System()) s->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
  if (NavigationSystem* s = System()) s->RemoveAgent(*this);
}

void NavMeshAgent::JoinCrowd(NavigationSystem& system) {
  if (!system.crowd()) return;
  const Vector3 at = transform()->position();
  if (!Warp(at))
    Log::Warning("NavMeshAgent '" + gameObject()->name() + "': no navigation mesh near " + Coordinates(at) +
                 "; the agent stays where it is");
}

// The index is cleared even when the crowd is already gone, so a stale slot is never used later.
void NavMeshAgent::LeaveCrowd(NavigationSystem& system) {
  if (crowdIndex_ >= 0 && system.crowd()) system.crowd()->removeAgent(crowdIndex_);
  crowdIndex_ = -1;
}

// Puts the agent on the mesh near `position`, joining the crowd if it wasn't in it. The transform
// ends at the snapped point, which may differ from the one asked for.
bool NavMeshAgent::Warp(Vector3 position) {
  NavigationSystem* s = System();
  if (!s || !s->crowd() || !registered_) return false;
  float nearest[3];
  // Searching before leaving means that a point off the mesh changes nothing.
  if (Nearest(*s, position, nearest) == 0) return false;
  // Leaving first frees a slot for the add below. The index may differ afterwards, and if the add
  // fails the agent is out of the crowd.
  LeaveCrowd(*s);
  const dtCrowdAgentParams p = Parameters(_radius, _height, NonNegative(_speed), NonNegative(_acceleration));
  crowdIndex_ = s->crowd()->addAgent(nearest, &p);
  if (crowdIndex_ < 0) {
    Log::Error("NavMeshAgent '" + gameObject()->name() + "': the navigation crowd is full");
    return false;
  }
  transform()->set_position(V(s->crowd()->getAgent(crowdIndex_)->npos));
  // Read back from the transform, so that rounding in it isn't taken for a move by
  // BeforeCrowdUpdate().
  written_ = transform()->position();
  // A newly added crowd agent has no target, so an unfinished journey is requested again.
  if (hasDestination_ && !arrived_ && !isStopped_) RequestTarget();
  return true;
}

// Outside the crowd this does nothing; the fields keep their values and Warp() reads them on
// joining.
void NavMeshAgent::PushParameters() {
  NavigationSystem* s = System();
  if (crowdIndex_ < 0 || !s || !s->crowd()) return;
  const dtCrowdAgentParams p = Parameters(_radius, _height, NonNegative(_speed), NonNegative(_acceleration));
  s->crowd()->updateAgentParameters(crowdIndex_, &p);
}

void NavMeshAgent::set_speed(float v) {
  _speed = v;
  PushParameters();
}
void NavMeshAgent::set_acceleration(float v) {
  _acceleration = v;
  PushParameters();
}
void NavMeshAgent::set_radius(float v) {
  _radius = v;
  PushParameters();
}
void NavMeshAgent::set_height(float v) {
  _height = v;
  PushParameters();
}

// Expects the agent to be in a live crowd; both callers check that. The polygon is looked up again
// because just the point is stored.
void NavMeshAgent::RequestTarget() {
  NavigationSystem* s = System();
  float nearest[3];
  const dtPolyRef ref = Nearest(*s, destination_, nearest);
  if (ref != 0) s->crowd()->requestMoveTarget(crowdIndex_, ref, nearest);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  NavigationSystem* s = System();
  if (!s) return false;
  if (!s->mesh()) {
    s->WarnNoMesh();
    return false;
  }
  if (crowdIndex_ < 0) return false;
  float nearest[3];
  const dtPolyRef ref = Nearest(*s, target, nearest);
  // A target away from the mesh fails here, before any field changes, so the previous journey goes
  // on.
  if (ref == 0) return false;
  // Stores the point on the mesh, not the one asked for; remaining distances are measured to it.
  destination_ = V(nearest);
  hasDestination_ = true;
  arrived_ = false;
  // While stopped, the destination is just remembered; set_isStopped(false) requests it.
  if (!isStopped_) s->crowd()->requestMoveTarget(crowdIndex_, ref, nearest);
  return true;
}

// Forgets the journey but leaves isStopped_ alone, so a stopped agent stays stopped for its next
// destination.
void NavMeshAgent::ResetPath() {
  hasDestination_ = hasPath_ = arrived_ = false;
  remaining_ = 0;
  NavigationSystem* s = System();
  if (crowdIndex_ >= 0 && s && s->crowd()) s->crowd()->resetMoveTarget(crowdIndex_);
}

void NavMeshAgent::set_isStopped(bool stopped) {
  if (stopped == isStopped_) return;
  isStopped_ = stopped;
  NavigationSystem* s = System();
  if (crowdIndex_ < 0 || !s || !s->crowd()) return;
  // Dropping the crowd's target ends the steering, while destination_ stays for resuming.
  if (stopped)
    s->crowd()->resetMoveTarget(crowdIndex_);
  else if (hasDestination_ && !arrived_)
    RequestTarget();
}

Vector3 NavMeshAgent::velocity() const {
  NavigationSystem* s = System();
  if (crowdIndex_ < 0 || !s || !s->crowd()) return Vector3::zero();
  return V(s->crowd()->getAgent(crowdIndex_)->vel);
}

void NavMeshAgent::set_velocity(Vector3 v) {
  NavigationSystem* s = System();
  if (crowdIndex_ < 0 || !s || !s->crowd()) return;
  dtCrowdAgent* a = s->crowd()->getEditableAgent(crowdIndex_);
  const float f[3] = {v.x, v.y, v.z};
  // vel is the present velocity and nvel the one the crowd steers it towards; setting both keeps
  // them in agreement.
  dtVcopy(a->vel, f);
  dtVcopy(a->nvel, f);
}

Vector3 NavMeshAgent::nextPosition() const {
  NavigationSystem* s = System();
  if (crowdIndex_ < 0 || !s || !s->crowd()) return transform()->position();
  return V(s->crowd()->getAgent(crowdIndex_)->npos);
}

bool NavMeshAgent::pathPending() const {
  NavigationSystem* s = System();
  if (crowdIndex_ < 0 || !s || !s->crowd() || !hasDestination_ || arrived_ || isStopped_) return false;
  const unsigned char state = s->crowd()->getAgent(crowdIndex_)->targetState;
  // These three states cover the time from the request until a path is found or fails.
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasDestination_) return 0;
  // Infinity keeps a test such as "remaining < 1" from passing before the path is known.
  if (pathPending()) return std::numeric_limits<float>::infinity();
  return remaining_;
}

// The limit is a squared distance: moves over 0.0001 count. If the new place has no mesh nearby,
// the agent leaves the crowd, which would otherwise pull it back.
void NavMeshAgent::BeforeCrowdUpdate(NavigationSystem& system) {
  if (crowdIndex_ < 0) return;
  const Vector3 at = transform()->position();
  // Moved by code since the crowd last placed it: the crowd follows.
  if ((at - written_).sqrMagnitude() > 1e-8f && !Warp(at)) LeaveCrowd(system);
}

void NavMeshAgent::AfterCrowdUpdate(NavigationSystem& system, float deltaTime) {
  if (crowdIndex_ < 0) return;
  const dtCrowdAgent* a = system.crowd()->getAgent(crowdIndex_);
  const Vector3 at = V(a->npos);
  Transform* t = transform();
  t->set_position(at);
  written_ = t->position();
  // Height is dropped so that the agent stays upright on slopes.
  const Vector3 flat{a->vel[0], 0, a->vel[2]};
  // Below a speed of 0.001 the direction means little, so the heading is kept. An angular speed of
  // 120 with a step of 0.02 s turns at most 2.4 degrees.
  if (_updateRotation && flat.sqrMagnitude() > 1e-6f)
    t->set_rotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(flat),
                                              NonNegative(_angularSpeed) * deltaTime));

  // In other states hasPath_ keeps its value, for instance while a new path is being worked out.
  if (a->targetState == DT_CROWDAGENT_TARGET_VALID)
    hasPath_ = hasDestination_;
  else if (a->targetState == DT_CROWDAGENT_TARGET_FAILED)
    hasPath_ = false;
  if (!hasDestination_) return;
  if (arrived_ || a->targetState != DT_CROWDAGENT_TARGET_VALID) {
    // Arriving or stopping cleared the crowd's target, so there are no corners to follow and the
    // straight distance is used.
    if (arrived_ || isStopped_) remaining_ = Vector3::Distance(at, destination_);
    return;
  }
  // Along the corners the crowd steers by; past the last one known, straight on.
  float left = 0;
  Vector3 from = at;
  for (int i = 0; i < a->ncorners; ++i) {
    const Vector3 c = V(&a->cornerVerts[i * 3]);
    left += Vector3::Distance(from, c);
    from = c;
  }
  // The crowd knows just the next few corners. If the last isn't the path's end, the rest is taken
  // as a straight line: corners 3 and then 4 away, with the target 5 further, give 12.
  if (a->ncorners == 0 || !(a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END))
    left += Vector3::Distance(from, V(a->targetPos));
  remaining_ = left;
  // A stopping distance of 0 arrives within 0.01, one of 1.5 within 1.5. hasDestination_ stays
  // set, so the distance is still updated after arrival.
  if (left <= std::max(_stoppingDistance, kArrived)) {
    arrived_ = true;
    system.crowd()->resetMoveTarget(crowdIndex_);
  }
}

}  // namespace Engine
