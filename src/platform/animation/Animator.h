#pragma once
// Plays an AnimatorController's states on the transforms below its object (bones are found
// by path from the animator's object, "" being the object itself) and on float properties
// of the components there. One layer (layer 0); no root motion. The AnimationSystem
// evaluates it once a frame with the scaled delta time x speed while it is active and
// enabled; a disabled animator leaves every bone and property as it is (a ragdoll takes
// over), and speed 0 holds the pose.
//
// A cross-fade blends from the pose of the state being left (which keeps playing) into the
// target state over normalizedTransitionDuration x the target state's length. A cross-fade
// that interrupts a running one starts from the blended pose shown last, held still. A
// channel that only one side animates takes that side's value for the whole fade. The last
// call wins: two callers driving one animator in a frame end up in the second one's state.
//
// Bindings are made once, at the first evaluation or call after the controller is set (a
// path with no transform is warned about once and skipped); Rebind redoes them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/content/ReadContext.h"
#include "platform/math/Vector.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace Engine {

class AnimationClip;
class Transform;
struct FieldInfo;
struct TypeInfo;

class Animator : public Behaviour {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_controller", &Animator::_controller);
  }
  // The controller's content name (AnimationLibrary), read when no controller is set in code.
  std::string _controller;

  const AnimatorController* runtimeAnimatorController();
  void set_runtimeAnimatorController(const AnimatorController* controller);

  float speed() const { return speed_; }
  void set_speed(float value) { speed_ = value; }

  bool HasState(const std::string& stateName, int layer = 0);
  // Jumps to the start of the state at once, ending any cross-fade.
  void Play(const std::string& stateName);
  void CrossFade(const std::string& stateName, float normalizedTransitionDuration, int layer = 0,
                 float normalizedTimeOffset = 0);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);

  // The state being played, or being left during a cross-fade; empty without a controller.
  const std::string& GetCurrentStateName();
  // The state a running cross-fade goes to; empty when none runs.
  const std::string& GetNextStateName();
  bool IsInTransition(int layer = 0) const { return layer == 0 && fading_; }
  // Seconds of state time played in the current state.
  float currentStateTime() const { return current_.time; }

  void Rebind();
  // One frame of playback; the AnimationSystem calls it.
  void Evaluate(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static constexpr std::uint8_t kPosition = 1, kRotation = 2, kScale = 4;
  struct BonePose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  struct Pose {
    std::vector<BonePose> bones;
    std::vector<std::uint8_t> boneMask;
    std::vector<float> values;
    std::vector<std::uint8_t> valueSet;
    void Resize(std::size_t boneCount, std::size_t valueCount);
    void Clear();
  };
  struct Playing {
    int state = -1;
    float time = 0;
  };
  struct PropertyBinding {
    Ref<Component> target;
    int builtin = -1;  // a transform vector component, or -1: a registered field
    const TypeInfo* type = nullptr;
    const FieldInfo* field = nullptr;
    std::string label;  // "path: Component.property", for the log
    bool broken = false;
  };

  bool EnsureBound();
  int BindBone(const std::string& path, const AnimationClip& clip);
  int BindProperty(const std::string& path, const std::string& component, const std::string& property,
                   const AnimationClip& clip);
  void WarnUnbound(const std::string& what, const AnimationClip& clip, const std::string& why);
  int StateOf(const std::string& stateName, int layer, const char* call);
  void StartFade(int state, float normalizedDuration, float normalizedOffset);
  void Advance(Playing& p, float step) const;
  bool CheckTransitions();
  void Sample(const Playing& p, Pose& pose) const;
  static void Blend(const Pose& a, const Pose& b, float w, Pose& out);
  void Apply(const Pose& pose);
  void ApplyValue(PropertyBinding& binding, float value);
  std::string Who() const;

  const AnimatorController* controller_ = nullptr;
  bool bound_ = false;
  float speed_ = 1;
  Playing current_, next_;
  bool fading_ = false;
  bool fromHeld_ = false;  // the fade starts from held_, not from the current state
  float fadeElapsed_ = 0, fadeDuration_ = 0;
  std::vector<std::uint8_t> triggers_;

  std::vector<Ref<Transform>> bones_;
  std::vector<std::string> bonePaths_;
  std::vector<PropertyBinding> properties_;
  std::vector<std::string> unbound_;  // said once each
  std::vector<std::vector<int>> boneMap_, valueMap_;  // per state: clip curve -> binding
  Pose sampled_, target_, out_, held_;
  Json scratch_;
  ReadContext writeContext_;
};

}  // namespace Engine
