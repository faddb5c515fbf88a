#pragma once
// A bounding-box tree over a chain of points (segment i joins point i and point i + 1), split
// in space (each node halves its segments along its box's longest side), for
// nearest-segment queries that must agree exactly with a linear scan. The caller passes its
// own evaluation of a segment's squared distance, so the winner is the one a scan with that
// same evaluation picks: the smallest value, the lowest index on ties. A subtree is skipped
// only when its box is so far that even with the float rounding of the evaluation no segment
// in it can reach the best value found so far, so skipping never changes the answer. A point
// or a chain with a non-finite coordinate is answered by the plain scan. Built once, read-only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"

namespace Engine {

class SegmentChainIndex {
 public:
  SegmentChainIndex() = default;
  explicit SegmentChainIndex(const std::vector<Vector3>& points) { Build(points); }

  void Build(const std::vector<Vector3>& points);
  int segmentCount() const { return segmentCount_; }

  // The first segment with the smallest segmentSqrDistance(i), or -1 when there is none.
  // segmentSqrDistance(i) must be the float squared distance from p to a point of segment i.
  template <class F>
  int FindNearest(Vector3 p, F&& segmentSqrDistance) const {
    if (segmentCount_ <= 0) return -1;
    int best = -1;
    float bestValue = 0;
    auto consider = [&](std::int32_t i) {
      const float v = segmentSqrDistance(static_cast<int>(i));
      if (best < 0 || v < bestValue || (v == bestValue && i < best)) {
        best = static_cast<int>(i);
        bestValue = v;
      }
    };
    const double error = RoundingError(p);
    if (!(error < kUnbounded)) {
      for (std::int32_t i = 0; i < segmentCount_; ++i) consider(i);
      return best;
    }
    // Depth first, nearer child first; a stack of (node, lower bound).
    struct Pending {
      std::int32_t node;
      double bound;
    };
    Pending stack[64];
    int top = 0;
    stack[top++] = {0, LowerBound(nodes_[0], p)};
    while (top > 0) {
      const Pending pending = stack[--top];
      if (best >= 0 && Beyond(pending.bound, bestValue, error)) continue;
      const Node& node = nodes_[static_cast<std::size_t>(pending.node)];
      if (node.left < 0) {
        for (std::int32_t k = node.first; k < node.last; ++k) consider(order_[static_cast<std::size_t>(k)]);
        continue;
      }
      const Node& a = nodes_[static_cast<std::size_t>(node.left)];
      const Node& b = nodes_[static_cast<std::size_t>(node.left + 1)];
      const double ba = LowerBound(a, p), bb = LowerBound(b, p);
      // The nearer child is popped first; a child already out of reach is not pushed at all.
      const bool keepA = best < 0 || !Beyond(ba, bestValue, error);
      const bool keepB = best < 0 || !Beyond(bb, bestValue, error);
      if (ba <= bb) {
        if (keepB) stack[top++] = {node.left + 1, bb};
        if (keepA) stack[top++] = {node.left, ba};
      } else {
        if (keepA) stack[top++] = {node.left, ba};
        if (keepB) stack[top++] = {node.left + 1, bb};
      }
    }
    return best;
  }

 private:
  struct Node {
    Vector3 min, max;
    std::int32_t first = 0, last = 0;  // segments order_[first, last)
    std::int32_t left = -1;            // children left and left + 1; -1 for a leaf
  };
  static constexpr int kLeafSize = 8;

  void BuildNode(const std::vector<Vector3>& points, const std::vector<Vector3>& centres, std::size_t index,
                 std::int32_t first, std::int32_t last);
  static constexpr double kUnbounded = 1e30;
  // Squared distance from p to the box, a lower bound for every segment inside it.
  static double LowerBound(const Node& node, Vector3 p);
  // How far a float evaluation of a distance to a segment of this chain may fall short of the
  // true distance; kUnbounded or more (or NaN) when p is not finite.
  double RoundingError(Vector3 p) const;
  // Whether every segment at true squared distance >= bound evaluates above bestValue.
  static bool Beyond(double bound, float bestValue, double error);

  std::vector<Node> nodes_;
  std::vector<std::int32_t> order_;  // segment indices, grouped by node
  int segmentCount_ = 0;
  float extent_ = 0;  // largest coordinate magnitude of the chain; infinite when one is not finite
};

}  // namespace Engine
