#pragma once
// A canvas of the interface, shown and hidden as a whole by (de)activating its root object.
// The component sits outside that root, on an object that stays active, so it stays enabled
// and registered on the level-flow events while its canvas is hidden. Showing raises
// OnCanvasEnabledEvent once the root is active in the hierarchy (at once in the common case,
// otherwise on the first frame an inactive ancestor has been activated); hiding raises
// OnCanvasDisabledEvent at once. Derived canvases answer through OnCanvasEnabled/Disabled.
#include "flow/GameBehaviour.h"
#include "platform/event/Event.h"
#include "platform/object/GameObject.h"
#include "platform/routine/Routine.h"

namespace Project::UI {

class UIElement : public Game::Scripts::GameBehaviour {
 public:
  Engine::Event<> OnCanvasEnabledEvent;
  Engine::Event<> OnCanvasDisabledEvent;

  Engine::GameObject* RootObject() const { return _rootObject.get(); }
  void SetCanvasVisibility(bool value);

  Engine::Ref<Engine::GameObject> _rootObject;

  template <class D>
  static void Describe(D& d) {
    d.Field("_rootObject", &UIElement::_rootObject);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnCanvasEnabled() = 0;
  virtual void OnCanvasDisabled() = 0;

 private:
  Engine::Routine ControllerForCheckingIfObjectIsActive();
  Engine::EventToken enabledToken_ = 0;
  Engine::EventToken disabledToken_ = 0;
  bool subscribed_ = false;
  bool missingRootReported_ = false;
};

}  // namespace Project::UI
