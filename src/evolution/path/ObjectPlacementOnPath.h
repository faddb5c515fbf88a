#pragma once
// Lays objects out along a Bézier path for level building: PlaceObject clears what it placed
// before and fills the stretch from `_initialOffset` to the free end with one object every
// `_distanceDelta`, each a child of this object, randomly displaced sideways and up by at most
// `_horizontalOffset` and `_verticalOffset`, and remembers each one's distance along the path.
#include <vector>

#include "platform/content/Template.h"
#include "platform/math/Vector.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Object.h"
#include "platform/path/BezierPath.h"

namespace Module::Path {

class ObjectPlacementOnPath : public Engine::Behaviour {
 public:
  struct PlacedObject {
    Engine::Ref<Engine::GameObject> placed;
    float distance = 0;
  };

  void PlaceObject();
  void ClearSpawnedObject();

  Engine::BezierPath* PathReference() const { return _pathReference.get(); }
  void SetPathReference(Engine::BezierPath* path) { _pathReference = path; }
  float HorizontalOffset() const { return _horizontalOffset; }
  float VerticalOffset() const { return _verticalOffset; }
  // Every placed object with its slot distance, in placement order.
  const std::vector<PlacedObject>& TravelDistanceTracker() const { return _travelDistanceTracker; }
  // The slot distance of a placed object; false for anything this placement did not place.
  bool TryGetTravelDistance(const Engine::GameObject* placed, float& distance) const;

  template <class D>
  static void Describe(D& d) {
    d.Field("_pathReference", &ObjectPlacementOnPath::_pathReference);
    d.Field("_placingObject", &ObjectPlacementOnPath::_placingObject);
    d.Field("_initialOffset", &ObjectPlacementOnPath::_initialOffset);
    d.Field("_destinationOffset", &ObjectPlacementOnPath::_destinationOffset);
    d.Field("_distanceDelta", &ObjectPlacementOnPath::_distanceDelta);
    d.Field("_horizontalOffset", &ObjectPlacementOnPath::_horizontalOffset);
    d.Field("_verticalOffset", &ObjectPlacementOnPath::_verticalOffset);
    d.Field("_positionOffset", &ObjectPlacementOnPath::_positionOffset);
    d.Method("PlaceObject", &ObjectPlacementOnPath::PlaceObject);
    d.Method("ClearSpawnedObject", &ObjectPlacementOnPath::ClearSpawnedObject);
  }

  Engine::Ref<Engine::BezierPath> _pathReference;
  std::vector<Engine::Ref<Engine::Template>> _placingObject;
  float _initialOffset = 0.1f;
  float _destinationOffset = 0;
  float _distanceDelta = 3;
  float _horizontalOffset = 0;
  float _verticalOffset = 0;
  Engine::Vector3 _positionOffset{};

 private:
  std::vector<PlacedObject> _travelDistanceTracker;
};

}  // namespace Module::Path
