// The two sections that frame a run: the multiplier area's rate, multiplier and report, and
// the path choice taken by the first gate touched (through real triggers); and the runner's
// progress along its path.
#include <string>
#include <vector>

#include "evolution/runner/EvolutionFixture.h"
#include "evolution/runner/EvolutionMultiplierAreaController.h"
#include "evolution/runner/EvolutionPathChoiceController.h"
#include "evolution/runner/EvolutionPathChoiceGate.h"
#include "evolution/runner/EvolvingObject.h"
#include "evolution/runner/RunnerScene.h"
#include "platform/object/GameObject.h"

using namespace EvolutionTest;
using namespace GameFramework::EvolutionRunner;

namespace {

constexpr double kYear = 31104000.0;
constexpr double kFloor = 2023 * kYear;

struct TestRunner : EvolvingObject {
  void OnTouchDownCallback(Engine::Vector3, int) override {}
  void OnTouchCallback(Engine::Vector3, int) override {}
  void OnDragCallback(Engine::Vector3, int) override {}
  void OnTouchUpCallback(Engine::Vector3, int) override {}
  void Drag(float x) { OnDrag(Engine::Vector3(x, 0, 0), 0); }
};

class SectionsTest : public EvolutionFixture {
 protected:
  void SetUp() override {
    EvolutionFixture::SetUp();
    Start();
  }
  // An area over the second half of a 100-long path, maximum 5, tracking `body`.
  EvolutionMultiplierAreaController* Area(Engine::GameObject* body, double rate) {
    auto* area = Engine::GameObject::Create("Area")->AddComponent<EvolutionMultiplierAreaController>();
    area->_evolveObject = body->transform();
    area->_defaultPathReference = StraightPath("AreaPath", 100);
    area->_multiplierStart = 0.5f;
    area->_multiplierEnd = 1;
    area->_maxMultiplier = 5;
    area->_evolutionDecreasingRate = rate;
    area->OnPassingMultiplier += [this](float m) { multipliers.push_back(m); };
    area->OnEnteredMultiplierArea += [this] { ++entered; };
    area->OnReachedMaxMultipliedValue += [this] { reachedAt.push_back(static_cast<int>(multipliers.size())); };
    return area;
  }
  std::vector<float> multipliers;
  std::vector<int> reachedAt;  // multipliers passed before each reached-max report
  int entered = 0;
};

TEST_F(SectionsTest, TheMultiplierGrowsOverTheArea) {
  auto* body = Engine::GameObject::Create("Body");
  auto* area = Area(body, 0);
  Manager()->AddYears(10);  // at the starting year the area would end at once
  area->Initialize();
  struct Case {
    float z;
    float multiplier;
  };
  for (Case c : {Case{60, 1}, Case{80, 3}, Case{52, 1}, Case{90, 4}}) {
    body->transform()->set_position({0, 0, c.z});
    Step();
    ASSERT_FALSE(multipliers.empty());
    EXPECT_NEAR(multipliers.back(), c.multiplier, 1e-3f) << c.z;
  }
  EXPECT_EQ(entered, 1);
  // Outside the stretch nothing is passed.
  const auto passed = multipliers.size();
  body->transform()->set_position({0, 0, 20});
  Step();
  EXPECT_EQ(multipliers.size(), passed);
  // At the end with age left the area ends without the reached-max report.
  body->transform()->set_position({0, 0, 100});
  Step();
  EXPECT_FALSE(area->IsInitialized());
  EXPECT_TRUE(reachedAt.empty());
  EXPECT_EQ(multipliers.back(), 5);
}

TEST_F(SectionsTest, TheAgeRunsOutAtTheRate) {
  // 365 days a second at 60 frames a second: about 6.08 days a frame. Two years above the
  // starting year report in the 60th frame inside, when less than one year is left.
  struct Case {
    double above;
    int frame;
  };
  for (Case c : {Case{2 * kYear, 60}, Case{0.5 * kYear, 1}}) {
    SCOPED_TRACE(c.above);
    multipliers.clear();
    reachedAt.clear();
    auto* body = Engine::GameObject::Create("Body");
    body->transform()->set_position({0, 0, 70});
    auto* area = Area(body, 365);
    area->Initialize();
    Manager()->Replace(kFloor + c.above);
    Step(c.frame + 5);
    EXPECT_EQ(reachedAt, std::vector<int>{c.frame - 1}) << "reported inside the frame's Add, before its multiplier";
    EXPECT_EQ(multipliers.size(), static_cast<std::size_t>(c.frame)) << "the frame still passes its multiplier";
    EXPECT_FALSE(area->IsInitialized());
    EXPECT_LT(Manager()->EvolutionValue() - kFloor, kYear);
    Engine::GameObject::DestroyImmediate(area->gameObject());
    Engine::GameObject::DestroyImmediate(body);
  }
}

TEST_F(SectionsTest, TheFirstChoiceGateTouchedPicksThePath) {
  auto* carrier = Engine::GameObject::Create("Carrier");
  auto* strafe = Engine::GameObject::Create("Strafe");
  strafe->transform()->SetParent(carrier->transform(), false);
  strafe->AddComponent<Engine::SphereCollider>()->set_radius(0.3f);
  auto* start = Engine::GameObject::Create("Start");
  auto* end = Engine::GameObject::Create("End");
  end->transform()->set_position({0, 0, 20});
  auto* choice = Engine::GameObject::Create("Choice")->AddComponent<EvolutionPathChoiceController>();
  choice->_movingObject = carrier->transform();
  choice->_strafingObject = strafe->transform();
  choice->_startingPoint = start->transform();
  choice->_endingPoint = end->transform();
  choice->_forwardVelocity = 30;
  choice->_angulerVelocity = 1;
  choice->_strafeVelocity = 1;
  choice->_horizontalArea = 2;
  // Two gates one after the other on the way: only the first counts.
  auto* first = TriggerObject<EvolutionPathChoiceGate>("First", {0, 0, 5});
  auto* second = TriggerObject<EvolutionPathChoiceGate>("Second", {0, 0, 10});
  first->_pathReference = StraightPath("PathA", 50, {0, 0, 20});
  second->_pathReference = StraightPath("PathB", 50, {5, 0, 20});
  for (auto* gate : {first, second}) gate->GetComponent<Engine::BoxCollider>()->set_isTrigger(true);
  choice->_evolutionPathChoiceGates = {first, second};
  int firstCalls = 0, secondCalls = 0;
  first->OnPathSelected().AddListener([&] { ++firstCalls; });
  second->OnPathSelected().AddListener([&] { ++secondCalls; });
  std::vector<Engine::BezierPath*> chosen;
  choice->OnPathChoosed += [&](Engine::BezierPath* p) { chosen.push_back(p); };

  // A drag before the section moves still shifts it, within the area.
  choice->OnDrag(Engine::Vector3(1e6f, 0, 0), 0);
  EXPECT_EQ(choice->DragValue(), 2);
  choice->OnDrag(Engine::Vector3(-1e6f, 0, 0), 0);
  EXPECT_EQ(choice->DragValue(), -2);
  choice->OnDrag(Engine::Vector3(120, 0, 0), 0);  // 120 px x 1/60 s x 1 = +2
  EXPECT_NEAR(choice->DragValue(), 0, 1e-5f);

  choice->Initialize();
  auto* runner = Engine::GameObject::Create("Runner")->AddComponent<TestRunner>();
  runner->_evolutionPathChoiceController = choice;
  runner->_movingObject = carrier->transform();
  runner->_strafingObject = strafe->transform();
  runner->_forwardVelocity = 0;
  // The runner subscribed when it was enabled: re-enable it now its links are set.
  runner->set_enabled(false);
  runner->set_enabled(true);
  Step(60);
  EXPECT_EQ(chosen, std::vector<Engine::BezierPath*>{first->PathReference()});
  EXPECT_EQ(choice->PathReference(), first->PathReference());
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 0);
  // The runner starts its run at distance 0 of the chosen path.
  EXPECT_EQ(runner->PathReference(), first->PathReference());
  EXPECT_TRUE(runner->IsMoveAlongThePath());
  choice->ChoosePath(second->PathReference(), second);
  EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(SectionsTest, TheRunEndsOneUnitBeforeThePathsEndOnce) {
  auto* carrier = Engine::GameObject::Create("Carrier");
  auto* strafe = Engine::GameObject::Create("Strafe");
  strafe->transform()->SetParent(carrier->transform(), false);
  auto* runner = Engine::GameObject::Create("Runner")->AddComponent<TestRunner>();
  runner->_defaultPathReference = StraightPath("Path", 50);
  runner->_movingObject = carrier->transform();
  runner->_strafingObject = strafe->transform();
  runner->_forwardVelocity = 10;
  runner->_maxStrafeDistance = 2;
  runner->_strafeVelocity = 1;
  int ends = 0;
  runner->OnRunEndEvent += [&] { ++ends; };

  runner->Drag(600);  // idle: ignored
  EXPECT_EQ(runner->HorizontalDragValue(), 0);
  runner->Initialize();
  runner->Drag(1000 * 60.0f);  // one huge drag stops at the edge
  EXPECT_EQ(runner->HorizontalDragValue(), 2);
  runner->OverrideStrafeHorizontalPosition(-3);
  EXPECT_EQ(runner->HorizontalDragValue(), -2);
  runner->OverrideStrafeHorizontalPosition(0.5f);
  EXPECT_EQ(runner->HorizontalDragValue(), 0);

  // 10 units a second at 1/60 s: the traveled distance first reaches 49 in frame 294.
  int frame = 0;
  while (ends == 0 && frame < 400) {
    Step();
    ++frame;
  }
  EXPECT_EQ(frame, 294);
  Step(10);
  EXPECT_EQ(ends, 1);
  EXPECT_LE(runner->TraveledDistance(), 50);
  EXPECT_FALSE(runner->IsStrafingEnabled());
  runner->Drag(600);
  EXPECT_EQ(runner->HorizontalDragValue(), 0);
  // A new run starts again from 0 without an end first.
  runner->Initialize();
  EXPECT_EQ(runner->TraveledDistance(), 0);
  Step();
  EXPECT_EQ(ends, 1);
}

}  // namespace
