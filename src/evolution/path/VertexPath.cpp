/*
 * Turns a chain of cubic Bézier segments into vertices spaced evenly along it and answers queries
 * on them. The constructor samples the curves, then sets times, normals and the nearest-point
 * index, in that order. Distance queries become a time from 0 to 1, which a search resolves to two
 * neighbouring vertices and a blend between them. Closest-point queries go the other way, from a
 * position to a pair of vertices and then to a distance.
 */
#include "evolution/path/VertexPath.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "evolution/path/BeizerCurveUtility.h"
#include "evolution/path/PathMathUtility.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/object/Transform.h"

namespace Module::Path {

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector3;

namespace {
// A segment sampled more finely than this is a broken input (a coordinate near the float
// range), not a path: its sampling is capped so construction ends.
constexpr float kMaxDivisions = 1 << 20;
}  // namespace

VertexPath::VertexPath(const std::vector<Engine::Transform*>& anchorPoints, const std::vector<Vector3>& points) {
  const std::size_t k = anchorPoints.size();
  // Neighbouring segments share an anchor, so anchor i is at points[3 * i] with the two handles
  // after it: 3 anchors need 7 points.
  if (k == 0 || points.size() < 3 * (k - 1) + 1) {
    Engine::Log::Error("VertexPath: " + std::to_string(k) + " anchors need at least " +
                       std::to_string(k == 0 ? 1 : 3 * (k - 1) + 1) + " points, got " +
                       std::to_string(points.size()) + "; the path is left empty");
    return;
  }
  Vertex first({0, 1}, points[0], 0);
  first.SetNormal(anchorPoints[0] ? anchorPoints[0]->up() : Vector3::up());
  _vertices.push_back(first);

  Vector3 previous = points[0];
  // Kept outside the segment loop, so spacing carries on across anchors instead of restarting at
  // each one.
  float sinceLastVertex = 0;
  for (std::size_t i = 0; i + 1 < k; ++i) {
    const Vector3 a = points[3 * i], b = points[3 * i + 1], c = points[3 * i + 2], d = points[3 * i + 3];
    const float divisions =
        std::ceil(BeizerCurveUtility::EstimatedCurveLength(a, b, c, d) * _resolution * 10);
    if (!(divisions >= 1)) continue;  // no length (or not a number): nothing to sample
    const float step = 1 / std::min(divisions, kMaxDivisions);
    for (int j = 1;;) {
      // The cap of 2^20 divisions stays below 2^24, so j converts to float exactly and t keeps
      // advancing.
      const float t = static_cast<float>(j) * step;
      if (!(t <= 1)) break;
      Vector3 q = BeizerCurveUtility::CubicCurve(a, b, c, d, t);
      sinceLastVertex += (q - previous).magnitude();
      bool again = false;
      if (sinceLastVertex > _spacing) {
        const float overshoot = sinceLastVertex - _spacing;
        // Pulls the sample back to exactly one spacing, then repeats the same t from there. With a
        // spacing of 1, a straight step of 2.5 yields vertices at 1 and 2 and carries 0.5 forward.
        // This needs a spacing above zero, as otherwise the repeat would make no progress.
        q += (previous - q).normalized() * overshoot;
        again = true;
      }
      if (sinceLastVertex >= _spacing) {
        // The reference is read only while the arguments are built; emplace_back may reallocate,
        // so last must not be used after it.
        const Vertex& last = _vertices.back();
        _vertices.emplace_back(std::pair<int, int>{static_cast<int>(i), static_cast<int>(i + 1)}, q,
                               last.CumulativeLength() + (q - last.Position()).magnitude());
        sinceLastVertex = 0;
      }
      previous = q;
      if (!again) ++j;
    }
  }

  // Length is the sum of the chords between vertices and ends at the last vertex; a remainder
  // shorter than the spacing adds none.
  _length = _vertices.back().CumulativeLength();
  // Times have to be set before the normals, because GetRotationAtDistance finds its points by
  // searching them and dividing by _length.
  for (Vertex& v : _vertices) v.SetTime(_length > 0 ? v.CumulativeLength() / _length : 0);
  // Each normal follows the path's rotation at the vertex's own distance.
  for (Vertex& v : _vertices) v.SetNormal(GetRotationAtDistance(v.CumulativeLength()) * Vector3::up());

  std::vector<Vector3> positions;
  positions.reserve(_vertices.size());
  for (const Vertex& v : _vertices) positions.push_back(v.Position());
  // Positions are passed in vertex order, so an index from FindNearest also names the pair
  // starting at that vertex.
  index_.Build(positions);
}

// Finds the vertices around t by bisection, starting from a guess that assumes even spacing. With
// 5 evenly spaced vertices and t = 0.6, the guess is 2, the search ends on 2 and 3, and the blend
// is 0.1 / 0.25 = 0.4. A t outside 0 to 1 ends on the first or last vertex.
VertexPath::TimeOnPathData VertexPath::CalculatePercentOnPathData(float t) const {
  TimeOnPathData data;
  const int n = NumberOfVertexPoints();
  if (n == 0) return data;
  int lower = 0, upper = n - 1;
  // Ties go to the even index (round half to even).
  const float start = std::nearbyint(t * static_cast<float>(n - 1));
  // Clamped as a float first, since converting an out-of-range or non-finite value to int is
  // undefined.
  int i = std::isfinite(start) ? static_cast<int>(std::clamp(start, 0.0f, static_cast<float>(n - 1))) : 0;
  while (true) {
    if (t <= _vertices[static_cast<std::size_t>(i)].Time())
      upper = i;
    else
      lower = i;
    i = (lower + upper) / 2;
    if (upper - lower <= 1) break;
  }
  const float tl = _vertices[static_cast<std::size_t>(lower)].Time();
  const float tu = _vertices[static_cast<std::size_t>(upper)].Time();
  data.previousIndex = lower;
  data.nextIndex = upper;
  // Equal times occur when both indices meet or the path has no length; the test avoids dividing
  // by zero.
  data.percentBetweenIndices = tl == tu ? 0 : Mathf::Clamp01((t - tl) / (tu - tl));
  return data;
}

Vector3 VertexPath::GetPointAtTime(float t) const {
  if (_vertices.empty()) return Vector3::zero();
  const TimeOnPathData data = CalculatePercentOnPathData(t);
  return PathMathUtility::Lerp(_vertices[static_cast<std::size_t>(data.previousIndex)].Position(),
                               _vertices[static_cast<std::size_t>(data.nextIndex)].Position(),
                               data.percentBetweenIndices);
}

Vector3 VertexPath::GetPointAtDistance(float dst) const {
  if (_vertices.empty()) return Vector3::zero();
  if (!(_length > 0)) return _vertices.front().Position();
  return GetPointAtTime(Mathf::Clamp(dst, 0.0f, _length) / _length);
}

Quaternion VertexPath::GetRotationAtDistance(float dst) const {
  // Stops 0.2 before the end so that the point 0.02 ahead is still a different one and gives a
  // direction. On a length of 10, distances from 9.8 on share the direction from 9.8 to 9.82.
  const float d = Mathf::Clamp(dst, 0.0f, _length - 0.2f);
  const Vector3 from = GetPointAtDistance(d);
  const Vector3 to = GetPointAtDistance(std::min(d + 0.02f, _length));
  return Quaternion::LookRotation(to - from);
}

// Pair i joins vertices i and i + 1, so i must stay below the last vertex's index.
float VertexPath::SqrDistanceToPair(int i, Vector3 worldPoint) const {
  const Vector3 a = _vertices[static_cast<std::size_t>(i)].Position();
  const Vector3 b = _vertices[static_cast<std::size_t>(i) + 1].Position();
  return (worldPoint - PathMathUtility::ClosestPointOnLineSegment(worldPoint, a, b)).sqrMagnitude();
}

float VertexPath::DistanceOnPair(int i, Vector3 worldPoint) const {
  const Vertex& va = _vertices[static_cast<std::size_t>(i)];
  const Vertex& vb = _vertices[static_cast<std::size_t>(i) + 1];
  const Vector3 closest = PathMathUtility::ClosestPointOnLineSegment(worldPoint, va.Position(), vb.Position());
  const float span = (vb.Position() - va.Position()).magnitude();
  // Two vertices on one spot make no fraction: the pair's start.
  const float fraction = span > 0 ? Mathf::Clamp01((closest - va.Position()).magnitude() / span) : 0;
  // Converts the fraction of the chord to path distance: 0.3 of a pair running from 4 to 5 gives
  // 4.3.
  return va.CumulativeLength() + fraction * (vb.CumulativeLength() - va.CumulativeLength());
}

float VertexPath::GetClosestDistanceAlongPath(Vector3 worldPoint) const {
  // The index proposes pairs and the callback measures the exact distance to each; a negative
  // result means no pair, reported as distance 0.
  const int best = index_.FindNearest(worldPoint, [&](int i) { return SqrDistanceToPair(i, worldPoint); });
  return best < 0 ? 0 : DistanceOnPair(best, worldPoint);
}

float VertexPath::GetClosestDistanceAlongPathByScan(Vector3 worldPoint) const {
  int best = -1;
  float bestValue = 0;
  for (int i = 0; i + 1 < NumberOfVertexPoints(); ++i) {
    const float v = SqrDistanceToPair(i, worldPoint);
    // The strict comparison keeps the earliest pair on a tie, for instance at a vertex shared by
    // two pairs.
    if (best < 0 || v < bestValue) {
      best = i;
      bestValue = v;
    }
  }
  return best < 0 ? 0 : DistanceOnPair(best, worldPoint);
}

}  // namespace Module::Path
