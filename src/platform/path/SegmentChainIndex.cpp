#include "platform/path/SegmentChainIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

void SegmentChainIndex::Build(const std::vector<Vector3>& points) {
  nodes_.clear();
  order_.clear();
  segmentCount_ = points.size() < 2 ? 0 : static_cast<int>(points.size() - 1);
  extent_ = 0;
  for (const Vector3& q : points) {
    // A chain with a point that is not a number has no trustworthy boxes: NaN is then
    // treated as endless, so every query scans.
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z)) extent_ = std::numeric_limits<float>::infinity();
    extent_ = std::max({extent_, std::fabs(q.x), std::fabs(q.y), std::fabs(q.z)});
  }
  if (segmentCount_ == 0) return;
  std::vector<Vector3> centres;
  centres.reserve(static_cast<std::size_t>(segmentCount_));
  for (int i = 0; i < segmentCount_; ++i) {
    order_.push_back(i);
    centres.push_back((points[static_cast<std::size_t>(i)] + points[static_cast<std::size_t>(i) + 1]) * 0.5f);
  }
  nodes_.emplace_back();
  BuildNode(points, centres, 0, 0, segmentCount_);
}

// A path that folds back on itself puts far-apart indices side by side, so the split is by
// place, not by index: the half of the segments on each side of the median centre.
void SegmentChainIndex::BuildNode(const std::vector<Vector3>& points, const std::vector<Vector3>& centres,
                                  std::size_t index, std::int32_t first, std::int32_t last) {
  Node node;
  node.first = first;
  node.last = last;
  auto at = [&](std::int32_t k) { return static_cast<std::size_t>(order_[static_cast<std::size_t>(k)]); };
  node.min = node.max = points[at(first)];
  for (std::int32_t k = first; k < last; ++k)
    for (const Vector3& q : {points[at(k)], points[at(k) + 1]}) {
      node.min = {std::min(node.min.x, q.x), std::min(node.min.y, q.y), std::min(node.min.z, q.z)};
      node.max = {std::max(node.max.x, q.x), std::max(node.max.y, q.y), std::max(node.max.z, q.z)};
    }
  if (last - first <= kLeafSize) {
    nodes_[index] = node;
    return;
  }
  const Vector3 size = node.max - node.min;
  const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
  // NaN centres (broken points) sort last, so the ordering stays strict and weak.
  auto coordinate = [&](std::int32_t segment) {
    const Vector3& c = centres[static_cast<std::size_t>(segment)];
    const float v = axis == 0 ? c.x : (axis == 1 ? c.y : c.z);
    return std::isnan(v) ? std::numeric_limits<float>::infinity() : v;
  };
  const std::int32_t mid = first + (last - first) / 2;
  std::nth_element(order_.begin() + first, order_.begin() + mid, order_.begin() + last,
                   [&](std::int32_t a, std::int32_t b) { return coordinate(a) < coordinate(b); });
  node.left = static_cast<std::int32_t>(nodes_.size());
  nodes_.emplace_back();
  nodes_.emplace_back();
  nodes_[index] = node;
  BuildNode(points, centres, static_cast<std::size_t>(node.left), first, mid);
  BuildNode(points, centres, static_cast<std::size_t>(node.left) + 1, mid, last);
}

double SegmentChainIndex::LowerBound(const Node& node, Vector3 p) {
  auto gap = [](float v, float lo, float hi) {
    const double d = v < lo ? static_cast<double>(lo) - v : (v > hi ? static_cast<double>(v) - hi : 0.0);
    return d * d;
  };
  return gap(p.x, node.min.x, node.max.x) + gap(p.y, node.min.y, node.max.y) + gap(p.z, node.min.z, node.max.z);
}

double SegmentChainIndex::RoundingError(Vector3 p) const {
  const double scale = std::max({static_cast<double>(std::fabs(p.x)), static_cast<double>(std::fabs(p.y)),
                                 static_cast<double>(std::fabs(p.z))}) +
                       extent_;
  if (!std::isfinite(scale)) return kUnbounded;
  // A closest point is found with a handful of float operations on coordinates of at most
  // `scale`; each loses at most half an ulp of it, about 2 ulps per axis in all. 16 is generous.
  return 16.0 * std::sqrt(3.0) * static_cast<double>(std::numeric_limits<float>::epsilon()) * scale;
}

bool SegmentChainIndex::Beyond(double bound, float bestValue, double error) {
  const double reach = std::sqrt(bound) - error;
  if (reach <= 0) return false;
  // The squared sum itself rounds too (three products, two sums).
  return reach * reach * (1.0 - 8.0 * std::numeric_limits<float>::epsilon()) > static_cast<double>(bestValue);
}

}  // namespace Engine
