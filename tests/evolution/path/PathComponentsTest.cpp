/*
 * Runs the path components against a straight path along x, where a distance along the path equals
 * the x coordinate, so expected positions can be worked out by hand. The tests write the
 * components' fields directly, then either call the method under test or step frames, each 0.02
 * seconds long. Placement and position are checked right after the call. The mover and the
 * interpolator do their work during frames, so those tests count frames and read the distance, the
 * rotation or the recorded events afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "evolution/EvolutionFixture.h"
#include "evolution/path/ObjectPlacementOnPath.h"
#include "evolution/path/ObjectPositionOnPath.h"
#include "evolution/path/PathObjectMover.h"
#include "evolution/path/PathProgressInterpolator.h"
#include "platform/content/JsonText.h"
#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/path/BezierPath.h"
#include "support/MathExpect.h"

namespace Module::Path {
namespace {

using Engine::BezierPath;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::Testing::ExpectNear;

class PathComponentsTest : public Engine::Testing::EvolutionFixture {
 protected:
  // Straight along x from the origin, handles on the thirds so the curve runs evenly.
  BezierPath* StraightPath(float length) {
    // With the handles on the thirds the cubic reduces to x = length * t. Handles placed elsewhere
    // would still draw the same line but bunch up the parameter.
    auto* path = Make("path")->AddComponent<BezierPath>();
    path->SetPoints({{0, 0, 0}, {length / 3, 0, 0}, {2 * length / 3, 0, 0}, {length, 0, 0}});
    return path;
  }
  // The placement is handed only a raw pointer to the template, so the test has to hold the
  // returned owner for as long as it places objects.
  std::unique_ptr<Engine::Template> Crate() {
    auto json = Engine::JsonText::Parse(R"({"name": "Crate", "components": []})", "Crate");
    return std::make_unique<Engine::Template>("Crate", *json);
  }
};

TEST_F(PathComponentsTest, PlacementFillsTheStretchOnceEveryDistanceDelta) {
  auto crate = Crate();
  auto* placement = Make("placement")->AddComponent<ObjectPlacementOnPath>();
  placement->SetPathReference(StraightPath(100));
  placement->_placingObject = {crate.get()};
  // The destination offset is cut from the far end and the initial offset is a fraction of what
  // remains: 100 * (1 - 0.2) = 80, then 80 * 0.1 = 8, not 10. From 8 to 77 in steps of 3 makes 24
  // slots.
  placement->_initialOffset = 0.1f;
  placement->_destinationOffset = 0.2f;
  placement->_distanceDelta = 3;
  // End 80, start 8: slots at 8, 11, ..., 77; 80 itself gets none.
  for (int round = 0; round < 2; ++round) {  // placing again replaces what was placed
    // If the first round's objects stayed, the second round would find 48 children.
    placement->PlaceObject();
    const auto& placed = placement->TravelDistanceTracker();
    ASSERT_EQ(placed.size(), 24u);
    ASSERT_EQ(placement->gameObject()->children().size(), 24u);
    for (std::size_t j = 0; j < placed.size(); ++j) {
      const float c = 8 + 3 * static_cast<float>(j);
      EXPECT_NEAR(placed[j].distance, c, 1e-4f);
      // Stops the test here on an empty slot, since the next lines dereference it.
      ASSERT_TRUE(placed[j].placed);
      EXPECT_EQ(placed[j].placed->transform()->parent(), placement->transform());
      ExpectNear(placed[j].placed->transform()->position(), {c, 0, 0}, 1e-3f);  // no offsets set
      float recorded = 0;
      EXPECT_TRUE(placement->TryGetTravelDistance(placed[j].placed.get(), recorded));
      // Compared exactly: the lookup has to return the recorded distance itself, not one measured
      // again from the object's position.
      EXPECT_EQ(recorded, placed[j].distance);
    }
  }
  // No frame runs before the checks, so the children must be gone as soon as the call returns.
  placement->ClearSpawnedObject();
  EXPECT_TRUE(placement->gameObject()->children().empty());
  EXPECT_TRUE(placement->TravelDistanceTracker().empty());
}

// The exact offsets are not known here, only their bounds. Height is the fixed offset 1 plus or
// minus 0.5, giving 0.5 to 1.5, and the sideways shift is at most 2 either way.
TEST_F(PathComponentsTest, PlacementOffsetsStayWithinTheirRanges) {
  auto crate = Crate();
  auto* placement = Make("placement")->AddComponent<ObjectPlacementOnPath>();
  placement->SetPathReference(StraightPath(60));
  placement->_placingObject = {crate.get()};
  placement->_horizontalOffset = 2;
  placement->_verticalOffset = 0.5f;
  placement->_positionOffset = {0, 1, 0};
  placement->PlaceObject();
  // Without this an empty placement would skip the loop and meet every bound.
  ASSERT_FALSE(placement->TravelDistanceTracker().empty());
  bool sideways = false;
  for (const auto& entry : placement->TravelDistanceTracker()) {
    const Vector3 p = entry.placed->transform()->position();
    EXPECT_NEAR(p.x, entry.distance, 1e-3f);  // the path runs along x: sideways is z
    EXPECT_LE(std::abs(p.z), 2 + 1e-4f);
    EXPECT_GE(p.y, 0.5f - 1e-4f);
    EXPECT_LE(p.y, 1.5f + 1e-4f);
    // Objects left on the path line would also pass the bounds, so at least one must be clearly
    // off it.
    sideways = sideways || std::abs(p.z) > 0.1f;
  }
  EXPECT_TRUE(sideways);
}

TEST_F(PathComponentsTest, PlacementWithoutAPathSaysSoAndChangesNothing) {
  auto crate = Crate();
  auto* placement = Make("placement")->AddComponent<ObjectPlacementOnPath>();
  // This child stands for earlier content. A count of 1 at the end shows that the call neither
  // cleared the children nor spawned any before it gave up.
  Make("kept", {}, placement->gameObject());
  placement->_placingObject = {crate.get()};
  Engine::LogCapture log;
  placement->PlaceObject();
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "No path is assigned"));
  EXPECT_EQ(placement->gameObject()->children().size(), 1u);
}

TEST_F(PathComponentsTest, PositionOnPathStandsOnThePathOrDisplacedWithinItsRanges) {
  BezierPath* path = StraightPath(20);
  auto* standing = Make("standing")->AddComponent<ObjectPositionOnPath>();
  standing->ChangePositionAndRotation();  // no path yet: nothing happens
  ExpectNear(standing->transform()->position(), {0, 0, 0});
  standing->_positionOffset = {0, 0.25f, 0};
  standing->_rotationEnabled = true;
  // The arguments are the path, the distance along it, and the horizontal and vertical ranges. The
  // distance is kept as a fraction of the path: 5 / 20 = 0.25.
  standing->PassData(path, 5, 2, 1);
  EXPECT_FLOAT_EQ(standing->_forward, 0.25f);
  // Inputs run from 0 to 1 with 0.5 as the centre. Horizontal h gives z = 2 - 4h, and vertical v
  // gives y = 0.25 + (2v - 1), so v = 0 lands at -0.75 and v = 1 at 1.25. An h of 3 counts as 1.
  struct Case {
    float horizontal, vertical;
    Vector3 expected;
  } cases[] = {
      {0.5f, 0.5f, {5, 0.25f, 0}},   // on the path point, plus the offset
      {0, 0.5f, {5, 0.25f, 2}},      // far left: looking along +x, left is +z
      {1, 0, {5, -0.75f, -2}},       // far right and lowest
      {3, 1, {5, 1.25f, -2}},        // clamped to the range
  };
  for (const Case& c : cases) {
    standing->SetHorizontal(c.horizontal);
    standing->SetVertical(c.vertical);
    standing->ChangePositionAndRotation();
    ExpectNear(standing->transform()->position(), c.expected, 1e-3f);
    ExpectNear(standing->transform()->forward(), {1, 0, 0}, 1e-4f);
  }
}

// Each frame adds 2 * 0.02 = 0.04, so 50 frames reach 2 and 125 frames reach 5. Past the end the
// position wraps by the path's length: 5 - 4 = 1.
TEST_F(PathComponentsTest, MoverTravelsAtItsSpeedAndLoopsRoundThePath) {
  BezierPath* path = StraightPath(4);
  GameObject* mover = Make("mover", {0, 0, 0});
  auto* component = mover->AddComponent<PathObjectMover>();
  component->_pathComponent = path;
  component->_movingObject = mover->transform();
  component->_forwardVelocity = 2;
  component->_angulerVelocity = 1;  // turn fully each frame
  Frame(50);  // one second
  EXPECT_NEAR(component->TraveledDistance(), 2, 1e-4f);
  ExpectNear(mover->transform()->position(), {2, 0, 0}, 1e-3f);
  ExpectNear(mover->transform()->forward(), {1, 0, 0}, 1e-4f);
  Frame(75);  // 5 along a path of 4: round again to 1
  ExpectNear(mover->transform()->position(), {1, 0, 0}, 1e-3f);
}

// The fraction applies to the angle still left, not to the starting angle: 90 degrees become 45,
// then 22.5. The path is straight, so its rotation at distance 0 serves as the target wherever the
// mover has got to.
TEST_F(PathComponentsTest, MoverTurnsTowardThePathByItsFractionEachFrame) {
  BezierPath* path = StraightPath(10);
  GameObject* mover = Make("mover");
  mover->transform()->set_rotation(Quaternion::Euler(0, 0, 0));  // facing +z, the path runs along +x
  auto* component = mover->AddComponent<PathObjectMover>();
  component->_pathComponent = path;
  component->_movingObject = mover->transform();
  component->_angulerVelocity = 0.5f;
  Frame();
  EXPECT_NEAR(Quaternion::Angle(mover->transform()->rotation(), path->GetRotationAtDistance(0)), 45, 0.1f);
  Frame();
  EXPECT_NEAR(Quaternion::Angle(mover->transform()->rotation(), path->GetRotationAtDistance(0)), 22.5f, 0.1f);
}

TEST_F(PathComponentsTest, ProgressInterpolatorReportsTheStretchAndTheFraction) {
  BezierPath* path = StraightPath(10);
  GameObject* follower = Make("follower", {1, 2, 0});
  auto* progress = Make("progress")->AddComponent<PathProgressInterpolator>();
  progress->_pathReference = path;
  // The stretch 0.2 to 0.4 maps onto 0 to 10. The entered event carries that number as it is,
  // while the remap and exit events hold it within 0 to 1: a fraction of 0.1 maps to -5 and is
  // reported as 0.
  progress->_remapInMin = 0.2f;
  progress->_remapInMax = 0.4f;
  progress->_remapOutMin = 0;
  progress->_remapOutMax = 10;
  std::vector<std::pair<std::string, float>> said;
  progress->OnPassingRemapEnteredValue.Add([&](float v) { said.push_back({"entered", v}); });
  progress->OnPassingRemapValue.Add([&](float v) { said.push_back({"remap", v}); });
  progress->OnPassingRemapExitValue.Add([&](float v) { said.push_back({"exit", v}); });
  progress->OnPassingInterpolatedValueByPositionOnPath.Add([&](float v) { said.push_back({"fraction", v}); });
  Frame();
  EXPECT_TRUE(said.empty()) << "no follower yet";
  // The follower at {1, 2, 0} is nearest to x = 1 on the path, which makes the fraction 0.1. Its
  // height does not count.
  progress->AssignPathFollowingObject(follower->transform());
  Frame();
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0].first, "remap");
  EXPECT_NEAR(said[0].second, 0, 1e-5f);
  EXPECT_NEAR(said[1].second, 0.1f, 1e-4f);
  said.clear();
  follower->transform()->set_position({3, -1, 0.5f});  // f = 0.3: inside
  Frame(2);
  // The first frame inside gives entered, remap and fraction, the second only remap and fraction.
  // The order within a frame matters to the indices below.
  ASSERT_EQ(said.size(), 5u);
  EXPECT_EQ(said[0].first, "entered");
  EXPECT_NEAR(said[0].second, 5, 1e-3f);  // not clamped
  EXPECT_EQ(said[1].first, "remap");
  EXPECT_NEAR(said[1].second, 1, 1e-6f);
  EXPECT_EQ(said[3].first, "remap");  // the second frame inside enters no more
  said.clear();
  follower->transform()->set_position({6, 0, 0});  // f = 0.6: out again
  Frame();
  ASSERT_EQ(said.size(), 3u);
  EXPECT_EQ(said[0].first, "exit");
  // A fraction of 0.6 maps to 20, which is held at 1.
  EXPECT_NEAR(said[0].second, 1, 1e-6f);
  EXPECT_NEAR(said[2].second, 0.6f, 1e-4f);
}

}  // namespace
}  // namespace Module::Path
