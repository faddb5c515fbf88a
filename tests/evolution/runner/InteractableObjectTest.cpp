// Gates, collectors and obstacles change the age when a collider with their tag passes
// through their trigger: each operation on the age, the tag filter, amounts of 0 and below,
// the dressing of a gate, and the game's veto.
#include <memory>
#include <string>
#include <vector>

#include "evolution/runner/Collector.h"
#include "evolution/runner/EvolutionFixture.h"
#include "evolution/runner/Gate.h"
#include "evolution/runner/Obstacle.h"
#include "evolution/runner/RunnerScene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/text/TextLabel.h"

using namespace EvolutionTest;
using namespace GameFramework::EvolutionRunner;
using Operation = EvolutionRunnerEnum::ArithmeticOperation;
using Unit = EvolutionRunnerEnum::EvolutionUnit;

namespace {

constexpr double kYear = 31104000.0;
// The age at the starting year, below which adding and subtracting cannot go. Tests give ages
// relative to it.
constexpr double kFloor = 2023 * kYear;

// The concrete kinds a game would write: they count their contacts and may veto them.
template <class Kind>
struct Counting : Kind {
  // Raised only in the collision callback of each concrete kind, so it counts contacts that passed
  // both the tag filter and the veto.
  int contacts = 0;
  bool veto = false;
  // Returning true stops the contact before its callback and before the age changes.
  bool OnInteracted() override { return veto; }
  void OnTriggerEnterCallback(Engine::Collider*) override {}
  void OnTriggerExitCallback(Engine::Collider*) override {}
};
// Each kind names its collision callback differently, so the counting is written once per kind
// instead of in the shared template.
struct TestGate : Counting<Gate> {
  void OnCollidedWithGateCallback(Engine::Collider*) override { ++contacts; }
};
struct TestCollector : Counting<Collector> {
  void OnCollidedWithCollectorCallback(Engine::Collider*) override { ++contacts; }
};
struct TestObstacle : Counting<Obstacle> {
  void OnCollidedWithObstacleCallback(Engine::Collider*) override { ++contacts; }
};

// The caller keeps ownership and hands Initialize a plain pointer, so the result must outlive the
// contacts it is used for. Equal low and high bounds make the drawn amount predictable.
template <class P>
std::unique_ptr<P> MakeParameter(Operation operation, Unit unit, float low, float high) {
  auto p = std::make_unique<P>();
  p->_arithmeticMathOperation = operation;
  p->_evolutionUnit = unit;
  p->_valueRange = com::brenhal::core::RangeReference(Engine::Vector2(low, high));
  return p;
}

// Start runs before each test, so the age begins at the starting year. A test places an object,
// initializes it with a parameter, sets an age if it needs another one, and then calls
// PassThrough.
class InteractableObjectTest : public EvolutionFixture {
 protected:
  void SetUp() override {
    EvolutionFixture::SetUp();
    Start();
  }
  // Sends the runner body through the object at the origin; it ends beyond it.
  void PassThrough(const std::string& tag = "Player") {
    Engine::GameObject* body = RunnerBody(tag, {0, 0, -2});
    // Moves from z = -2 to z = 2 in half units, one step each. The box reaches 0.1 from the origin
    // and the body has a radius of 0.3, so they overlap only at z = 0, when i is 4. A longer
    // stride could jump over the box without any contact.
    for (int i = 0; i <= 8; ++i) {
      body->transform()->set_position({0, 0, -2 + 0.5f * static_cast<float>(i)});
      Step();
    }
  }
  template <class T>
  T* Place(const std::string& tag = "Player") {
    // The object still has no parameter here; the test calls Initialize itself.
    T* object = TriggerObject<T>("Interactable", {0, 0, 0});
    object->_filteredTag = com::brenhal::core::TagReference(tag);
    return object;
  }
  // Zero means exactly the starting year.
  double Above() const { return Manager()->EvolutionValue() - kFloor; }
};

TEST_F(InteractableObjectTest, EachOperationOfAGateOnTheAge) {
  struct Case {
    Operation operation;
    Unit unit;
    float amount;
    double startAbove;  // age above the starting year before the gate
    double endAbove;
  };
  // Multiply and Divide work on the part of the age above the starting year: 2 years times 3
  // become 6, and 8 divided by 4 become 2, whatever the unit. Two months are 60 days, or 5,184,000
  // seconds. Taking 9 years from 5 would give -4, so the result stops at 0.
  const Case cases[] = {
      {Operation::Add, Unit::Years, 3, 0, 3 * kYear},
      {Operation::Add, Unit::Months, 2, kYear, kYear + 2 * 2592000.0},
      {Operation::Add, Unit::Days, 5, 0, 5 * 86400.0},
      {Operation::Substract, Unit::Years, 2, 5 * kYear, 3 * kYear},
      {Operation::Substract, Unit::Years, 9, 5 * kYear, 0},  // the floor holds
      {Operation::Multiply, Unit::Years, 3, 2 * kYear, 6 * kYear},
      {Operation::Divide, Unit::Years, 4, 8 * kYear, 2 * kYear},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.operation)) + " " + std::to_string(c.amount));
    auto parameter = MakeParameter<GateParameter>(c.operation, c.unit, c.amount, c.amount);
    auto* gate = Place<TestGate>();
    gate->Initialize(parameter.get());
    EXPECT_EQ(gate->InteractableValue(), c.amount);
    // Replace sets the exact starting age, so nothing carries over from the case before.
    Manager()->Replace(kFloor + c.startAbove);
    PassThrough();
    EXPECT_EQ(gate->contacts, 1);
    EXPECT_DOUBLE_EQ(Above(), c.endAbove);
    // Both objects go before the next case; an old gate left at the origin would change the age a
    // second time.
    Engine::GameObject::DestroyImmediate(gate->gameObject());
    Engine::GameObject::DestroyImmediate(Engine::GameObject::Find("RunnerBody"));
  }
}

