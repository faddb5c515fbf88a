#pragma once
// A scene, named either by the constant typed in place or by a shared SceneVariable; a field
// type stored inside the component or asset that declares it. When UseConstant is false and
// no variable is assigned, a read warns and uses the constant name. Main thread only.
#include <functional>
#include <string>

#include "core/variables/SceneVariable.h"
#include "platform/object/Object.h"

namespace com::brenhal::core {

class SceneReference {
 public:
  std::string sceneName;
  bool UseConstant = true;
  Engine::Ref<SceneVariable> Variable;

  SceneReference() = default;
  // Uses the name as its constant (UseConstant stays true).
  SceneReference(std::string name);
  SceneReference(const char* name) : SceneReference(std::string(name)) {}

  std::string SceneName() const;
  operator std::string() const { return SceneName(); }

  // Starts a transition through the scene transition controller: with a constant, to
  // sceneName in single mode at the given loading-bar speed; with a variable, through the
  // variable, which uses its own speed and load mode (the speed given here is not used).
  // With UseConstant false and no variable, warns and loads the constant name as a constant
  // would.
  void LoadScene(std::function<void(float)> OnUpdatingProgression, std::function<void()> OnSceneLoaded,
                 float animationSpeedForLoadingBar, float initalDelayToInvokeOnSceneLoaded) const;

  template <class D>
  static void Describe(D& d) {
    d.Field("sceneName", &SceneReference::sceneName);
    d.Field("UseConstant", &SceneReference::UseConstant);
    d.Field("Variable", &SceneReference::Variable);
  }
};

}  // namespace com::brenhal::core
