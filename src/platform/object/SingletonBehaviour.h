#pragma once
// The start-up of a singleton component, written once: the first T to be created becomes
// T::Instance; one created while Instance names a live object logs
// "<T::kSingletonName> : an instance already exists; this one is destroyed" as a warning and
// destroys its object (at the end of the frame, as every destroy). A run-long singleton
// also moves its object to the persistent scene, so it survives scene loads; a scene
// singleton goes with its scene. Instance is forgotten when the instance is destroyed, which
// includes the end of a run, so no run sees the previous run's instance.
//
//   class Foo : public Engine::SingletonBehaviour<Foo> {
//    public:
//     static constexpr const char* kSingletonName = "Foo";
//    protected:
//     void Awake() override {
//       if (!ClaimInstance()) return;  // a duplicate: nothing more to set up
//       ...
//     }
//   };
//
// Base is the behaviour class T would derive from otherwise. Overrides of Awake call
// ClaimInstance first; overrides of OnDestroy call the base's last. Main thread only.
#include <string>
#include <utility>

#include "platform/log/Log.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

namespace Engine {

enum class SingletonLifetime { Run, Scene };

template <class T, class Base = Behaviour, SingletonLifetime Lifetime = SingletonLifetime::Run>
class SingletonBehaviour : public Base {
 public:
  static inline Ref<T> Instance;

  // Makes the instance on a new object with this name, unless there is one already, and
  // returns it.
  static T* CreateInstance(std::string objectName) {
    if (T* existing = Instance.get()) return existing;
    GameObject::Create(std::move(objectName))->template AddComponent<T>();
    return Instance.get();
  }

 protected:
  SingletonBehaviour() = default;

  void Awake() override { ClaimInstance(); }
  void OnDestroy() override {
    if (Instance.get() == Self() || !Instance) Instance.reset();
  }

  // Becomes Instance, or, when another live instance exists, destroys this object and
  // answers false.
  bool ClaimInstance() {
    if (Instance && Instance.get() != Self()) {
      Log::Warning(std::string(T::kSingletonName) + " : an instance already exists; this one is destroyed");
      GameObject::Destroy(this->gameObject());
      return false;
    }
    Instance = Self();
    if constexpr (Lifetime == SingletonLifetime::Run) GameObject::DontDestroyOnLoad(this->gameObject());
    return true;
  }

 private:
  T* Self() { return static_cast<T*>(this); }
};

}  // namespace Engine
