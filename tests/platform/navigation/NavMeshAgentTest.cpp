// Agents on a real baked navigation mesh, moved by the frame loop at the fixed 1/60 s step.
#include <cmath>

#include "platform/log/Log.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/MathExpect.h"
#include "support/NavigationLevel.h"

using namespace Engine;
using namespace NavigationTest;

namespace {

// Puts agents on a floor baked in the test or loaded with a level, gives them destinations and
// steps whole frames, then judges them by their transforms and reported state. SetUp loads an
// empty scene, so a test adds its own geometry, then bakes, then adds agents to the finished mesh.
// Walks of unknown length go through WalkUntilStopped, whose frame limit keeps a stuck agent from
// hanging the run.
class NavMeshAgentTest : public EngineTest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_TRUE(SceneManager::LoadScene("Empty"));
  }
  // Steps until the agent has stopped near its destination, at most `frames` frames; the
  // agent's positions go through `each`.
  template <typename F>
  int WalkUntilStopped(NavMeshAgent* agent, int frames, F each) {
    for (int i = 0; i < frames; ++i) {
      Step();
      each(agent->transform()->position());
      // Both conditions are needed: an agent inside its stopping distance may still be slowing
      // down, and one that has not yet set off has no speed either. The result counts steps from
      // 1, and -1 means the limit ran out, so callers test for more than 0.
      if (agent->remainingDistance() <= agent->stoppingDistance() && agent->velocity().magnitude() < 0.01f)
        return i + 1;
    }
    return -1;
  }
};

TEST_F(NavMeshAgentTest, WalksAroundTheWallAndStopsWithinItsStoppingDistance) {
  AddFloor();
  AddWall();
  ASSERT_NE(Bake()->navMeshData(), nullptr);
  NavMeshAgent* agent = AddAgent({-5, 0, 0}, 0.75f);
  ASSERT_TRUE(agent->isOnNavMesh());
  const Vector3 goal{5, 0, 0};
  ASSERT_TRUE(agent->SetDestination(goal));
  // The path may be found during the call or in a later frame, so either state is accepted here;
  // after the walk it must be present and no longer pending.
  EXPECT_TRUE(agent->pathPending() || agent->hasPath());

  float widest = 0;
  bool entered = false;
  const int frames = WalkUntilStopped(agent, 60 * 20, [&](Vector3 p) {
    entered = entered || InsideWall(p);
    widest = std::max(widest, std::abs(p.z));
  });
  ASSERT_GT(frames, 0) << "the agent never stopped";
  EXPECT_FALSE(entered);
  // The straight line from x = -5 to x = 5 keeps z at 0, so a sideways reach above 5 m shows a
  // detour.
  EXPECT_GT(widest, 5.0f) << "the agent went through the wall rather than around it";
  EXPECT_TRUE(agent->hasPath());
  EXPECT_FALSE(agent->pathPending());
  const Vector3 at = agent->transform()->position();
  EXPECT_LE(Vector3::Distance(at, agent->destination()), agent->stoppingDistance() + 0.05f);
  EXPECT_GT(Vector3::Distance(at, agent->destination()), 0.2f) << "it should stop short, not walk onto the goal";
  EXPECT_NEAR(at.y, 0, 0.3f);  // on the floor's surface
  // A straight line is 10 m; around the wall's end at 3.5 m/s it takes longer than 3 s.
  EXPECT_GT(frames, 3 * 60);
  // Stopped means stopped: it stays put.
  Step(30);
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), at), 0.05f);
}

TEST_F(NavMeshAgentTest, StoppedWithZeroVelocityHaltsAtOnceAndWalksOnWhenReleased) {
  AddFloor();
  Bake();
  NavMeshAgent* agent = AddAgent({-6, 0, 0}, 0.2f);
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  Step(40);
  ASSERT_GT(agent->velocity().magnitude(), 1.0f);
  agent->set_isStopped(true);
  agent->set_velocity(Vector3::zero());
  EXPECT_EQ(agent->velocity(), Vector3::zero());
  const Vector3 held = agent->transform()->position();
  Step(30);
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), held), 1e-3f);
  EXPECT_TRUE(agent->isStopped());
  // Stopping keeps the destination, which is why the release below needs no second SetDestination.
  EXPECT_NEAR(agent->destination().x, 6, 0.1f);

  agent->set_isStopped(false);
  ASSERT_GT(WalkUntilStopped(agent, 60 * 10, [](Vector3) {}), 0);
  EXPECT_LE(Vector3::Distance(agent->transform()->position(), agent->destination()), 0.25f);
}

TEST_F(NavMeshAgentTest, RotationFollowsTheVelocityOnlyWhenUpdateRotationIsOn) {
  AddFloor();
  Bake();
  const Quaternion set = Quaternion::Euler(0, 200, 0);  // facing away from the goal
  for (bool update : {true, false}) {
    NavMeshAgent* agent = AddAgent({-6, 0, update ? 3.0f : -3.0f});
    agent->set_updateRotation(update);
    agent->set_angularSpeed(360);
    agent->transform()->set_rotation(set);
    ASSERT_TRUE(agent->SetDestination({6, 0, update ? 3.0f : -3.0f}));
    // A yaw of 200 has to come round to 90 to face along +x: 110 degrees at 360 a second take
    // about 0.3 s of this one second.
    Step(60);
    const Quaternion now = agent->transform()->rotation();
    if (update) {
      EXPECT_GT(Vector3::Dot(agent->transform()->forward(), agent->velocity().normalized()), 0.95f);
    } else {
      // A quaternion and its negative are the same rotation, so the absolute product is compared;
      // 1 means no turn at all.
      EXPECT_NEAR(std::abs(Quaternion::Dot(now, set)), 1.0f, 1e-5f);
      EXPECT_GT(agent->velocity().magnitude(), 1.0f);
    }
  }
}

