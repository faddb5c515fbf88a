/*
 * Fills part of a path with randomly picked, randomly displaced templates. PlaceObject clears the
 * old children, works out the stretch and the number of slots, then instantiates one object per
 * slot and records its distance in the tracker. TryGetTravelDistance later answers from that
 * tracker, which is emptied together with the children.
 */
#include "evolution/path/ObjectPlacementOnPath.h"

#include <cmath>
#include <string>

#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/path/BezierPath.h"
#include "platform/random/Random.h"

namespace Module::Path {

using Engine::Vector3;

namespace {
// More slots than a level could show: a spacing this fine is broken content.
constexpr int kMaxSlots = 100000;
}  // namespace

// A null argument matches nothing, even if an entry's own reference reads null. On failure,
// distance is left untouched.
bool ObjectPlacementOnPath::TryGetTravelDistance(const Engine::GameObject* placed, float& distance) const {
  for (const PlacedObject& entry : _travelDistanceTracker)
    if (placed && entry.placed.get() == placed) {
      distance = entry.distance;
      return true;
    }
  return false;
}

void ObjectPlacementOnPath::ClearSpawnedObject() {
  // The pointers are copied first because destroying a child can change the list being walked. All
  // children go, including those not placed by this component.
  std::vector<Engine::GameObject*> children;
  for (const auto& child : gameObject()->children()) children.push_back(child.get());
  for (Engine::GameObject* child : children) Engine::GameObject::DestroyImmediate(child);
  _travelDistanceTracker.clear();
}

void ObjectPlacementOnPath::PlaceObject() {
  Engine::BezierPath* path = _pathReference.get();
  if (!path) {
    Engine::Log::Error("No path is assigned");
    return;
  }
  ClearSpawnedObject();
  const float length = path->length();
  const float end = length - length * _destinationOffset;
  // The initial offset is a fraction of end, not of the whole length: with length 100 and both
  // offsets 0.5, end is 50 and start is 25.
  const float start = end * std::fmax(0.0f, std::fmin(1.0f, _initialOffset));
  // Written this way round so that NaN also stops here. The old objects are already gone by now.
  if (!(end > start)) return;
  if (!(_distanceDelta > 0) || !std::isfinite(_distanceDelta)) {
    Engine::Log::Error("ObjectPlacementOnPath on '" + gameObject()->name() + "': _distanceDelta " +
                       std::to_string(_distanceDelta) + " is not a spacing; nothing is placed");
    return;
  }
  // Counts the slots strictly before end, at least one: from 25 to 50 with a spacing of 10 there
  // are three, at 25, 35 and 45.
  int slots = 1;
  while (start + static_cast<float>(slots) * _distanceDelta < end && slots < kMaxSlots) ++slots;

  for (int j = 0; j < slots; ++j) {
    const float c = start + static_cast<float>(j) * _distanceDelta;
    const Vector3 point = path->GetPointAtDistance(c);
    const Engine::Quaternion rotation = path->GetRotationAtDistance(c);
    // Maps a random value in 0 to 1 onto -1 to 1 along the path's own sideways axis: 0.75 with an
    // offset of 2 moves the object 1 to the right.
    const Vector3 h = rotation * (Vector3::LerpUnclamped({-1, 0, 0}, {1, 0, 0}, Engine::Random::value()) * _horizontalOffset);
    const Vector3 v = rotation * (Vector3::LerpUnclamped({0, -1, 0}, {0, 1, 0}, Engine::Random::value()) * _verticalOffset);
    if (_placingObject.empty()) continue;
    // The index must stay below the size, so this relies on the integer Range excluding its upper
    // bound.
    const auto pick = static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(_placingObject.size())));
    const Engine::Template* original = _placingObject[pick].get();
    if (!original) continue;
    Engine::GameObject* placed = Engine::Instantiate(original, point + h + v + _positionOffset, rotation, transform());
    // Stores the slot's distance, without the random displacement or _positionOffset.
    if (placed) _travelDistanceTracker.push_back({placed, c});
  }
  if (_placingObject.empty())
    Engine::Log::Warning("ObjectPlacementOnPath on '" + gameObject()->name() + "' has no object to place");
}

}  // namespace Module::Path
