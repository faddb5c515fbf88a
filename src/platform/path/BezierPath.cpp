/*
 * Turns a chain of cubic control points into a world-space polyline and answers distance queries
 * on it. Each query first calls Refresh, which rebuilds the samples, their running distances and
 * the nearest-chord index together when the points or the matrix changed. Wrap and Locate then map
 * a distance to a chord and a fraction, and the closest-point query goes the other way. Wrap,
 * Locate and the index rely on a Refresh made just before, which leaves at least one sample.
 */
#include "platform/path/BezierPath.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/object/Transform.h"

namespace Engine {
namespace {

Vector3 Cubic(const Vector3* c, float t) {
  const float u = 1 - t;
  return c[0] * (u * u * u) + c[1] * (3 * u * u * t) + c[2] * (3 * u * t * t) + c[3] * (t * t * t);
}

Vector3 CubicDerivative(const Vector3* c, float t) {
  const float u = 1 - t;
  return (c[1] - c[0]) * (3 * u * u) + (c[2] - c[1]) * (6 * u * t) + (c[3] - c[2]) * (3 * t * t);
}

// Samples per segment: about eight per unit of its control polygon, so the chords stay
// within a few thousandths of the curve at the sizes of a level.
int Divisions(const Vector3* c) {
  const float polygon = (c[1] - c[0]).magnitude() + (c[2] - c[1]).magnitude() + (c[3] - c[2]).magnitude();
  // An infinite or NaN length must not reach the cast to int, which would be undefined. Otherwise
  // a polygon of 2.5 units gets 20 samples, and one of up to a unit gets 8.
  if (!std::isfinite(polygon)) return 8;
  return static_cast<int>(std::clamp(std::ceil(polygon * 8.0f), 8.0f, 4096.0f));
}

}  // namespace

void BezierPath::SetPoints(std::vector<Vector3> points) {
  _points = std::move(points);
  stale_ = true;
}

// Neighbouring segments share an anchor: 7 points make 2 segments, 6 points only 1. The empty case
// is split off because size() - 1 would wrap around.
int BezierPath::segmentCount() const { return _points.empty() ? 0 : static_cast<int>((_points.size() - 1) / 3); }

void BezierPath::Refresh() const {
  const Matrix4x4& m = transform()->localToWorldMatrix();
  // Buffer and count alone can miss a new list that lands at the same address with the same size,
  // which is why SetPoints also sets stale_.
  if (!stale_ && _points.data() == sampledBuffer_ && _points.size() == sampledCount_ && m == cachedMatrix_) return;
  stale_ = false;
  sampledBuffer_ = _points.data();
  sampledCount_ = _points.size();
  cachedMatrix_ = m;
  samples_.clear();
  samplePositions_.clear();
  const int segments = segmentCount();
  if (segments == 0) {
    // This single sample keeps samples_.back() valid in length and Wrap; queries that need a chord
    // test for fewer than two samples.
    const Vector3 only = _points.empty() ? transform()->position() : m.MultiplyPoint3x4(_points.front());
    samples_.push_back({only, 0, 0, 0});
  }
  for (int s = 0; s < segments; ++s) {
    // Bézier curves keep their shape under affine maps, so the world curve has the world
    // control points.
    Vector3 c[4];
    for (int k = 0; k < 4; ++k) c[k] = m.MultiplyPoint3x4(_points[static_cast<std::size_t>(3 * s + k)]);
    // Only the first segment adds its start, as later ones begin at the sample that ended the one
    // before. Two segments of 8 divisions give 17 samples.
    if (s == 0) samples_.push_back({c[0], 0, 0, 0});
    const int n = Divisions(c);
    for (int i = 1; i <= n; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(n);
      const Vector3 q = Cubic(c, t);
      const float d = samples_.back().distance + (q - samples_.back().position).magnitude();
      samples_.push_back({q, d, s, t});
    }
  }
  // Both lists share their indices, so segment i of the index is the chord from sample i to i + 1.
  samplePositions_.reserve(samples_.size());
  for (const Sample& sample : samples_) samplePositions_.push_back(sample.position);
  index_.Build(samplePositions_);
}

float BezierPath::length() const {
  Refresh();
  return samples_.back().distance;
}

float BezierPath::Wrap(float distance) const {
  const float total = samples_.back().distance;
  // Written as a negation so that a NaN total is caught as well as a zero one.
  if (!(total > 0) || !std::isfinite(distance)) return 0;
  return Mathf::Repeat(distance, total);
}

std::size_t BezierPath::Locate(float distance, float& fraction) const {
  fraction = 0;
  if (samples_.size() < 2) return 0;
  // Starting at the second sample guarantees a chord start before the result. With distances 0, 1
  // and 3, a distance of 2 finds sample 2, so it returns 1 with fraction 0.5. A distance of 3 runs
  // off the end and is pulled back to the last chord with fraction 1.
  auto after = std::upper_bound(samples_.begin() + 1, samples_.end(), distance,
                                [](float d, const Sample& s) { return d < s.distance; });
  if (after == samples_.end()) --after;
  const std::size_t i = static_cast<std::size_t>(after - samples_.begin()) - 1;
  const float span = samples_[i + 1].distance - samples_[i].distance;
  fraction = span > 0 ? Mathf::Clamp01((distance - samples_[i].distance) / span) : 0;
  return i;
}

Vector3 BezierPath::GetPointAtDistance(float distance) const {
  Refresh();
  float f = 0;
  const std::size_t i = Locate(Wrap(distance), f);
  if (samples_.size() < 2) return samples_.front().position;
  return Vector3::LerpUnclamped(samples_[i].position, samples_[i + 1].position, f);
}

Vector3 BezierPath::GetDirectionAtDistance(float distance) const {
  Refresh();
  if (samples_.size() < 2) return transform()->forward();
  float f = 0;
  const std::size_t i = Locate(Wrap(distance), f);
  const Sample& b = samples_[i + 1];
  // The parameter of the start of this chord: within the same segment, or the segment's start.
  const float t0 = samples_[i].segment == b.segment ? samples_[i].t : 0;
  const float t = Mathf::LerpUnclamped(t0, b.t, f);
  Vector3 c[4];
  // Uses the matrix the samples were made from, so the tangent comes out in world space with scale
  // included.
  for (int k = 0; k < 4; ++k) c[k] = cachedMatrix_.MultiplyPoint3x4(_points[static_cast<std::size_t>(3 * b.segment + k)]);
  Vector3 direction = CubicDerivative(c, t).normalized();
  // A handle on its anchor leaves no derivative there: take the chord instead.
  if (direction == Vector3::zero()) direction = (b.position - samples_[i].position).normalized();
  return direction == Vector3::zero() ? transform()->forward() : direction;
}

Quaternion BezierPath::GetRotationAtDistance(float distance) const {
  return Quaternion::LookRotation(GetDirectionAtDistance(distance), transform()->up());
}

float BezierPath::GetClosestDistanceAlongPath(Vector3 worldPoint) const {
  Refresh();
  if (samples_.size() < 2) return 0;
  // Projects the point onto the chord and clamps to its ends; a chord of no length answers 0
  // instead of dividing by zero.
  auto closestFraction = [&](int i) {
    const Vector3 a = samplePositions_[static_cast<std::size_t>(i)];
    const Vector3 ab = samplePositions_[static_cast<std::size_t>(i) + 1] - a;
    const float len2 = ab.sqrMagnitude();
    return len2 > 0 ? Mathf::Clamp01(Vector3::Dot(worldPoint - a, ab) / len2) : 0.0f;
  };
  // On a tie the index returns the lowest chord, hence the smaller distance along the path.
  const int best = index_.FindNearest(worldPoint, [&](int i) {
    const Vector3 a = samplePositions_[static_cast<std::size_t>(i)];
    const Vector3 ab = samplePositions_[static_cast<std::size_t>(i) + 1] - a;
    return (worldPoint - (a + ab * closestFraction(i))).sqrMagnitude();
  });
  if (best < 0) return 0;
  const Sample& a = samples_[static_cast<std::size_t>(best)];
  const Sample& b = samples_[static_cast<std::size_t>(best) + 1];
  // The fraction becomes a distance: 0.25 of a chord from 4 to 6 gives 4.5.
  return a.distance + (b.distance - a.distance) * closestFraction(best);
}

}  // namespace Engine
