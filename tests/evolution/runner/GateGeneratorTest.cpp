// A generator fills a stretch of path: one gate per slot, each given one of the listed
// parameters and told its distance along the path; Generate again starts over.
#include <memory>
#include <set>

#include "evolution/path/ObjectPlacementOnPath.h"
#include "evolution/path/ObjectPositionOnPath.h"
#include "evolution/runner/EvolutionFixture.h"
#include "evolution/runner/GateGenerator.h"
#include "evolution/runner/RunnerScene.h"
#include "platform/content/ContentDatabase.h"
#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"

using namespace EvolutionTest;
using namespace GameFramework::EvolutionRunner;

namespace {

// Returns false from OnInteracted, so it vetoes nothing. The callbacks stay empty because these
// tests check how gates are set up and send no collider through them.
struct TestGate : Gate {
  bool OnInteracted() override { return false; }
  void OnTriggerEnterCallback(Engine::Collider*) override {}
  void OnTriggerExitCallback(Engine::Collider*) override {}
  void OnCollidedWithGateCallback(Engine::Collider*) override {}
};

class GateGeneratorTest : public EvolutionFixture {
 protected:
  // The type is registered by name before any test loads the GatePiece template, whose placed
  // copies are expected to carry a TestGate.
  void SetUp() override {
    EvolutionFixture::SetUp();
    Engine::TypeRegistry::RegisterComponent<TestGate>("TestGate");
    Start();
  }
};

TEST_F(GateGeneratorTest, FillsTheStretchOfPathWithInitialisedGates) {
  auto* go = Engine::GameObject::Create("Gates");
  auto* placement = go->AddComponent<Module::Path::ObjectPlacementOnPath>();
  placement->_pathReference = StraightPath("Path", 100);
  placement->_placingObject = {Engine::Resources::Load<Engine::Template>("GatePiece")};
  // The destination offset is cut from the path first: 100 less 20% ends at 80. The initial offset
  // is then a share of that end, 10% of 80, which gives 8 and not 10. With a spacing of 3 there is
  // room for (80 - 8) / 3 = 24 slots; the next one would fall on 80 itself and is left out.
  placement->_initialOffset = 0.1f;
  placement->_destinationOffset = 0.2f;
  placement->_distanceDelta = 3;
  placement->_horizontalOffset = 1;
  auto* generator = go->AddComponent<GateGenerator>();
  // The test owns the parameters and the generator gets plain pointers, so they must live as long
  // as the gates that use them.
  std::unique_ptr<GateParameter> parameters[2] = {std::make_unique<GateParameter>(), std::make_unique<GateParameter>()};
  // Equal bounds fix the drawn value, so 2 or 7 tells which parameter a gate received.
  parameters[0]->_valueRange = com::brenhal::core::RangeReference(Engine::Vector2(2, 2));
  parameters[1]->_arithmeticMathOperation = EvolutionRunnerEnum::ArithmeticOperation::Substract;
  parameters[1]->_valueRange = com::brenhal::core::RangeReference(Engine::Vector2(7, 7));
  generator->_gateParameters = {parameters[0].get(), parameters[1].get()};

  // The second round shows that Generate removes the earlier gates: without that there would be 48
  // children.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    generator->Generate();
    // End 80, start 8: slots at 8, 11, ..., 77.
    const auto gates = go->GetComponentsInChildren<TestGate>();
    ASSERT_EQ(gates.size(), 24u);
    EXPECT_EQ(go->children().size(), 24u);
    std::set<const InteractableParameter*> used;
    // Gates come back in slot order, so index i stands at 8 + 3 * i, from 8 for the first to 77
    // for the last.
    for (std::size_t i = 0; i < gates.size(); ++i) {
      const GateParameter* p = gates[i]->Parameter();
      ASSERT_NE(p, nullptr);
      used.insert(p);
      EXPECT_EQ(gates[i]->InteractableValue(), p == parameters[0].get() ? 2 : 7);
      auto* position = gates[i]->GetComponent<Module::Path::ObjectPositionOnPath>();
      EXPECT_FLOAT_EQ(position->_distanceTraveled, 8 + 3 * static_cast<float>(i));
      EXPECT_EQ(position->_path.get(), placement->PathReference());
      EXPECT_EQ(position->_maxHorizontalDisplacement, 1);
    }
    // With even draws, one parameter would fill all 24 gates about once in 8 million rounds (2 /
    // 2^24).
    EXPECT_EQ(used.size(), 2u) << "both parameters are picked over 24 gates";
  }
  // No frame is stepped before the check, so Clear has to detach the children at once.
  generator->Clear();
  EXPECT_TRUE(go->children().empty());
}

TEST_F(GateGeneratorTest, WithoutParametersTheGatesAreLeftAndItSaysSo) {
  auto* go = Engine::GameObject::Create("Gates");
  auto* placement = go->AddComponent<Module::Path::ObjectPlacementOnPath>();
  placement->_pathReference = StraightPath("Path", 10);
  placement->_placingObject = {Engine::Resources::Load<Engine::Template>("GatePiece")};
  auto* generator = go->AddComponent<GateGenerator>();
  // Placement does not depend on the parameters: the gates are created all the same, and the error
  // reports that they were not initialised.
  generator->Generate();
  EXPECT_FALSE(go->children().empty());
  EXPECT_TRUE(capture->Contains(Engine::LogLevel::Error, "has objects to initialise but no parameter"));
}

}  // namespace
