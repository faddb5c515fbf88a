// Interpolators: a value from 0 to 1 over a duration after a delay, markers that fire once
// per interpolation in array order, and the scale and transform appliers starting from the
// placement captured when they were created.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/animation/ScaleInterpolatorComponent.h"
#include "combat/animation/TransformInterpolatorComponent.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "support/MathExpect.h"
#include "support/RuntimeFixture.h"

using namespace Game::Scripts;
using Engine::Vector3;

namespace {

// Drives interpolators through a running engine and reads the result from the transforms they
// move. A test prepares its transforms, builds the component through Make, starts it and advances
// a counted number of 1/60 s steps. The order matters: the starting placement is captured at
// creation, so a transform has to be placed before Make is called. Step counts are chosen to land
// inside a delay, in mid-run or past the end.
class Interpolators : public Engine::Testing::RuntimeFixture {
 protected:
  void SetUp() override { StartRuntime(Fixtures("engine")); }

  // Adds the component to an inactive object, lets the caller fill its fields, then activates it.
  // Activating before configure would let the component start up without its transform reference,
  // and so without a placement to capture.
  template <typename T, typename Configure>
  T* Make(Configure configure) {
    Engine::GameObject* go = Engine::GameObject::Create("Interpolator");
    go->SetActive(false);
    T* interpolator = go->AddComponent<T>();
    configure(*interpolator);
    go->SetActive(true);
    return interpolator;
  }
};

TEST_F(Interpolators, MarkersFireInArrayOrderOncePerRunAndAgainInTheNext) {
  Engine::Transform* box = Engine::GameObject::Create("Box")->transform();
  box->set_localScale({2, 2, 2});
  std::vector<std::string> fired;
  auto* grow = Make<ScaleInterpolatorComponent>([&](ScaleInterpolatorComponent& s) {
    s._transformReference = box;
    s._targetedScaleValue = {4, 6, 8};
    s._duration = 0.5f;
    s._eventMarkers.resize(3);
    const char* names[] = {"first", "second", "end"};
    // Two markers share 0.3, so their values cannot decide which comes first and the array order
    // has to. The third sits at the very end of the range, which must still be reached.
    const float markers[] = {0.3f, 0.3f, 1.0f};
    for (std::size_t i = 0; i < 3; ++i) {
      s._eventMarkers[i]._marker = markers[i];
      // The listener keeps its own copy of the name because the local arrays are gone when the
      // event fires. The list of fired names is held by reference and outlives the stepping.
      s._eventMarkers[i]._OnEventAtMarker.AddListener([&fired, name = std::string(names[i])] { fired.push_back(name); });
    }
  });
  EXPECT_EQ(grow->InitialScale(), Vector3(2, 2, 2));
  for (int run = 1; run <= 2; ++run) {
    fired.clear();
    grow->StartInterpolation();
    // Forty steps are about 0.67 s, past the 0.5 s duration. The second pass starts with the box
    // still at the first run's target and no reset in between.
    Step(40);
    SCOPED_TRACE("run " + std::to_string(run));
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second", "end"}));
    EXPECT_EQ(box->localScale(), Vector3(4, 6, 8));
  }
}

TEST_F(Interpolators, BothMarkersAtOnePointFireInTheSameStep) {
  Engine::Transform* box = Engine::GameObject::Create("Box")->transform();
  // -1 means that the marker has not fired.
  std::vector<int> stepOf(2, -1);
  int steps = 0;
  auto* grow = Make<ScaleInterpolatorComponent>([&](ScaleInterpolatorComponent& s) {
    s._transformReference = box;
    s._eventMarkers.resize(2);
    for (std::size_t i = 0; i < 2; ++i) {
      s._eventMarkers[i]._marker = 0.3f;
      // The index is copied since the loop variable ends before the event, while the step counter
      // is read by reference at the moment of firing.
      s._eventMarkers[i]._OnEventAtMarker.AddListener([&, i] { stepOf[i] = steps; });
    }
  });
  grow->StartInterpolation();
  // The counter goes up after Step returns, so listeners called within one step read the same
  // number.
  for (; steps < 70; ++steps) Step();
  // Needed before the comparison: two markers that never fired would both hold -1 and count as
  // equal.
  EXPECT_GE(stepOf[0], 0);
  EXPECT_EQ(stepOf[0], stepOf[1]);
}

TEST_F(Interpolators, EveryRunStartsFromTheCapturedScaleAfterTheDelay) {
  Engine::Transform* box = Engine::GameObject::Create("Box")->transform();
  box->set_localScale({1, 1, 1});
  auto* grow = Make<ScaleInterpolatorComponent>([&](ScaleInterpolatorComponent& s) {
    s._transformReference = box;
    s._targetedScaleValue = {3, 3, 3};
    s._delay = 0.5f;
    s._duration = 0.5f;
  });
  grow->StartInterpolation();
  // 29 steps are about 0.48 s, just short of the 0.5 s delay.
  Step(29);
  EXPECT_EQ(box->localScale(), Vector3(1, 1, 1));  // still in the delay
  // 69 steps in total are 1.15 s, past the delay and duration together, which take 1 s.
  Step(40);
  EXPECT_EQ(box->localScale(), Vector3(3, 3, 3));
  grow->StartInterpolation();
  // 32 steps are about 0.53 s, so the second run has barely left its delay. Starting from the
  // captured 1, the scale is still near 1; a run that went on from the 3 reached before would fail
  // the bound of 1.5.
  Step(32);  // the first step of the second run
  EXPECT_LT(box->localScale().x, 1.5f);
}

TEST_F(Interpolators, TheTransformFollowsAMovingTargetAndLeavesItsParentOnce) {
  Engine::Transform* holder = Engine::GameObject::Create("Holder")->transform();
  holder->set_position({0, 1, 0});
  Engine::Transform* coin = Engine::GameObject::Create("Coin")->transform();
  // Passing false leaves the local values as they are instead of preserving the world placement,
  // and the next line then sets the local position.
  coin->SetParent(holder, false);
  coin->set_localPosition({1, 0, 0});
  Engine::Transform* goal = Engine::GameObject::Create("Goal")->transform();
  goal->set_position({10, 0, 0});
  goal->set_rotation(Engine::Quaternion::Euler(0, 90, 0));
  goal->set_localScale({2, 2, 2});
  auto* fly = Make<TransformInterpolatorComponent>([&](TransformInterpolatorComponent& t) {
    t._sourceTransform = coin;
    t._targetTransform = goal;
    t._unparent = true;
  });
  // The captured position is in world space: the holder's (0, 1, 0) plus the local (1, 0, 0) gives
  // (1, 1, 0).
  EXPECT_EQ(fly->SourcePosition(), Vector3(1, 1, 0));
  fly->StartInterpolation();
  Step(30);
  EXPECT_TRUE(fly->HasUnparent());
  EXPECT_EQ(coin->parent(), nullptr);
  // The goal moves after 0.5 s of flight. Arriving at the new place shows that the target is read
  // during the run and not just at its start.
  goal->set_position({10, 0, 10});  // moves away mid-flight
  Step(40);
  Engine::Testing::ExpectNear(coin->position(), Vector3(10, 0, 10), 1e-4f);
  EXPECT_LT(Engine::Quaternion::Angle(coin->rotation(), goal->rotation()), 0.01f);
  EXPECT_EQ(coin->localScale(), Vector3(2, 2, 2));
  // Reset restores the captured world position and scale but does not attach the coin to its
  // holder again.
  fly->Reset();
  Engine::Testing::ExpectNear(coin->position(), Vector3(1, 1, 0), 1e-4f);
  EXPECT_EQ(coin->localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(coin->parent(), nullptr);  // stays detached
}

TEST_F(Interpolators, SwitchedOffChannelsStayWhereTheyAre) {
  Engine::Transform* coin = Engine::GameObject::Create("Coin")->transform();
  Engine::Transform* goal = Engine::GameObject::Create("Goal")->transform();
  goal->set_position({5, 0, 0});
  goal->set_localScale({3, 3, 3});
  auto* fly = Make<TransformInterpolatorComponent>([&](TransformInterpolatorComponent& t) {
    t._sourceTransform = coin;
    t._targetTransform = goal;
    // Only the scale channel is switched off. The position must still arrive, which proves that
    // the run took place and that the unchanged scale is not due to an idle interpolator.
    t._interpolatedScale = false;
  });
  fly->StartInterpolation();
  Step(70);
  Engine::Testing::ExpectNear(coin->position(), Vector3(5, 0, 0), 1e-4f);
  EXPECT_EQ(coin->localScale(), Vector3(1, 1, 1));
}

}  // namespace
