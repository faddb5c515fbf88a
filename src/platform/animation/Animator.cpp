/*
 * Plays the states of an AnimatorController on the objects below an animator. EnsureBound gets the
 * controller and, through Rebind, resolves the paths of its clips once into numbered slots that
 * the states share. Evaluate then checks transitions, advances the playing state or states,
 * samples them into poses, blends these during a fade and writes the result to transforms and
 * component fields. The poses have equal slot counts, so one can be copied onto another or blended
 * with it slot by slot.
 */
#include "platform/animation/Animator.h"

#include <algorithm>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/content/TypeRegistry.h"
#include "platform/context/Assert.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"
#include "platform/object/Transform.h"

namespace Engine {

namespace {

// The state name getters return references, so their answer for no state needs an object that
// outlives the call.
const std::string kNone;

// The vector components of a transform that clips may animate as floats.
enum Builtin { kLocalPosition = 0, kLocalScale = 3, kLocalEuler = 6, kAnchoredPosition = 9, kSizeDelta = 11, kBuiltinEnd = 13 };
// The order must match Builtin, whose values are the index of each group's x entry. "sizeDelta.y"
// is index 12, and 12 - 11 gives axis 1.
const char* const kBuiltinNames[kBuiltinEnd] = {
    "localPosition.x",    "localPosition.y",    "localPosition.z",    "localScale.x", "localScale.y",
    "localScale.z",       "localEulerAngles.x", "localEulerAngles.y", "localEulerAngles.z",
    "anchoredPosition.x", "anchoredPosition.y", "sizeDelta.x",        "sizeDelta.y"};

int BuiltinOf(const std::string& property) {
  for (int i = 0; i < kBuiltinEnd; ++i)
    if (property == kBuiltinNames[i]) return i;
  return -1;
}

void SetAxis(Vector3& v, int axis, float value) { (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

}  // namespace

void Animator::Pose::Resize(std::size_t boneCount, std::size_t valueCount) {
  bones.assign(boneCount, {});
  boneMask.assign(boneCount, 0);
  values.assign(valueCount, 0);
  valueSet.assign(valueCount, 0);
}

// Only the marks are reset. The old numbers stay in the slots, so a slot may be read only where
// its mark is set.
void Animator::Pose::Clear() {
  std::fill(boneMask.begin(), boneMask.end(), 0);
  std::fill(valueSet.begin(), valueSet.end(), 0);
}

std::string Animator::Who() const {
  return "Animator on '" + (gameObject() ? gameObject()->name() : std::string("?")) + "'";
}

void Animator::OnEnable() {
  if (AnimationSystem* s = AnimationSystem::Current()) s->Register(this);
}

void Animator::OnDisable() {
  if (AnimationSystem* s = AnimationSystem::Current()) s->Unregister(this);
}

// Not a plain getter: the first call may load and bind the controller and set its default state.
const AnimatorController* Animator::runtimeAnimatorController() {
  EnsureBound();
  return controller_;
}

void Animator::set_runtimeAnimatorController(const AnimatorController* controller) {
  controller_ = controller;
  // Binding again drops a running fade and pending triggers and starts from the default state.
  bound_ = false;
  EnsureBound();
}

bool Animator::EnsureBound() {
  // The flag says that binding was tried, not that it worked. A controller that failed to load is
  // not asked for again until one is set.
  if (bound_) return controller_ != nullptr;
  bound_ = true;
  if (!controller_ && !_controller.empty())
    if (AnimationSystem* s = AnimationSystem::Current()) controller_ = s->library().Controller(_controller);
  current_ = {};
  next_ = {};
  fading_ = fromHeld_ = false;
  if (!controller_) return false;
  Rebind();
  const int states = static_cast<int>(controller_->states().size());
  // With 3 states a default index of 5 becomes 2. Without states, -1 makes Evaluate return before
  // it indexes anything.
  current_.state = states == 0 ? -1 : std::clamp(controller_->defaultState(), 0, states - 1);
  return true;
}

// Gives each state a map from curve index to slot, with -1 where a curve has no target. Sample
// walks the map in step with the clip's curves, so a clip must not gain curves once it is bound.
void Animator::Rebind() {
  bones_.clear();
  bonePaths_.clear();
  properties_.clear();
  boneMap_.assign(controller_ ? controller_->states().size() : 0, {});
  valueMap_.assign(boneMap_.size(), {});
  triggers_.assign(controller_ ? controller_->triggers().size() : 0, 0);
  if (!controller_) return;
  for (std::size_t s = 0; s < controller_->states().size(); ++s) {
    const AnimationClip* clip = controller_->states()[s].clip;
    if (!clip) continue;
    for (const AnimationClip::BoneCurves& c : clip->bones()) {
      // Sampling indexes the values by key, so too few of them would be read past their end.
      ENGINE_ASSERT(c.position.times.size() == c.position.values.size() &&
                        c.rotation.times.size() == c.rotation.values.size() &&
                        c.scale.times.size() == c.scale.values.size(),
                    "a clip curve has not as many values as key times");
      boneMap_[s].push_back(BindBone(c.path, *clip));
    }
    for (const AnimationClip::PropertyCurve& p : clip->properties()) {
      ENGINE_ASSERT(p.curve.times.size() == p.curve.values.size(), "a clip curve has not as many values as key times");
      valueMap_[s].push_back(BindProperty(p.path, p.component, p.property, *clip));
    }
  }
  // The slot counts are final only now that each state's clip has been bound.
  for (Pose* p : {&sampled_, &target_, &out_, &held_}) p->Resize(bones_.size(), properties_.size());
  writeContext_.file = Who();
}

void Animator::WarnUnbound(const std::string& what, const AnimationClip& clip, const std::string& why) {
  // A target is reported once per animator, however many clips name it. The list outlives a
  // rebind, so setting another controller does not repeat the warning.
  if (std::find(unbound_.begin(), unbound_.end(), what) != unbound_.end()) return;
  unbound_.push_back(what);
  Log::Warning(Who() + ": clip '" + clip.name() + "' animates '" + what + "', " + why + "; that curve is skipped");
}

// Clips that animate the same path get the same slot, which is how Blend finds the matching bone
// of two states. bonePaths_ and bones_ grow together, so one index serves both.
int Animator::BindBone(const std::string& path, const AnimationClip& clip) {
  auto known = std::find(bonePaths_.begin(), bonePaths_.end(), path);
  if (known != bonePaths_.end()) return static_cast<int>(known - bonePaths_.begin());
  Transform* t = path.empty() ? transform() : transform()->Find(path);
  if (!t) {
    WarnUnbound(path, clip, "which is no transform below the animator");
    return -1;
  }
  bonePaths_.push_back(path);
  bones_.emplace_back(t);
  return static_cast<int>(bones_.size()) - 1;
}

int Animator::BindProperty(const std::string& path, const std::string& component, const std::string& property,
                           const AnimationClip& clip) {
  // The label identifies the slot as well as naming it in messages, for example "Arm:
  // Transform.localScale.x".
  const std::string label = path + ": " + component + "." + property;
  for (std::size_t i = 0; i < properties_.size(); ++i)
    if (properties_[i].label == label) return static_cast<int>(i);
  Transform* t = path.empty() ? transform() : transform()->Find(path);
  if (!t) {
    WarnUnbound(label, clip, "on no transform below the animator");
    return -1;
  }
  PropertyBinding b;
  b.label = label;
  if (component == "Transform" || component == "RectTransform") {
    b.builtin = BuiltinOf(property);
    // Numbers from kAnchoredPosition up need a RectTransform, and so does a curve that names that
    // component, even for "localPosition.x". ApplyValue relies on this check for its static cast.
    const bool rectOnly = b.builtin >= kAnchoredPosition;
    if (b.builtin < 0 || ((rectOnly || component == "RectTransform") && !dynamic_cast<RectTransform*>(t))) {
      WarnUnbound(label, clip, b.builtin < 0 ? "which is no animatable transform property" : "but the object has no RectTransform");
      return -1;
    }
    b.target = Ref<Component>(t);
  } else {
    b.type = TypeRegistry::Find(component);
    Component* found = nullptr;
    // The first component of the type is bound; a second one on the same object is not driven by
    // this curve.
    if (b.type && b.type->kind == TypeKind::Component)
      for (const auto& c : t->gameObject()->components())
        if (b.type->cast(c.get())) {
          found = c.get();
          break;
        }
    b.field = b.type ? b.type->FindField(property) : nullptr;
    if (!found || !b.field) {
      WarnUnbound(label, clip, !found ? "but the object has no such component" : "which is no serialised field of it");
      return -1;
    }
    b.target = Ref<Component>(found);
  }
  properties_.push_back(std::move(b));
  return static_cast<int>(properties_.size()) - 1;
}

// The check shared by Play and CrossFade. A result of -1 means the reason is logged and the caller
// must leave playback as it is.
int Animator::StateOf(const std::string& stateName, int layer, const char* call) {
  if (!EnsureBound()) {
    Log::Error(Who() + ": " + call + "('" + stateName + "') with no controller; nothing changes");
    return -1;
  }
  if (layer != 0) {
    Log::Error(Who() + ": " + call + "('" + stateName + "') on layer " + std::to_string(layer) +
               ", but there is only layer 0; nothing changes");
    return -1;
  }
  const int s = controller_->FindState(stateName);
  if (s < 0) Log::Error(Who() + ": " + call + "('" + stateName + "'): no such state; nothing changes");
  return s;
}

// The order matters: EnsureBound must succeed before controller_ is used. Unlike StateOf, this
// reports no unknown name.
bool Animator::HasState(const std::string& stateName, int layer) {
  return layer == 0 && EnsureBound() && controller_->FindState(stateName) >= 0;
}

void Animator::Play(const std::string& stateName) {
  const int s = StateOf(stateName, 0, "Play");
  if (s < 0) return;
  // A hard cut to the start of the state, which also ends a running fade.
  current_ = {s, 0};
  fading_ = fromHeld_ = false;
}

void Animator::CrossFade(const std::string& stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
  const int s = StateOf(stateName, layer, "CrossFade");
  if (s >= 0) StartFade(s, normalizedTransitionDuration, normalizedTimeOffset);
}

// Duration and offset are fractions of the target state's length. For a state of 2 seconds, a
// duration of 0.25 and an offset of 0.5 give a fade of 0.5 seconds that starts at time 1.
void Animator::StartFade(int state, float normalizedDuration, float normalizedOffset) {
  const float length = controller_->states()[static_cast<std::size_t>(state)].length();
  // A new fade during a running one starts from the pose last put together, frozen in held_.
  // Starting from current_ alone would make the pose jump.
  if (fading_) {
    held_ = out_;  // same sizes: no allocation
    fromHeld_ = true;
  }
  next_ = {state, normalizedOffset * length};
  fadeElapsed_ = 0;
  fadeDuration_ = std::max(0.0f, normalizedDuration) * length;
  // No duration, or a target without length, switches at once. Evaluate can therefore divide by
  // fadeDuration_ while fading_ is set.
  fading_ = fadeDuration_ > 0;
  if (!fading_) {
    current_ = next_;
    fromHeld_ = false;
  }
}

// The trigger stays set until a transition uses it, ResetTrigger clears it or a rebind drops it.
// Setting it twice before then counts once.
void Animator::SetTrigger(const std::string& name) {
  const int t = EnsureBound() ? controller_->FindTrigger(name) : -1;
  if (t < 0) Log::Error(Who() + ": SetTrigger('" + name + "'): no such trigger parameter");
  else triggers_[static_cast<std::size_t>(t)] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
  const int t = EnsureBound() ? controller_->FindTrigger(name) : -1;
  if (t < 0) Log::Error(Who() + ": ResetTrigger('" + name + "'): no such trigger parameter");
  else triggers_[static_cast<std::size_t>(t)] = 0;
}

const std::string& Animator::GetCurrentStateName() {
  if (!EnsureBound() || current_.state < 0) return kNone;
  return controller_->states()[static_cast<std::size_t>(current_.state)].name;
}

// next_ has a meaning only during a fade; afterwards it still holds the state that took over.
const std::string& Animator::GetNextStateName() {
  if (!EnsureBound() || !fading_) return kNone;
  return controller_->states()[static_cast<std::size_t>(next_.state)].name;
}

void Animator::Advance(Playing& p, float step) const {
  p.time += step * controller_->states()[static_cast<std::size_t>(p.state)].speed;
}

// Transitions are tried in the controller's order and the first that fits is taken, so at most one
// starts per call.
bool Animator::CheckTransitions() {
  for (const AnimatorController::Transition& t : controller_->transitions()) {
    // A transition from any state is passed over when it leads to the state already playing, which
    // would otherwise restart.
    if (t.from == AnimatorController::kAnyState ? t.to == current_.state : t.from != current_.state) continue;
    if (t.trigger >= 0 && !triggers_[static_cast<std::size_t>(t.trigger)]) continue;
    if (t.exitTime >= 0) {
      const float length = controller_->states()[static_cast<std::size_t>(current_.state)].length();
      // The time is not wrapped when a state loops: 3 seconds into a state of 2 seconds is 1.5, so
      // an exit time of 1.5 falls halfway through the second round. A state without length counts
      // as finished.
      const float normalized = length > 0 ? current_.time / length : 1.0f;
      if (normalized < t.exitTime) continue;
    }
    // The trigger is used up only after the exit time has been met too; until then it stays
    // pending.
    if (t.trigger >= 0) triggers_[static_cast<std::size_t>(t.trigger)] = 0;
    StartFade(t.to, t.duration, t.offset);
    return true;
  }
  return false;
}

void Animator::Evaluate(float deltaTime) {
  if (!EnsureBound() || current_.state < 0) return;
  // Transitions look at the state as last shown, so a state that ends is shown at its end
  // before the next one takes over.
  if (!fading_) CheckTransitions();
  const float step = deltaTime * speed_;
  // When fading from a held pose, current_ is no longer shown and its time stands still.
  if (!fromHeld_) Advance(current_, step);
  if (fading_) {
    Advance(next_, step);
    // The fade follows speed_ but not the speed of either state: at a speed_ of 2, a fade of 0.5
    // seconds is over after 0.25 seconds of delta time.
    fadeElapsed_ += step;
    if (fadeElapsed_ >= fadeDuration_) {
      // The new state keeps the time it reached during the fade, so it plays on without a jump.
      current_ = next_;
      fading_ = fromHeld_ = false;
    }
  }
  if (fading_) {
    if (!fromHeld_) Sample(current_, sampled_);
    Sample(next_, target_);
    // 0.2 seconds into a fade of 0.5 the weight is 0.4. The clamp holds it at 0 if a negative step
    // takes the elapsed time below zero.
    Blend(fromHeld_ ? held_ : sampled_, target_, std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f), out_);
  } else {
    Sample(current_, out_);
  }
  Apply(out_);
}

// Fills only the slots that the state's clip animates; a state without a clip gives a pose with no
// marks, which moves nothing.
void Animator::Sample(const Playing& p, Pose& pose) const {
  pose.Clear();
  const AnimatorController::State& state = controller_->states()[static_cast<std::size_t>(p.state)];
  if (!state.clip) return;
  // The state's loop flag decides here, not the clip's own.
  const float t = state.clip->LocalTime(p.time, state.loop);
  const std::vector<AnimationClip::BoneCurves>& curves = state.clip->bones();
  const std::vector<int>& map = boneMap_[static_cast<std::size_t>(p.state)];
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const int b = map[i];
    if (b < 0) continue;
    const AnimationClip::BoneCurves& c = curves[i];
    BonePose& out = pose.bones[static_cast<std::size_t>(b)];
    std::uint8_t& mask = pose.boneMask[static_cast<std::size_t>(b)];
    if (!c.position.empty()) {
      out.position = AnimationClip::Sample(c.position, t);
      mask |= kPosition;
    }
    if (!c.rotation.empty()) {
      out.rotation = AnimationClip::Sample(c.rotation, t);
      mask |= kRotation;
    }
    if (!c.scale.empty()) {
      out.scale = AnimationClip::Sample(c.scale, t);
      mask |= kScale;
    }
  }
  const std::vector<AnimationClip::PropertyCurve>& props = state.clip->properties();
  const std::vector<int>& vmap = valueMap_[static_cast<std::size_t>(p.state)];
  for (std::size_t i = 0; i < props.size(); ++i) {
    const int v = vmap[i];
    if (v < 0 || props[i].curve.empty()) continue;
    pose.values[static_cast<std::size_t>(v)] = AnimationClip::Sample(props[i].curve, t);
    pose.valueSet[static_cast<std::size_t>(v)] = 1;
  }
}

// A slot marked on one side only is taken over at full strength, whatever the weight, as there is
// nothing to blend it with.
void Animator::Blend(const Pose& a, const Pose& b, float w, Pose& out) {
  for (std::size_t i = 0; i < out.bones.size(); ++i) {
    const std::uint8_t ma = a.boneMask[i], mb = b.boneMask[i];
    const BonePose &pa = a.bones[i], &pb = b.bones[i];
    BonePose& po = out.bones[i];
    const std::uint8_t both = ma & mb;
    if (both & kPosition) po.position = Vector3::LerpUnclamped(pa.position, pb.position, w);
    else if (ma & kPosition) po.position = pa.position;
    else if (mb & kPosition) po.position = pb.position;
    if (both & kRotation) po.rotation = AnimationClip::Nlerp(pa.rotation, pb.rotation, w);
    else if (ma & kRotation) po.rotation = pa.rotation;
    else if (mb & kRotation) po.rotation = pb.rotation;
    if (both & kScale) po.scale = Vector3::LerpUnclamped(pa.scale, pb.scale, w);
    else if (ma & kScale) po.scale = pa.scale;
    else if (mb & kScale) po.scale = pb.scale;
    out.boneMask[i] = ma | mb;
  }
  for (std::size_t i = 0; i < out.values.size(); ++i) {
    const bool sa = a.valueSet[i], sb = b.valueSet[i];
    // With 2 in a, 4 in b and a weight of 0.25 this gives 2.5. If neither is set, an old number is
    // copied, but valueSet stays 0 and Apply passes it over.
    out.values[i] = sa && sb ? a.values[i] + (b.values[i] - a.values[i]) * w : sa ? a.values[i] : b.values[i];
    out.valueSet[i] = sa || sb;
  }
}

// Bones are written before properties, so a float curve on "localPosition.x" overrides that axis
// of a position curve on the same object.
void Animator::Apply(const Pose& pose) {
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    const std::uint8_t mask = pose.boneMask[i];
    if (!mask) continue;
    Transform* t = bones_[i].get();
    if (!t) continue;
    if (mask & kPosition) t->set_localPosition(pose.bones[i].position);
    if (mask & kRotation) t->set_localRotation(pose.bones[i].rotation);
    if (mask & kScale) t->set_localScale(pose.bones[i].scale);
  }
  for (std::size_t i = 0; i < properties_.size(); ++i)
    if (pose.valueSet[i]) ApplyValue(properties_[i], pose.values[i]);
}

