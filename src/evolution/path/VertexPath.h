#pragma once
// A self-contained path: a chain of cubic Bézier segments turned into vertices spaced
// `_spacing` apart along the curve, with position, rotation and closest-distance queries.
// Built once by its constructor, read-only afterwards. The closest-distance query answers
// exactly what a scan over every pair of consecutive vertices answers (ties to the first
// pair) but walks a bounding-box tree over the vertices instead of every pair.
#include <utility>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/path/SegmentChainIndex.h"

namespace Engine {
class Transform;
}

namespace Module::Path {

class VertexPath {
 public:
  class Vertex {
   public:
    Vertex(std::pair<int, int> anchorPoints, Engine::Vector3 position, float cumulativeLength)
        : _anchorPoints(anchorPoints), _position(position), _cumulativeLength(cumulativeLength) {}

    std::pair<int, int> AnchorPoint() const { return _anchorPoints; }
    Engine::Vector3 Position() const { return _position; }
    Engine::Vector3 Tangent() const { return _tangent; }
    void SetTangent(Engine::Vector3 value) { _tangent = value; }
    float CumulativeLength() const { return _cumulativeLength; }
    Engine::Vector3 Normal() const { return _normal; }
    void SetNormal(Engine::Vector3 value) { _normal = value; }
    float Time() const { return _time; }
    void SetTime(float value) { _time = value; }

   private:
    std::pair<int, int> _anchorPoints;
    Engine::Vector3 _position;
    Engine::Vector3 _tangent{};
    float _cumulativeLength = 0;
    Engine::Vector3 _normal{};
    float _time = 0;
  };

  struct TimeOnPathData {
    int previousIndex = 0;
    int nextIndex = 0;
    float percentBetweenIndices = 0;
  };

  // anchorPoints: k anchors (their up direction gives the first normal); points: the control
  // chain anchor, handle, handle, anchor, ... with at least 3(k - 1) + 1 entries. Anything
  // less is reported and leaves the path empty (length 0, every query answers zero).
  VertexPath(const std::vector<Engine::Transform*>& anchorPoints, const std::vector<Engine::Vector3>& points);

  float VertexPathLength() const { return _length; }
  const std::vector<Vertex>& VertexPoints() const { return _vertices; }
  int NumberOfVertexPoints() const { return static_cast<int>(_vertices.size()); }

  TimeOnPathData CalculatePercentOnPathData(float t) const;
  Engine::Vector3 GetPointAtTime(float t) const;
  Engine::Vector3 GetPointAtDistance(float dst) const;
  Engine::Quaternion GetRotationAtDistance(float dst) const;
  float GetClosestDistanceAlongPath(Engine::Vector3 worldPoint) const;
  // The same answer by scanning every pair of consecutive vertices (the reference the tree
  // must agree with; kept for tests and benchmarks).
  float GetClosestDistanceAlongPathByScan(Engine::Vector3 worldPoint) const;

 private:
  float DistanceOnPair(int i, Engine::Vector3 worldPoint) const;
  float SqrDistanceToPair(int i, Engine::Vector3 worldPoint) const;

  float _spacing = 0.5f;
  float _resolution = 1;
  float _length = 0;
  std::vector<Vertex> _vertices;
  Engine::SegmentChainIndex index_;
};

}  // namespace Module::Path
