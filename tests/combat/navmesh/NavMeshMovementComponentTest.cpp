// The navigation mover on a real baked mesh (a 20 x 20 m floor), stepped by the frame loop
// at 1/60 s: the approach progress, the single arrival, the turn at the agent's angular
// speed, and the valid-area pick that keeps the destination when no mesh is near.
#include <cmath>
#include <vector>

#include "combat/navmesh/NavMeshAgentMethodExtension.h"
#include "combat/navmesh/NavMeshMovementComponent.h"
#include "platform/object/Transform.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/NavigationLevel.h"

using namespace Engine;
using namespace NavigationTest;
using Project::NavMesh::NavMeshAgentMethodExtension;
using Project::NavMesh::NavMeshMovementComponent;

namespace {

class Mover : public EngineTest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_TRUE(SceneManager::LoadScene("Empty"));
    AddFloor();
    ASSERT_NE(Bake()->navMeshData(), nullptr);
  }
  // An agent at `from` facing along `facing`, with its mover.
  NavMeshMovementComponent* MakeMover(Vector3 from, Vector3 facing, float stopingDistance) {
    NavMeshAgent* agent = AddAgent(from, 0);
    agent->transform()->set_rotation(Quaternion::LookRotation(facing));
    auto* mover = agent->gameObject()->AddComponent<NavMeshMovementComponent>();
    mover->_navMeshAgentReference = agent;
    mover->_stopingDistance = stopingDistance;
    Step();  // the mover's first frame takes the turning over from the agent
    return mover;
  }
  static Transform* MakeTarget(Vector3 at) {
    GameObject* target = GameObject::Create("Target");
    target->transform()->set_position(at);
    return target->transform();
  }
};

struct Report {
  float progress;
  float distance;
};

TEST_F(Mover, ProgressRisesFromTwiceTheStoppingDistanceAndTheArrivalComesOnceAtItPlusATenth) {
  struct Case {
    float stopingDistance;
    bool reportsProgress;
  };
  for (const Case& c : {Case{1.0f, true}, Case{0.6f, true}, Case{0.05f, false}}) {
    SCOPED_TRACE(c.stopingDistance);
    NavMeshMovementComponent* mover = MakeMover({-4, 0, 0}, {1, 0, 0}, c.stopingDistance);
    Transform* target = MakeTarget({3, 0, 0});
    Transform* self = mover->transform();
    std::vector<Report> reports;
    std::vector<float> arrivals;
    mover->MoveTo(
        target, [&](float p) { reports.push_back({p, Vector3::Distance(self->position(), target->position())}); },
        [&] { arrivals.push_back(Vector3::Distance(self->position(), target->position())); });
    EXPECT_TRUE(mover->IsMoving());
    for (int i = 0; i < 60 * 5 && arrivals.empty(); ++i) Step();
    Step(60);  // nothing more comes once it has arrived
    const float l = c.stopingDistance + 0.1f;
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_LE(arrivals[0], l);
    EXPECT_GT(arrivals[0], l - 0.1f) << "it should stop at the first frame within reach";
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_TRUE(mover->NavMeshAgentReference()->isStopped());
    EXPECT_NEAR(mover->NavMeshAgentReference()->velocity().magnitude(), 0.0f, 1e-3f);
    EXPECT_GT(Vector3::Distance(self->position(), target->position()), l - 0.15f) << "it slid on after stopping";
    if (!c.reportsProgress) {
      EXPECT_TRUE(reports.empty());
      continue;
    }
    ASSERT_GE(reports.size(), 3u);
    const float first = 1.0f - (2.0f * c.stopingDistance - l) / l;  // 0.18 for a stopping distance of 1
    EXPECT_GE(reports.front().progress, first - 1e-4f);
    EXPECT_LT(reports.front().progress, first + 0.1f);
    for (std::size_t i = 0; i < reports.size(); ++i) {
      EXPECT_NEAR(reports[i].progress, 1.0f - (reports[i].distance - l) / l, 1e-3f);
      EXPECT_LE(reports[i].progress, 1.0f + 1e-6f);
      if (i > 0) {
        EXPECT_GT(reports[i].progress, reports[i - 1].progress);
      }
    }
    GameObject::DestroyImmediate(mover->gameObject());
    GameObject::DestroyImmediate(target->gameObject());
  }
}

TEST_F(Mover, TheStanceMarkerOfNineTenthsIsPassedWithinOnePointTwoOneOfTheTarget) {
  NavMeshMovementComponent* mover = MakeMover({-4, 0, 0}, {1, 0, 0}, 1.0f);
  Transform* target = MakeTarget({3, 0, 0});
  float stanceAt = -1;
  mover->MoveTo(target, [&](float p) {
    if (stanceAt < 0 && p >= 0.9f) stanceAt = Vector3::Distance(mover->transform()->position(), target->position());
  });
  for (int i = 0; i < 60 * 5 && mover->IsMoving(); ++i) Step();
  EXPECT_FALSE(mover->IsMoving());
  ASSERT_GT(stanceAt, 0);
  EXPECT_LE(stanceAt, 1.21f + 1e-4f);
}

TEST_F(Mover, ItTurnsAtMostTheAgentsAngularSpeedPerFrameAndFollowsAMovingTarget) {
  NavMeshMovementComponent* mover = MakeMover({-4, 0, -4}, {0, 0, -1}, 0.5f);  // facing away
  NavMeshAgent* agent = mover->NavMeshAgentReference();
  agent->set_angularSpeed(180);
  Transform* target = MakeTarget({4, 0, 4});
  bool arrived = false;
  mover->MoveTo(target, {}, [&] { arrived = true; });
  const float perFrame = 180.0f / 60.0f;
  for (int i = 0; i < 60 * 10 && !arrived; ++i) {
    const Quaternion before = mover->transform()->rotation();
    if (i == 120) target->set_position({4, 0, -3});  // the target moves away mid-run
    Step();
    ASSERT_LE(Quaternion::Angle(before, mover->transform()->rotation()), perFrame + 0.05f) << "frame " << i;
  }
  ASSERT_TRUE(arrived);
  EXPECT_LE(Vector3::Distance(mover->transform()->position(), Vector3{4, 0, -3}), 0.6f + 1e-4f);
}

TEST_F(Mover, AValidAreaPickSetsTheNearestMeshPointOrKeepsTheDestination) {
  NavMeshAgent* agent = AddAgent({0, 0, 0}, 0);
  Step();
  const Vector3 on = NavMeshAgentMethodExtension::MoveOnValidArea(agent, Vector3{2, 0.3f, 1});
  EXPECT_NEAR(on.x, 2, 1e-3f);
  EXPECT_NEAR(on.z, 1, 1e-3f);
  EXPECT_NEAR(agent->destination().x, 2, 1e-3f);
  // Off the floor's edge by more than the tolerance: the destination stays, the agent's own
  // position comes back.
  const Vector3 off = NavMeshAgentMethodExtension::MoveOnValidArea(agent, Vector3{14, 0, 1}, 0.5f);
  EXPECT_NEAR(Vector3::Distance(off, agent->transform()->position()), 0, 1e-4f);
  EXPECT_NEAR(agent->destination().x, 2, 1e-3f);
  // The transform form reads the transform's world position.
  const Vector3 viaTransform = NavMeshAgentMethodExtension::MoveOnValidArea(agent, MakeTarget({-3, 0, 2}));
  EXPECT_NEAR(viaTransform.x, -3, 1e-3f);
  EXPECT_NEAR(agent->destination().z, 2, 1e-3f);
}

}  // namespace
