#include "platform/path/SegmentChainIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

void SegmentChainIndex::Build(const std::vector<Vector3>& points) {
  nodes_.clear();
  segmentCount_ = points.size() < 2 ? 0 : static_cast<int>(points.size() - 1);
  extent_ = 0;
  for (const Vector3& q : points)
    extent_ = std::max({extent_, std::fabs(q.x), std::fabs(q.y), std::fabs(q.z)});
  if (segmentCount_ == 0) return;
  nodes_.emplace_back();
  BuildNode(points, 0, 0, segmentCount_);
}

// Segments in index order lie close to their neighbours along a path, so halving the index
// range gives boxes that hug the path without sorting anything.
void SegmentChainIndex::BuildNode(const std::vector<Vector3>& points, std::size_t index, std::int32_t first,
                                  std::int32_t last) {
  Node node;
  node.first = first;
  node.last = last;
  node.min = node.max = points[static_cast<std::size_t>(first)];
  for (std::int32_t i = first + 1; i <= last; ++i) {
    const Vector3 q = points[static_cast<std::size_t>(i)];
    node.min = {std::min(node.min.x, q.x), std::min(node.min.y, q.y), std::min(node.min.z, q.z)};
    node.max = {std::max(node.max.x, q.x), std::max(node.max.y, q.y), std::max(node.max.z, q.z)};
  }
  if (last - first > kLeafSize) {
    node.left = static_cast<std::int32_t>(nodes_.size());
    nodes_.emplace_back();
    nodes_.emplace_back();
    nodes_[index] = node;
    const std::int32_t mid = first + (last - first) / 2;
    BuildNode(points, static_cast<std::size_t>(node.left), first, mid);
    BuildNode(points, static_cast<std::size_t>(node.left) + 1, mid, last);
    return;
  }
  nodes_[index] = node;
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
  // `scale`; each loses at most half an ulp of it. 64 ulps per axis is generous.
  return 64.0 * std::sqrt(3.0) * static_cast<double>(std::numeric_limits<float>::epsilon()) * scale;
}

bool SegmentChainIndex::Beyond(double bound, float bestValue, double error) {
  const double reach = std::sqrt(bound) - error;
  if (reach <= 0) return false;
  // The squared sum itself rounds too (three products, two sums).
  return reach * reach * (1.0 - 8.0 * std::numeric_limits<float>::epsilon()) > static_cast<double>(bestValue);
}

}  // namespace Engine
