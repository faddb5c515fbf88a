#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "evolution/path/VertexPath.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "support/ContextFixture.h"
#include "support/MathExpect.h"

namespace Module::Path {
namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;
using Engine::Testing::ExpectNear;

class VertexPathTest : public Engine::Testing::ContextFixture {
 protected:
  std::vector<Transform*> Anchors(int count) {
    std::vector<Transform*> anchors;
    for (int i = 0; i < count; ++i) anchors.push_back(GameObject::Create("anchor")->transform());
    return anchors;
  }
  // Straight from the origin to (10, 0, 0), handles on the thirds: parameter and length agree.
  VertexPath Straight() { return VertexPath(Anchors(2), {{0, 0, 0}, {10 / 3.0f, 0, 0}, {20 / 3.0f, 0, 0}, {10, 0, 0}}); }
  // The straight run, then a unit quarter circle to (11, 0, 1), then straight to (11, 0, 6).
  VertexPath RunTurnRun() {
    constexpr float k = 0.5522847f;
    return VertexPath(Anchors(4), {{0, 0, 0}, {10 / 3.0f, 0, 0}, {20 / 3.0f, 0, 0}, {10, 0, 0},
                                   {10 + k, 0, 0}, {11, 0, 1 - k}, {11, 0, 1},
                                   {11, 0, 1 + 5 / 3.0f}, {11, 0, 1 + 10 / 3.0f}, {11, 0, 6}});
  }
};

TEST_F(VertexPathTest, VerticesAreSpacedEvenlyAlongTheCurve) {
  VertexPath path = Straight();
  ASSERT_EQ(path.NumberOfVertexPoints(), 21);
  EXPECT_NEAR(path.VertexPathLength(), 10, 1e-3f);
  for (int i = 0; i < path.NumberOfVertexPoints(); ++i) {
    const auto& v = path.VertexPoints()[static_cast<std::size_t>(i)];
    SCOPED_TRACE(i);
    ExpectNear(v.Position(), {0.5f * static_cast<float>(i), 0, 0}, 1e-3f);
    EXPECT_NEAR(v.CumulativeLength(), 0.5f * static_cast<float>(i), 1e-3f);
    EXPECT_NEAR(v.Time(), v.CumulativeLength() / path.VertexPathLength(), 1e-6f);
    EXPECT_EQ(v.AnchorPoint(), (std::pair<int, int>{0, 1}));
    ExpectNear(v.Normal(), {0, 1, 0});
  }

  // On the bend the vertices are 0.5 apart along the curve, so their chords are shorter, and
  // the length is the sum of the chords up to the last vertex.
  VertexPath bent = RunTurnRun();
  const float quarter = std::numbers::pi_v<float> / 2;
  const float chordOnTheBend = 2 * std::sin(0.25f);
  EXPECT_NEAR(bent.VertexPathLength(), 15 + quarter, 0.1f);
  EXPECT_EQ(bent.VertexPoints().back().AnchorPoint(), (std::pair<int, int>{2, 3}));
  for (std::size_t i = 1; i < bent.VertexPoints().size(); ++i) {
    const float chord = (bent.VertexPoints()[i].Position() - bent.VertexPoints()[i - 1].Position()).magnitude();
    EXPECT_GE(chord, chordOnTheBend - 1e-3f) << i;
    EXPECT_LE(chord, 0.5f + 1e-4f) << i;
    EXPECT_NEAR(bent.VertexPoints()[i].CumulativeLength() - bent.VertexPoints()[i - 1].CumulativeLength(), chord, 1e-4f);
  }
}

TEST_F(VertexPathTest, PointsAndRotationsAtDistancesAndTimes) {
  VertexPath path = Straight();
  ExpectNear(path.GetPointAtDistance(3.25f), {3.25f, 0, 0}, 1e-3f);
  ExpectNear(path.GetPointAtDistance(-2), {0, 0, 0});           // clamped to the path
  ExpectNear(path.GetPointAtDistance(50), {10, 0, 0}, 1e-3f);
  ExpectNear(path.GetPointAtTime(0.5f), {5, 0, 0}, 1e-3f);

  const auto start = path.CalculatePercentOnPathData(0);  // the search closes on the first vertex alone
  EXPECT_EQ(start.previousIndex, 0);
  EXPECT_EQ(start.nextIndex, 0);
  EXPECT_FLOAT_EQ(start.percentBetweenIndices, 0);
  const auto end = path.CalculatePercentOnPathData(1);
  EXPECT_EQ(end.previousIndex, 19);
  EXPECT_EQ(end.nextIndex, 20);
  EXPECT_NEAR(end.percentBetweenIndices, 1, 1e-5f);
  const auto between = path.CalculatePercentOnPathData(0.3125f);  // 3.125 along: a quarter past vertex 6
  EXPECT_EQ(between.previousIndex, 6);
  EXPECT_EQ(between.nextIndex, 7);
  EXPECT_NEAR(between.percentBetweenIndices, 0.25f, 1e-3f);

  VertexPath bent = RunTurnRun();
  const float quarter = std::numbers::pi_v<float> / 2;
  const float h = std::sqrt(0.5f);
  ExpectNear(bent.GetRotationAtDistance(4) * Vector3::forward(), {1, 0, 0}, 1e-3f);
  ExpectNear(bent.GetPointAtDistance(10 + quarter / 2), {10 + h, 0, 1 - h}, 0.04f);
  ExpectNear(bent.GetRotationAtDistance(10 + quarter / 2) * Vector3::forward(), {h, 0, h}, 0.05f);
  // At the end the rotation is taken 0.2 before it, still along the last run.
  ExpectNear(bent.GetRotationAtDistance(1000) * Vector3::forward(), {0, 0, 1}, 1e-3f);
}

TEST_F(VertexPathTest, ClosestDistancesOnAKnownCurve) {
  VertexPath bent = RunTurnRun();
  const float quarter = std::numbers::pi_v<float> / 2;
  const float h = std::sqrt(0.5f);
  struct Case {
    Vector3 point;
    float expected;
    float tolerance;
  } cases[] = {
      {{3.3f, 0, 0}, 3.3f, 1e-3f},
      {{6, 4, -2}, 6, 1e-3f},
      {{-5, 0, 0}, 0, 1e-6f},
      {{10 + 2 * h, 0, 1 - 2 * h}, 10 + quarter / 2, 0.04f},
      {{11, 3, 4}, 13 + quarter, 0.1f},
      {{11, 0, 40}, bent.VertexPathLength(), 1e-5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_NEAR(bent.GetClosestDistanceAlongPath(c.point), c.expected, c.tolerance);
  }
}

// The tree's answer is the scan's, bit for bit, wherever the point is.
TEST_F(VertexPathTest, ClosestDistanceEqualsTheScanExactly) {
  std::mt19937 rng(12);
  std::uniform_real_distribution<float> jitter(-3, 3);
  // A winding path of 40 segments that crosses itself.
  std::vector<Vector3> points{{0, 0, 0}};
  for (int s = 0; s < 40; ++s) {
    const Vector3 last = points.back();
    const Vector3 next{std::sin(static_cast<float>(s) * 0.9f) * 8, jitter(rng) * 0.3f, std::cos(static_cast<float>(s) * 0.4f) * 8};
    points.push_back(last + Vector3{jitter(rng), 0, jitter(rng)});
    points.push_back(next + Vector3{jitter(rng), 0, jitter(rng)});
    points.push_back(next);
  }
  VertexPath winding(Anchors(41), points);
  ASSERT_GT(winding.NumberOfVertexPoints(), 500);
  std::uniform_real_distribution<float> spot(-15, 15);
  for (int q = 0; q < 2000; ++q) {
    const Vector3 p{spot(rng), spot(rng) * 0.2f, spot(rng)};
    ASSERT_EQ(winding.GetClosestDistanceAlongPath(p), winding.GetClosestDistanceAlongPathByScan(p))
        << p.x << " " << p.y << " " << p.z;
  }
  // On the path: every vertex and the middle of every pair.
  const auto& v = winding.VertexPoints();
  for (std::size_t i = 0; i + 1 < v.size(); ++i)
    for (Vector3 p : {v[i].Position(), (v[i].Position() + v[i + 1].Position()) * 0.5f})
      ASSERT_EQ(winding.GetClosestDistanceAlongPath(p), winding.GetClosestDistanceAlongPathByScan(p)) << i;
}

TEST_F(VertexPathTest, TiesGoToTheFirstPairAsInTheScan) {
  // Out along x and straight back: every vertex of the way back lies on one of the way out,
  // so each point has equally near pairs on both legs, and the first leg must win.
  VertexPath folded(Anchors(3), {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}, {4, 0, 0}, {2, 0, 0}, {0, 0, 0}});
  for (float x : {-1.0f, 0.0f, 0.5f, 1.0f, 2.75f, 5.0f, 6.0f, 8.0f}) {
    for (Vector3 p : {Vector3{x, 0, 0}, Vector3{x, 2, 0}, Vector3{x, 0, -1}}) {
      SCOPED_TRACE(x);
      const float tree = folded.GetClosestDistanceAlongPath(p);
      EXPECT_EQ(tree, folded.GetClosestDistanceAlongPathByScan(p));
      if (x >= 0 && x < 6) {
        EXPECT_NEAR(tree, x, 1e-3f);  // the way out, not the way back
      }
    }
  }
  // A closed loop: its last vertex is its first.
  constexpr float k = 0.5522847f;
  VertexPath circle(Anchors(5), {{1, 0, 0}, {1, 0, k}, {k, 0, 1}, {0, 0, 1}, {-k, 0, 1}, {-1, 0, k}, {-1, 0, 0},
                                 {-1, 0, -k}, {-k, 0, -1}, {0, 0, -1}, {k, 0, -1}, {1, 0, -k}, {1, 0, 0}});
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{2, 0, 0}, Vector3{0, 5, 0}})
    EXPECT_EQ(circle.GetClosestDistanceAlongPath(p), circle.GetClosestDistanceAlongPathByScan(p));
}

TEST_F(VertexPathTest, TooFewPointsLeaveAnEmptyPath) {
  for (int anchors : {0, 3}) {
    Engine::LogCapture log;
    VertexPath path(Anchors(anchors), {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "VertexPath")) << anchors;
    EXPECT_EQ(path.NumberOfVertexPoints(), 0);
    EXPECT_EQ(path.VertexPathLength(), 0);
    ExpectNear(path.GetPointAtDistance(3), {0, 0, 0});
    EXPECT_EQ(path.GetClosestDistanceAlongPath({1, 1, 1}), 0);
    EXPECT_EQ(path.GetRotationAtDistance(1), Quaternion::identity());
  }
  // One anchor and one point: a path of one vertex.
  VertexPath dot(Anchors(1), {{4, 0, 0}});
  EXPECT_EQ(dot.NumberOfVertexPoints(), 1);
  ExpectNear(dot.GetPointAtDistance(1), {4, 0, 0});
  EXPECT_EQ(dot.GetClosestDistanceAlongPath({9, 9, 9}), 0);
}

}  // namespace
}  // namespace Module::Path
