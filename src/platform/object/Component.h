#pragma once
// Components and behaviours. The life cycle, in one place:
//
//  creation (Awake)   once, when the component first exists on an object that is active in
//                     the hierarchy: inside Instantiate / AddComponent / scene activation
//                     when the object is active, otherwise at the object's first activation.
//  enable (OnEnable)  right after creation when the behaviour is enabled, and again each
//                     time it becomes enabled or its object becomes active in the hierarchy.
//  first frame(Start) once, in the next "first frame" phase of the loop after the first
//                     enable, before the component's first per-frame step; never for a
//                     component destroyed or disabled before then.
//  Update / LateUpdate / FixedUpdate (the phases of FramePhase.h): per frame, by
//                     ExecutionOrder() (lower first, default 0; ties in the order
//                     components were enabled). Only behaviours whose class overrides a
//                     hook are walked for it.
//  disable (OnDisable) when it becomes disabled or its object inactive, before destruction,
//                     and for every object of a scene being unloaded.
//  destruction (OnDestroy) after disable, only for components that were created.
// Routines started on a behaviour end when its object is deactivated or destroyed.
#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/object/FramePhase.h"
#include "platform/object/Object.h"
#include "platform/routine/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class World;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  template <typename T> T* GetComponent() const;

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
};

#define ENGINE_PHASE_BIT(name) inline constexpr std::uint32_t kHook##name = HookBit(FramePhase::name);
ENGINE_FRAME_PHASES(ENGINE_PHASE_BIT)
#undef ENGINE_PHASE_BIT

class Behaviour : public Component {
 public:
  Behaviour() = default;
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void set_enabled(bool value);
  // Enabled, on an object active in the hierarchy, and enabled as far as the loop knows.
  bool isActiveAndEnabled() const { return live_; }

  // Lower runs earlier in every per-frame phase.
  virtual int ExecutionOrder() const { return 0; }

  // Starts a routine owned by this behaviour; it runs at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  friend class UpdateList;
  template <typename T> friend void SetHooks(Behaviour&);
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;       // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool hasRoutines_ = false;
  std::uint32_t hooks_ = 0;
  std::array<std::int32_t, kFramePhaseCount> listIndex_ = UnlistedEverywhere();
  static constexpr std::array<std::int32_t, kFramePhaseCount> UnlistedEverywhere() {
    std::array<std::int32_t, kFramePhaseCount> a{};
    a.fill(-1);
    return a;
  }
};

// Which per-frame hooks T overrides, read from the member types: a class that declares a
// hook makes &T::Hook a pointer to a member of that class rather than of Behaviour.
namespace detail {
template <typename T>
struct HookProbe : T {
  static constexpr std::uint32_t mask = 0
#define ENGINE_PHASE_PROBE(name) \
  | (std::is_same_v<decltype(&HookProbe::name), void (Behaviour::*)()> ? 0u : kHook##name)
      ENGINE_FRAME_PHASES(ENGINE_PHASE_PROBE);
#undef ENGINE_PHASE_PROBE
};
}  // namespace detail

template <typename T>
constexpr std::uint32_t HookMaskOf() {
  if constexpr (std::is_base_of_v<Behaviour, T>) return detail::HookProbe<T>::mask;
  return 0;
}

template <typename T>
void SetHooks(Behaviour& b) {
  b.hooks_ = HookMaskOf<T>();
}

}  // namespace Engine