void Animator::ApplyValue(PropertyBinding& binding, float value) {
  if (binding.broken) return;
  Component* c = binding.target.get();
  if (!c) return;
  if (binding.builtin >= 0) {
    auto* t = static_cast<Transform*>(c);
    const int b = binding.builtin;
    // The groups are tested in ascending order, each up to the start of the next. The vector is
    // read, changed on one axis and written back, so the other axes keep their values.
    if (b < kLocalScale) {
      Vector3 v = t->localPosition();
      SetAxis(v, b - kLocalPosition, value);
      t->set_localPosition(v);
    } else if (b < kLocalEuler) {
      Vector3 v = t->localScale();
      SetAxis(v, b - kLocalScale, value);
      t->set_localScale(v);
    } else if (b < kAnchoredPosition) {
      Vector3 v = t->localEulerAngles();
      SetAxis(v, b - kLocalEuler, value);
      t->set_localEulerAngles(v);
    } else {
      auto* r = static_cast<RectTransform*>(t);
      if (b < kSizeDelta) {
        Vector2 v = r->anchoredPosition();
        SetAxis(v, b - kAnchoredPosition, value);
        r->set_anchoredPosition(v);
      } else {
        Vector2 v = r->sizeDelta();
        SetAxis(v, b - kSizeDelta, value);
        r->set_sizeDelta(v);
      }
    }
    return;
  }
  // A registered field takes the value as content would give it; one that is not a number
  // refuses it, and is left alone from then on.
  scratch_ = static_cast<double>(value);
  // The context is shared by the bindings, so the count starts at zero for each write; otherwise
  // one refused field would mark the next as broken too.
  writeContext_.errors = 0;
  if (!binding.field->read(binding.type->cast(c), scratch_, writeContext_) || writeContext_.errors) {
    binding.broken = true;
    Log::Error(Who() + ": '" + binding.label + "' cannot take a number; it is no longer animated");
  }
}

}  // namespace Engine
