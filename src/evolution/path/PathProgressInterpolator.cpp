#include "evolution/path/PathProgressInterpolator.h"

#include "platform/math/Mathf.h"
#include "platform/object/Transform.h"
#include "platform/path/BezierPath.h"

namespace Module::Path {

using Engine::Mathf;

void PathProgressInterpolator::Start() {
  _hasEnteredTheRemapValue = false;
  _pathLength = _pathReference ? _pathReference->length() : 0;
  _remapDifference = _remapInMax - _remapInMin;
}

void PathProgressInterpolator::Update() {
  Engine::Transform* follower = _pathFollowingObject.get();
  Engine::BezierPath* path = _pathReference.get();
  if (!follower || !path) return;
  // A path without length (or first assigned after the first frame) leaves the follower at its start.
  const float f = _pathLength > 0 ? path->GetClosestDistanceAlongPath(follower->position()) / _pathLength : 0;
  // An empty stretch is a step: all of the output from its start on.
  const float along = _remapDifference != 0 ? (f - _remapInMin) / _remapDifference : (f >= _remapInMin ? 1.0f : 0.0f);
  const float m = _remapOutMin + (_remapOutMax - _remapOutMin) * Mathf::Clamp01(along);
  if (_remapInMin <= f && f <= _remapInMax) {
    if (!_hasEnteredTheRemapValue) {
      _hasEnteredTheRemapValue = true;
      OnPassingRemapEnteredValue.Invoke(m);
    }
  } else if (_hasEnteredTheRemapValue) {
    _hasEnteredTheRemapValue = false;
    OnPassingRemapExitValue.Invoke(Mathf::Clamp01(m));
  }
  OnPassingRemapValue.Invoke(Mathf::Clamp01(m));
  OnPassingInterpolatedValueByPositionOnPath.Invoke(f);
}

}  // namespace Module::Path
