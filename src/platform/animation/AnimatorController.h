#pragma once
// What an animator plays: its states (each named like the clip it plays, with a speed and a
// loop flag), the default state, trigger parameters, and transitions between states that a
// trigger or the end of a state starts. Made by AnimationLibrary from content, or in code;
// the library owns it and it does not change while animators use it.
#include <memory>
#include <string>
#include <vector>

#include "platform/content/ReadContext.h"

namespace Engine {

class AnimationClip;
class AnimationLibrary;

class AnimatorController {
 public:
  struct State {
    std::string name;
    const AnimationClip* clip = nullptr;  // null: the state holds the pose
    float speed = 1;
    bool loop = false;
    float length() const;
  };
  // From `from` (kAnyState: from every state but `to`) to `to`, when `trigger` is set (-1:
  // no trigger) and, when exitTime >= 0, once the state's normalised time reaches it. The
  // fade lasts duration x the target state's length; the target starts at offset (normalised).
  struct Transition {
    int from = kAnyState;
    int to = 0;
    int trigger = -1;
    float exitTime = -1;
    float duration = 0;
    float offset = 0;
  };
  static constexpr int kAnyState = -1;

  explicit AnimatorController(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  const std::vector<State>& states() const { return states_; }
  const std::vector<std::string>& triggers() const { return triggers_; }
  const std::vector<Transition>& transitions() const { return transitions_; }
  int defaultState() const { return defaultState_; }
  int FindState(const std::string& name) const;
  int FindTrigger(const std::string& name) const;
  // The distinct clips of the states, in state order.
  std::vector<const AnimationClip*> animationClips() const;

  // Building: the first state is the default until another is named.
  int AddState(std::string name, const AnimationClip* clip, float speed = 1, bool loop = false);
  int AddTrigger(std::string name);
  void AddTransition(const Transition& t) { transitions_.push_back(t); }
  void SetDefaultState(int state) { defaultState_ = state; }

  // Reads a controller from content; its clips come from the library. Bad entries are
  // logged through ctx and left out; null when nothing usable is left.
  static std::unique_ptr<AnimatorController> FromJson(const Json& j, const std::string& name, AnimationLibrary& library,
                                                      ReadContext& ctx);

 private:
  std::string name_;
  std::vector<State> states_;
  std::vector<std::string> triggers_;
  std::vector<Transition> transitions_;
  int defaultState_ = 0;
};

}  // namespace Engine
