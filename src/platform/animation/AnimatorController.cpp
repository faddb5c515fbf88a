/*
 * Builds a controller from JSON and answers lookups by name. States, triggers and transitions
 * refer to each other by vector index, and these stay valid because entries are only ever
 * appended. FromJson reads states first, then parameters, the default state and the transitions,
 * as the later sections look up names in what the earlier ones stored. A bad entry is logged and
 * skipped, while a controller without a single usable state gives null.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/content/Serial.h"

namespace Engine {

// Without a clip the length is 0, so check it before dividing by it.
float AnimatorController::State::length() const { return clip ? clip->length() : 0.0f; }

// The first match wins. That matters for states added in code, since AddState accepts a name that
// is already taken.
int AnimatorController::FindState(const std::string& name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindTrigger(const std::string& name) const {
  for (std::size_t i = 0; i < triggers_.size(); ++i)
    if (triggers_[i] == name) return static_cast<int>(i);
  return -1;
}

std::vector<const AnimationClip*> AnimatorController::animationClips() const {
  std::vector<const AnimationClip*> clips;
  for (const State& s : states_)
    if (s.clip && std::find(clips.begin(), clips.end(), s.clip) == clips.end()) clips.push_back(s.clip);
  return clips;
}

int AnimatorController::AddState(std::string name, const AnimationClip* clip, float speed, bool loop) {
  states_.push_back({std::move(name), clip, speed, loop});
  return static_cast<int>(states_.size()) - 1;
}

int AnimatorController::AddTrigger(std::string name) {
  triggers_.push_back(std::move(name));
  return static_cast<int>(triggers_.size()) - 1;
}

namespace {

// An absent key leaves out untouched, so the value the caller put there beforehand serves as the
// default.
template <typename T>
void ReadOptional(const Json& object, const char* key, T& out, ReadContext& ctx) {
  auto it = object.find(key);
  if (it == object.end()) return;
  ReadContext::FieldScope at(ctx, key);
  ReadValue(*it, out, ctx);
}

}  // namespace

std::unique_ptr<AnimatorController> AnimatorController::FromJson(const Json& j, const std::string& name,
                                                                 AnimationLibrary& library, ReadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("expected an animator controller object, got " + JsonKind(j));
    return nullptr;
  }
  auto c = std::make_unique<AnimatorController>(name);
  if (auto states = j.find("states"); states != j.end() && states->is_array()) {
    ReadContext::FieldScope at(ctx, "states");
    for (std::size_t i = 0; i < states->size(); ++i) {
      ReadContext::FieldScope item(ctx, "[" + std::to_string(i) + "]");
      const Json& s = (*states)[i];
      State state;
      std::string clipName;
      if (s.is_string()) {
        state.name = s.get<std::string>();
      } else if (s.is_object()) {
        ReadOptional(s, "name", state.name, ctx);
        ReadOptional(s, "clip", clipName, ctx);
        ReadOptional(s, "speed", state.speed, ctx);
      } else {
        ctx.Error("expected a state name or object, got " + JsonKind(s));
        continue;
      }
      if (state.name.empty()) {
        ctx.Error("a state needs a name");
        continue;
      }
      if (c->FindState(state.name) >= 0) {
        ctx.Error("a second state '" + state.name + "' is ignored");
        continue;
      }
      // A state that names no clip looks one up under its own name, so the plain string "Run"
      // plays the clip "Run". A null result still makes a state, one of length 0.
      state.clip = library.Clip(clipName.empty() ? state.name : clipName);
      // The clip's own loop flag is the default, so this must follow the clip lookup and precede
      // the optional "loop" key that overrides it.
      state.loop = state.clip && state.clip->isLooping();
      if (s.is_object()) ReadOptional(s, "loop", state.loop, ctx);
      // Skipped entries take no index: if entry 0 is bad, entry 1 becomes state 0.
      c->states_.push_back(std::move(state));
    }
  } else {
    ReadContext::FieldScope at(ctx, "states");
    ctx.Error(states == j.end() ? std::string("missing") : "expected an array, got " + JsonKind(*states));
  }
  // Past this check index 0 exists, so the initial defaultState_ of 0 is valid even when no
  // default is named.
  if (c->states_.empty()) {
    ctx.Error("no usable state");
    return nullptr;
  }

  if (auto params = j.find("parameters"); params != j.end()) {
    ReadContext::FieldScope at(ctx, "parameters");
    std::vector<std::string> names;
    // If the list cannot be read no trigger is added, and transitions that name one are dropped
    // below. Repeated names share one index.
    if (ReadValue(*params, names, ctx))
      for (std::string& n : names)
        if (c->FindTrigger(n) < 0) c->AddTrigger(std::move(n));
  }

  std::string defaultName;
  ReadOptional(j, "defaultState", defaultName, ctx);
  if (!defaultName.empty()) {
    const int d = c->FindState(defaultName);
    ReadContext::FieldScope at(ctx, "defaultState");
    if (d < 0) ctx.Error("no state '" + defaultName + "'; the first state is the default");
    else c->defaultState_ = d;
  }

  if (auto list = j.find("transitions"); list != j.end()) {
    ReadContext::FieldScope at(ctx, "transitions");
    if (!list->is_array()) {
      ctx.Error("expected an array, got " + JsonKind(*list));
      // The states are usable by now, so the controller is returned without transitions instead of
      // null.
      return c;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
      ReadContext::FieldScope item(ctx, "[" + std::to_string(i) + "]");
      const Json& t = (*list)[i];
      if (!t.is_object()) {
        ctx.Error("expected a transition object, got " + JsonKind(t));
        continue;
      }
      std::string from = "*", to, trigger;
      Transition tr;
      ReadOptional(t, "from", from, ctx);
      ReadOptional(t, "to", to, ctx);
      ReadOptional(t, "trigger", trigger, ctx);
      ReadOptional(t, "exitTime", tr.exitTime, ctx);
      ReadOptional(t, "duration", tr.duration, ctx);
      ReadOptional(t, "offset", tr.offset, ctx);
      tr.to = c->FindState(to);
      // kAnyState and a failed lookup are both -1, so tr.from alone cannot tell them apart; the
      // check below compares the text with "*" as well.
      tr.from = from == "*" ? kAnyState : c->FindState(from);
      tr.trigger = trigger.empty() ? -1 : c->FindTrigger(trigger);
      if (tr.to < 0 || (from != "*" && tr.from < 0)) {
        ctx.Error("no state '" + (tr.to < 0 ? to : from) + "'; the transition is ignored");
        continue;
      }
      // Here too -1 has two meanings, no trigger given or an unknown one, and only the text
      // separates them.
      if (!trigger.empty() && tr.trigger < 0) {
        ctx.Error("no trigger parameter '" + trigger + "'; the transition is ignored");
        continue;
      }
      // A negative exitTime means none, while 0 counts as set. With neither condition nothing
      // would hold the transition back.
      if (tr.trigger < 0 && tr.exitTime < 0) {
        ctx.Error("a transition needs a trigger or an exit time; it is ignored");
        continue;
      }
      // A negative duration becomes 0, for example -0.5. AddTransition does not clamp, so code
      // calling it must pass a valid value.
      tr.duration = std::max(0.0f, tr.duration);
      c->transitions_.push_back(tr);
    }
  }
  return c;
}

}  // namespace Engine
