#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/path/BezierPath.h"
#include "support/ContextFixture.h"
#include "support/MathExpect.h"

namespace Engine::Testing {
namespace {

class BezierPathTest : public ContextFixture {
 protected:
  BezierPath* MakePath(std::vector<Vector3> points, Vector3 position = {}) {
    GameObject* go = GameObject::Create("path");
    go->transform()->set_position(position);
    auto* path = go->AddComponent<BezierPath>();
    path->SetPoints(std::move(points));
    return path;
  }
  // Two segments: a straight run of 3 along x, then a unit quarter circle turning to +z.
  static std::vector<Vector3> RunThenTurn() {
    constexpr float k = 0.5522847f;  // the handle length that makes a cubic hug a quarter circle
    return {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3 + k, 0, 0}, {4, 0, 1 - k}, {4, 0, 1}};
  }
};

TEST_F(BezierPathTest, LengthPointAndRotationOnAKnownCurve) {
  BezierPath* path = MakePath(RunThenTurn());
  const float quarter = std::numbers::pi_v<float> / 2;
  EXPECT_EQ(path->segmentCount(), 2);
  EXPECT_NEAR(path->length(), 3 + quarter, 2e-3f);
  ExpectNear(path->GetPointAtDistance(1.5f), {1.5f, 0, 0}, 1e-4f);
  // Half way round the quarter circle about (3, 0, 1).
  const float h = std::sqrt(0.5f);
  ExpectNear(path->GetPointAtDistance(3 + quarter / 2), {3 + h, 0, 1 - h}, 2e-3f);
  ExpectNear(path->GetPointAtDistance(path->length()), {0, 0, 0}, 1e-4f);  // the end is the start again

  ExpectNear(path->GetRotationAtDistance(1) * Vector3::forward(), {1, 0, 0}, 1e-4f);
  ExpectNear(path->GetRotationAtDistance(3 + quarter / 2) * Vector3::forward(), {h, 0, h}, 3e-3f);
  ExpectNear(path->GetRotationAtDistance(3 + quarter - 1e-3f) * Vector3::forward(), {0, 0, 1}, 3e-3f);
  ExpectNear(path->GetRotationAtDistance(1) * Vector3::up(), {0, 1, 0}, 1e-4f);
}

TEST_F(BezierPathTest, DistancesBeyondEitherEndLoopRoundThePath) {
  BezierPath* path = MakePath({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  ASSERT_NEAR(path->length(), 3, 1e-5f);
  struct Case {
    float distance;
    float x;
  } cases[] = {{0, 0}, {2.5f, 2.5f}, {4, 1}, {6.5f, 0.5f}, {-1, 2}, {-3.5f, 2.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    ExpectNear(path->GetPointAtDistance(c.distance), {c.x, 0, 0}, 1e-4f);
    ExpectNear(path->GetRotationAtDistance(c.distance) * Vector3::forward(), {1, 0, 0}, 1e-4f);
  }
}

TEST_F(BezierPathTest, ClosestDistanceAlongThePath) {
  BezierPath* path = MakePath(RunThenTurn());
  const float quarter = std::numbers::pi_v<float> / 2;
  const float h = std::sqrt(0.5f);
  struct Case {
    Vector3 point;
    float expected;
    float tolerance;
  } cases[] = {
      {{1.25f, 0, 0}, 1.25f, 1e-4f},           // on the path
      {{2, 5, -3}, 2, 1e-4f},                  // off to the side of the straight run
      {{-4, 0, 0}, 0, 1e-5f},                  // before the start
      {{3 + 2 * h, 0, 1 - 2 * h}, 3 + quarter / 2, 3e-3f},  // outside the bend, on its bisector
      {{9, 0, 1}, 3 + quarter, 2e-3f},         // past the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_NEAR(path->GetClosestDistanceAlongPath(c.point), c.expected, c.tolerance);
  }
}

TEST_F(BezierPathTest, QueriesFollowTheObjectWhenItMoves) {
  BezierPath* path = MakePath({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {10, 0, 0});
  ExpectNear(path->GetPointAtDistance(1), {11, 0, 0});
  EXPECT_NEAR(path->GetClosestDistanceAlongPath({12, 1, 0}), 2, 1e-4f);
  // Turned a quarter about y: the path now runs along -z, and doubled in size.
  path->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  path->transform()->set_localScale({2, 2, 2});
  EXPECT_NEAR(path->length(), 6, 1e-4f);
  ExpectNear(path->GetPointAtDistance(1), {10, 0, -1});
  ExpectNear(path->GetRotationAtDistance(1) * Vector3::forward(), {0, 0, -1});
  EXPECT_NEAR(path->GetClosestDistanceAlongPath({10, 0, -4}), 4, 1e-4f);
}

TEST_F(BezierPathTest, PointsComeFromContentAndAShortChainIsAPoint) {
  TypeRegistry::RegisterComponent<BezierPath>("BezierPath");
  const TypeInfo* type = TypeRegistry::Find("BezierPath");
  ASSERT_NE(type, nullptr);
  BezierPath* path = MakePath({}, {0, 1, 0});
  ReadContext ctx;
  type->ApplyFields(path, Json::parse(R"({"_points": [[0,0,0],[0,0,1],[0,0,2],[0,0,3],[0,0,4]]})"), ctx);
  EXPECT_EQ(ctx.errors, 0);
  EXPECT_EQ(path->segmentCount(), 1);  // the fifth point starts no whole segment
  EXPECT_NEAR(path->length(), 3, 1e-4f);
  ExpectNear(path->GetPointAtDistance(2), {0, 1, 2});

  // Read again after queries: the path follows the new points.
  ReadContext again;
  type->ApplyFields(path, Json::parse(R"({"_points": [[0,0,0],[0,0,2],[0,0,4],[0,0,6]]})"), again);
  EXPECT_NEAR(path->length(), 6, 1e-4f);
  ExpectNear(path->GetPointAtDistance(5), {0, 1, 5});
  type->ApplyFields(path, Json::parse(R"({"_points": [[0,0,0],[0,0,1],[0,0,2],[0,0,3]]})"), again);
  EXPECT_NEAR(path->length(), 3, 1e-4f);
  {
    LogCapture log;
    ReadContext bad;
    type->ApplyFields(path, Json::parse(R"({"_points": "up"})"), bad);
    EXPECT_GT(bad.errors, 0);
    EXPECT_NEAR(path->length(), 3, 1e-4f);  // kept as it was
  }
  for (auto points : {std::vector<Vector3>{}, std::vector<Vector3>{{2, 0, 0}, {3, 0, 0}}}) {
    path->SetPoints(points);
    const Vector3 only = points.empty() ? Vector3{0, 1, 0} : Vector3{2, 1, 0};
    EXPECT_EQ(path->length(), 0);
    ExpectNear(path->GetPointAtDistance(5), only);
    EXPECT_EQ(path->GetClosestDistanceAlongPath({7, 7, 7}), 0);
    EXPECT_EQ(path->GetRotationAtDistance(1), Quaternion::identity());
  }
}

}  // namespace
}  // namespace Engine::Testing
