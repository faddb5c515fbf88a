// The tree must pick the very segment a scan picks: the smallest value, the first on ties.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "platform/math/Mathf.h"
#include "platform/path/SegmentChainIndex.h"

namespace Engine {
namespace {

// The foot of the perpendicular is clamped to the segment, so beyond an end the distance is to
// that end point: for (0,0,0) to (1,0,0) and p (3,1,0), t = 3 becomes 1 and the result is 4 + 1 =
// 5. Point i + 1 must exist.
float SqrDistance(const std::vector<Vector3>& chain, int i, Vector3 p) {
  const Vector3 a = chain[static_cast<std::size_t>(i)];
  const Vector3 ab = chain[static_cast<std::size_t>(i) + 1] - a;
  const float len2 = ab.sqrMagnitude();
  // A zero-length segment would divide 0 by 0 and give NaN, so t = 0 measures to its start
  // instead.
  const float t = len2 > 0 ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2) : 0;
  return (p - (a + ab * t)).sqrMagnitude();
}

int Scan(const std::vector<Vector3>& chain, Vector3 p) {
  int best = -1;
  float value = 0;
  for (int i = 0; i + 1 < static_cast<int>(chain.size()); ++i) {
    const float v = SqrDistance(chain, i, p);
    // The first segment is taken whatever its value, even NaN, and since no v is smaller than NaN
    // it then stays. A strict less-than keeps the earliest of equals.
    if (best < 0 || v < value) best = i, value = v;
  }
  return best;
}

void ExpectAgrees(const std::vector<Vector3>& chain, Vector3 p) {
  SegmentChainIndex index(chain);
  // Both searches get their values from SqrDistance, so ties are exact and the indices can be
  // compared directly.
  EXPECT_EQ(index.FindNearest(p, [&](int i) { return SqrDistance(chain, i, p); }), Scan(chain, p))
      << p.x << " " << p.y << " " << p.z;
}

TEST(SegmentChainIndex, AgreesWithTheScanOnRandomWalks) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> step(-1, 1), spot(-30, 30);
  for (int size : {2, 9, 100, 1000}) {
    std::vector<Vector3> chain{{0, 0, 0}};
    for (int i = 1; i < size; ++i) chain.push_back(chain.back() + Vector3{step(rng), step(rng) * 0.2f, step(rng)});
    SegmentChainIndex index(chain);
    for (int q = 0; q < 200; ++q) {
      const Vector3 p{spot(rng), spot(rng) * 0.1f, spot(rng)};
      ASSERT_EQ(index.FindNearest(p, [&](int i) { return SqrDistance(chain, i, p); }), Scan(chain, p)) << size;
    }
  }
}

TEST(SegmentChainIndex, TiesGoToTheFirstSegment) {
  // A chain that runs out and back over itself: every point has two (or more) equal nearest
  // segments, far apart in the index.
  std::vector<Vector3> chain;
  for (int i = 0; i <= 40; ++i) chain.push_back({static_cast<float>(i), 0, 0});
  for (int i = 39; i >= 0; --i) chain.push_back({static_cast<float>(i), 0, 0});
  for (int i = 1; i <= 40; ++i) chain.push_back({static_cast<float>(i), 0, 0});
  // At x = 20.25 segments 20, 59 and 100 all give 1, and 20 must win. 55 and -3 lie past the ends,
  // where the tie is on a shared corner point.
  for (float x : {0.0f, 0.5f, 7.0f, 20.25f, 39.5f, 40.0f, 55.0f, -3.0f}) ExpectAgrees(chain, {x, 1, 0});
  // Every point on one spot, and the query on it.
  ExpectAgrees(std::vector<Vector3>(30, {1, 2, 3}), {1, 2, 3});
  ExpectAgrees(std::vector<Vector3>(30, {1, 2, 3}), {5, 2, 3});
}

TEST(SegmentChainIndex, EmptyChainsAndPointsThatAreNotNumbers) {
  SegmentChainIndex none(std::vector<Vector3>{{1, 1, 1}});
  EXPECT_EQ(none.FindNearest({0, 0, 0}, [](int) { return 0.0f; }), -1);
  std::vector<Vector3> chain;
  for (int i = 0; i < 50; ++i) chain.push_back({static_cast<float>(i), static_cast<float>(i % 3), 0});
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // No value is finite here, so none beats the first and Scan stays at segment 0.
  for (Vector3 p : {Vector3{nan, 0, 0}, Vector3{inf, 0, 0}, Vector3{0, -inf, 1}}) ExpectAgrees(chain, p);
  // Broken points in the chain itself.
  for (std::size_t broken : {std::size_t{0}, std::size_t{10}}) {
    std::vector<Vector3> damaged = chain;
    // Point 0 spoils segment 0, whose NaN Scan then keeps; point 10 spoils segments 9 and 10,
    // which can never replace an earlier best.
    damaged[broken] = {nan, 0, 0};
    damaged[30] = {0, inf, 0};
    for (Vector3 p : {Vector3{10, 1, 0}, Vector3{30, 0, 0}, Vector3{45, 2, 0}}) ExpectAgrees(damaged, p);
  }
}

}  // namespace
}  // namespace Engine