// The way the game's movers drive an agent: rotation off, the code turns the transform
// towards the target and re-targets the point of the mesh one unit ahead every frame.
TEST_F(NavMeshAgentTest, ReTargetingOneUnitAheadEachFrameWalksAlongTheFacing) {
  AddFloor();
  Bake();
  NavMeshAgent* agent = AddAgent({-6, 0, -2}, 0);
  agent->set_updateRotation(false);
  const Vector3 target{6, 0, 4};
  const float reach = 1.1f;
  int frames = 0;
  for (; frames < 60 * 10; ++frames) {
    Transform* t = agent->transform();
    const Vector3 to = target - t->position();
    if (Vector3::Distance(t->position(), target) <= reach) break;
    // One frame's share of a turn rate given per second. The limited turn bends the path at first,
    // as the agent heads for the point ahead of its facing and not for the target.
    t->set_rotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(to.normalized()),
                                              agent->angularSpeed() / 60));
    NavMeshHit hit;
    // With no mesh within 0.5 m of that point the agent keeps its last destination for this frame.
    if (NavMesh::SamplePosition(t->position() + t->forward(), hit, 0.5f, NavMesh::AllAreas)) {
      ASSERT_TRUE(agent->SetDestination(hit.position));
    }
    Step();
  }
  ASSERT_LT(frames, 60 * 10) << "the agent never reached the target";
  // The last destination lies about a unit ahead, so without these two calls the agent would walk
  // on.
  agent->set_isStopped(true);
  agent->set_velocity(Vector3::zero());
  const Vector3 at = agent->transform()->position();
  Step(10);
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), at), 1e-3f);
  // About 14 m at close to 3.5 m/s, with a turn at the start.
  EXPECT_GT(frames, 3 * 60);
  // The start is 13.4 m from the target and the walk ends 1.1 m short: 12.3 m at 3.5 m/s is 3.5 s,
  // or about 211 frames, between the limits of 180 and 420.
  EXPECT_LT(frames, 7 * 60);
}

TEST_F(NavMeshAgentTest, TheCodeMovingTheTransformMovesTheAgentAndWarpKeepsTheDestination) {
  AddFloor();
  Bake();
  NavMeshAgent* agent = AddAgent({-6, 0, 0}, 0.3f);
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  Step(10);
  agent->transform()->set_position({0, 0, 6});
  Step();
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), {0, 0, 6}), 0.2f);
  ASSERT_TRUE(agent->Warp({0, 0, -6}));
  Step();
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), {0, 0, -6}), 0.2f);
  // No destination was set after the two jumps, so arriving at x = 6 proves that both kept it.
  ASSERT_GT(WalkUntilStopped(agent, 60 * 10, [](Vector3) {}), 0);
  EXPECT_LE(Vector3::Distance(agent->transform()->position(), {6, 0, 0}), 0.35f);
}

TEST_F(NavMeshAgentTest, WithNoWalkableGeometryAgentsFindNoPathWithOneWarning) {
  struct Case {
    const char* name;
    bool surface;
    bool obstacle;
  };
  for (const Case c : {Case{"no surface", false, false}, Case{"nothing walkable", true, true},
                       Case{"no geometry", true, false}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SceneManager::LoadScene("Empty"));
    // Cleared after the load, so the count below covers this case alone, its bake included.
    capture->Clear();
    if (c.obstacle) AddWall();
    if (c.surface) {
      EXPECT_EQ(Bake()->navMeshData(), nullptr);
    }
    NavMeshAgent* a = AddAgent({0, 0, 0});
    NavMeshAgent* b = AddAgent({1, 0, 0});
    const Vector3 before = a->transform()->position();
    // Six refused requests from two agents over three frames must together leave one warning.
    for (int i = 0; i < 3; ++i) {
      EXPECT_FALSE(a->SetDestination({5, 0, 5}));
      EXPECT_FALSE(b->SetDestination({5, 0, 5}));
      Step();
    }
    EXPECT_FALSE(a->hasPath());
    EXPECT_FALSE(a->pathPending());
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_EQ(a->remainingDistance(), 0.0f);
    EXPECT_EQ(a->transform()->position(), before);
    EXPECT_EQ(capture->Texts(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(capture->Texts(LogLevel::Error).size(), 0u);
  }
}

TEST_F(NavMeshAgentTest, ALoadedLevelBakesItsMeshAndItsAgentWalks) {
  // The test does not bake here: loading the level does it, as the log line at the end confirms.
  // The speed of 5 likewise comes with the level.
  StartRuntime(Fixtures("navigation"));
  ASSERT_TRUE(SceneManager::LoadScene("Level"));
  auto* agentObject = GameObject::Find("Runner");
  ASSERT_NE(agentObject, nullptr);
  NavMeshAgent* agent = agentObject->GetComponent<NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  ASSERT_TRUE(agent->isOnNavMesh());
  EXPECT_EQ(agent->speed(), 5.0f);
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  bool entered = false;
  ASSERT_GT(WalkUntilStopped(agent, 60 * 20, [&](Vector3 p) { entered = entered || InsideWall(p); }), 0);
  EXPECT_FALSE(entered);
  EXPECT_LE(Vector3::Distance(agent->transform()->position(), agent->destination()), 1.05f);
  EXPECT_TRUE(capture->Contains(LogLevel::Info, "NavMeshSurface 'Level': navigation mesh baked"));
}

}  // namespace