TEST_F(InteractableObjectTest, AGateIsDressedFromItsParameter) {
  auto parameter = MakeParameter<GateParameter>(Operation::Add, Unit::Years, 3, 3);
  parameter->_gateColor = {0.2f, 0.8f, 0.3f, 1};
  auto* gate = Place<TestGate>();
  auto* panel = Engine::GameObject::Create("Panel");
  auto* background = panel->AddComponent<Engine::MeshRenderer>();
  auto* text = Engine::GameObject::Create("Label")->AddComponent<Engine::TextLabel>();
  gate->_gateBackground = background;
  gate->_gateText = text;
  // The background and label have to be assigned before Initialize, which fills them in.
  gate->Initialize(parameter.get());
  EXPECT_EQ(text->text(), "+3\nYears");
  EXPECT_EQ(background->color().g, 0.8f);

  const std::pair<Operation, const char*> symbols[] = {
      {Operation::Substract, "-7\nMonths"}, {Operation::Multiply, "*7\nMonths"}, {Operation::Divide, "/7\nMonths"}};
  // The same gate is initialized again each time, so the new label must replace the old one. 7.9
  // shows as 7 in the text as well as in the value.
  for (auto [operation, label] : symbols) {
    auto other = MakeParameter<GateParameter>(operation, Unit::Months, 7.9f, 7.9f);
    gate->Initialize(other.get());
    EXPECT_EQ(text->text(), label);
    EXPECT_EQ(gate->InteractableValue(), 7);  // truncated toward zero
  }
}

TEST_F(InteractableObjectTest, OnlyTheFilteredTagCounts) {
  auto parameter = MakeParameter<GateParameter>(Operation::Add, Unit::Years, 3, 3);
  auto* gate = Place<TestGate>();
  gate->Initialize(parameter.get());
  // Each call makes a new body that ends at z = 2, clear of the gate, so earlier bodies don't
  // disturb later passes.
  PassThrough("Enemy");
  EXPECT_EQ(gate->contacts, 0);
  EXPECT_EQ(Above(), 0);
  PassThrough("player");  // exact case
  EXPECT_EQ(gate->contacts, 0);
  PassThrough("Player");
  EXPECT_EQ(gate->contacts, 1);
  EXPECT_EQ(Above(), 3 * kYear);
}

TEST_F(InteractableObjectTest, AmountsOfZeroAndBelow) {
  // Gates and collectors call back but change nothing; obstacles apply them.
  auto zero = MakeParameter<GateParameter>(Operation::Add, Unit::Years, 0, 0);
  auto* gate = Place<TestGate>();
  gate->Initialize(zero.get());
  // One year above the floor, so a wrong change in either direction would show.
  Manager()->Replace(kFloor + kYear);
  PassThrough();
  EXPECT_EQ(gate->contacts, 1);
  EXPECT_EQ(Above(), kYear);
  // Removed so that the obstacle placed at the same spot is met alone.
  Engine::GameObject::DestroyImmediate(gate->gameObject());

  // Adding -2 years to 5 leaves 3: an obstacle applies a negative amount as it stands.
  auto negative = MakeParameter<ObstacleParameter>(Operation::Add, Unit::Years, -2, -2);
  auto* obstacle = Place<TestObstacle>();
  obstacle->Initialize(negative.get());
  Manager()->Replace(kFloor + 5 * kYear);
  PassThrough();
  EXPECT_EQ(obstacle->contacts, 1);
  EXPECT_EQ(Above(), 3 * kYear);

  // Dividing by an amount of 0 leaves the age as it is.
  auto byZero = MakeParameter<ObstacleParameter>(Operation::Divide, Unit::Days, 0, 0);
  // The obstacle is reused, so its contact count goes on to 2 while the age stays at the 3 years
  // left by the previous pass.
  obstacle->Initialize(byZero.get());
  PassThrough();
  EXPECT_EQ(obstacle->contacts, 2);
  EXPECT_EQ(Above(), 3 * kYear);
}

TEST_F(InteractableObjectTest, ACollectorRightAfterAResetStaysAtTheStartingYear) {
  auto parameter = MakeParameter<CollectorParameter>(Operation::Substract, Unit::Months, 2, 2);
  auto* collector = Place<TestCollector>();
  collector->Initialize(parameter.get());
  // Reset before subscribing, so that only the collector's own notification is recorded.
  Manager()->ResetYear();
  std::vector<int> years;
  Manager()->OnYearValueChanged += [&](int y) { years.push_back(y); };
  PassThrough();
  EXPECT_EQ(collector->contacts, 1);
  // Two months below the starting year are lifted back to it, yet the year is still reported once,
  // with its value unchanged.
  EXPECT_EQ(years, std::vector<int>{2023});
  EXPECT_EQ(Above(), 0);
}

TEST_F(InteractableObjectTest, TheGamesVetoSuppressesCallbackAndChange) {
  auto parameter = MakeParameter<CollectorParameter>(Operation::Add, Unit::Days, 10, 10);
  auto* collector = Place<TestCollector>();
  collector->Initialize(parameter.get());
  // Set before the pass, since it is read at the moment of contact. Without it the age would rise
  // by 10 days, or 864,000 seconds.
  collector->veto = true;
  PassThrough();
  EXPECT_EQ(collector->contacts, 0);
  EXPECT_EQ(Above(), 0);
  // Enabling switched the object's colliders to triggers.
  EXPECT_TRUE(collector->gameObject()->GetComponent<Engine::BoxCollider>()->isTrigger());
}

}  // namespace
