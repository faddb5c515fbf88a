#pragma once
// An authored path of cubic Bézier segments on a scene object. `_points` is the control chain
// in the object's local space: anchor, handle, handle, anchor, handle, handle, anchor, ...
// (3k + 1 points for k segments; extra points past the last whole segment are ignored). The
// queries are in world space and measure distance along the curve. A distance past either end
// wraps around (the loop rule: beyond the end continues from the start), so a path whose last
// anchor is its first goes round for ever. The curve is sampled into a fine polyline, rebuilt
// whenever the points or the object's placement change. A path with no whole segment has
// length 0 and answers with its first point (or the object's position).
#include <cstddef>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"
#include "platform/object/Component.h"
#include "platform/path/SegmentChainIndex.h"

namespace Engine {

class BezierPath : public Component {
 public:
  const std::vector<Vector3>& points() const { return _points; }
  void SetPoints(std::vector<Vector3> points);
  int segmentCount() const;

  float length() const;
  Vector3 GetPointAtDistance(float distance) const;
  // Unit tangent of the curve at that distance (forward along the path).
  Vector3 GetDirectionAtDistance(float distance) const;
  // Looks along the tangent with the object's up as up.
  Quaternion GetRotationAtDistance(float distance) const;
  // Distance along the path of the point of the curve closest to a world position.
  float GetClosestDistanceAlongPath(Vector3 worldPoint) const;

  template <class D>
  static void Describe(D& d) {
    d.Field("_points", &BezierPath::_points);
  }

 private:
  struct Sample {
    Vector3 position;  // world
    float distance;    // along the path from its start
    int segment;
    float t;           // curve parameter within the segment
  };
  void Refresh() const;
  float Wrap(float distance) const;
  // The sample pair around a (wrapped) distance and the fraction between them.
  std::size_t Locate(float distance, float& fraction) const;

  std::vector<Vector3> _points;

  // What the samples were made from. SetPoints marks them stale; content reads _points by
  // assigning a freshly built list, which shows as a new buffer.
  mutable bool stale_ = true;
  mutable const Vector3* sampledBuffer_ = nullptr;
  mutable std::size_t sampledCount_ = 0;
  mutable Matrix4x4 cachedMatrix_{};
  mutable std::vector<Sample> samples_;
  mutable std::vector<Vector3> samplePositions_;
  mutable SegmentChainIndex index_;
};

}  // namespace Engine
