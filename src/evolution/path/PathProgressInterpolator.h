#pragma once
// Reports every frame how far its follower has come along a Bézier path (the distance of the
// path's point closest to it, as a fraction of the length), and that fraction remapped from
// the stretch [_remapInMin, _remapInMax] to [_remapOutMin, _remapOutMax], with a notification
// when the follower enters the stretch and one when it leaves.
#include "platform/event/Event.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/path/BezierPath.h"

namespace Module::Path {

class PathProgressInterpolator : public Engine::Behaviour {
 public:
  Engine::Event<float> OnPassingInterpolatedValueByPositionOnPath;
  Engine::Event<float> OnPassingRemapEnteredValue;
  Engine::Event<float> OnPassingRemapValue;
  Engine::Event<float> OnPassingRemapExitValue;

  void AssignPathFollowingObject(Engine::Transform* follower) { _pathFollowingObject = follower; }

  template <class D>
  static void Describe(D& d) {
    d.Field("_pathFollowingObject", &PathProgressInterpolator::_pathFollowingObject);
    d.Field("_pathReference", &PathProgressInterpolator::_pathReference);
    d.Field("_remapInMin", &PathProgressInterpolator::_remapInMin);
    d.Field("_remapInMax", &PathProgressInterpolator::_remapInMax);
    d.Field("_remapOutMin", &PathProgressInterpolator::_remapOutMin);
    d.Field("_remapOutMax", &PathProgressInterpolator::_remapOutMax);
  }

  Engine::Ref<Engine::Transform> _pathFollowingObject;
  Engine::Ref<Engine::BezierPath> _pathReference;
  float _remapInMin = 0;
  float _remapInMax = 1;
  float _remapOutMin = 0;
  float _remapOutMax = 1;

 protected:
  void Start() override;
  void Update() override;

 private:
  float _pathLength = 0;
  float _remapDifference = 0;
  bool _hasEnteredTheRemapValue = false;
};

}  // namespace Module::Path
