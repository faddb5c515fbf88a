/*
 * Builds keyframed clips from JSON and holds the time and rotation arithmetic that sampling them
 * needs. FromJson reads bone and property curves through one shared key reader, reports faults
 * through the ReadContext and leaves a faulty curve out, so one bad curve does not cost the whole
 * clip. Sampling relies on sorted times and as many values as times; the readers here establish
 * both, and clips built in code must bring the same. ReadJson turns a clip's name in content into
 * a pointer owned by the current run's library.
 */
#include "platform/animation/AnimationClip.h"

#include <cmath>
#include <numeric>

#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/content/Serial.h"

namespace Engine {

// The reference points into a vector, and the next AddBone may move its elements: fill the curves
// before adding another bone. The clip's length is not adjusted to the new keys.
AnimationClip::BoneCurves& AnimationClip::AddBone(std::string path) {
  bones_.push_back({});
  bones_.back().path = std::move(path);
  return bones_.back();
}

// As with AddBone, the reference is good only until the next property is added.
AnimationClip::PropertyCurve& AnimationClip::AddProperty(std::string path, std::string component, std::string property) {
  properties_.push_back({std::move(path), std::move(component), std::move(property), {}});
  return properties_.back();
}

float AnimationClip::LocalTime(float time, bool loop) const {
  // A clip without length has a single moment, and fmod by zero would give NaN.
  if (length_ <= 0) return 0;
  if (loop) {
    // fmod keeps the sign of time, so negative times need one length added. With a length of 2,
    // time 5 gives 1, and -0.5 stays -0.5 and becomes 1.5.
    float t = std::fmod(time, length_);
    return t < 0 ? t + length_ : t;
  }
  return std::clamp(time, 0.0f, length_);
}

Quaternion AnimationClip::Nlerp(Quaternion a, Quaternion b, float w) {
  // Through the shorter arc: q and -q are the same rotation.
  const float s = Quaternion::Dot(a, b) < 0 ? -w : w;
  // Only b's weight carries the flipped sign. For a negative dot product and w 0.25 the sum is
  // 0.75 a - 0.25 b.
  const float r = 1 - w;
  Quaternion q{a.x * r + b.x * s, a.y * r + b.y * s, a.z * r + b.z * s, a.w * r + b.w * s};
  const float m = std::sqrt(Quaternion::Dot(q, q));
  // For unit inputs and w from 0 to 1 the squared length is at least 0.5, so this catches inputs
  // that are themselves close to zero, before the division.
  if (m < 1e-6f) return a;
  return {q.x / m, q.y / m, q.z / m, q.w / m};
}

namespace {

// Reads keys [[time, v1 .. vN], ...] into times and flat values; false (logged) when the
// curve cannot be used. Keys out of time order are reported and put in order.
bool ReadKeys(const Json& j, std::size_t dims, const char* shape, std::vector<float>& times,
              std::vector<float>& flat, ReadContext& ctx) {
  // An empty list is refused too, so a curve that passes has at least one key for Locate to read.
  if (!j.is_array() || j.empty()) {
    ctx.Error(std::string("expected a non-empty array of keys ") + shape + ", got " + JsonKind(j));
    return false;
  }
  times.clear();
  flat.clear();
  for (std::size_t k = 0; k < j.size(); ++k) {
    ReadContext::FieldScope at(ctx, "[" + std::to_string(k) + "]");
    const Json& key = j[k];
    // A key is its time followed by dims values: with dims 3, [0.5, 1, 2, 3] has size 4.
    if (!key.is_array() || key.size() != dims + 1) {
      ctx.Error(std::string("expected a key ") + shape + ", got " + JsonKind(key) +
                (key.is_array() ? " of " + std::to_string(key.size()) + " values" : ""));
      return false;
    }
    // Slot 0 is the time; the rest go to flat, one key after another, so the values of key k start
    // at k * dims.
    for (std::size_t d = 0; d <= dims; ++d) {
      float v = 0;
      // Failing here leaves times partly filled. Callers must clear or drop the curve, because
      // empty() looks at the times alone.
      if (!ReadValue(key[d], v, ctx)) return false;
      // A NaN time would also break the ordering that the sort below depends on.
      if (!std::isfinite(v)) {
        ctx.Error("expected a finite number");
        return false;
      }
      (d == 0 ? times : flat).push_back(v);
    }
  }
  if (!std::is_sorted(times.begin(), times.end())) {
    ctx.Error("keys are not in time order; they are sorted by time");
    // Indices are sorted instead of keys, since times and values lie in separate arrays. Times 2,
    // 0, 1 give the order 1, 2, 0.
    std::vector<std::size_t> order(times.size());
    std::iota(order.begin(), order.end(), 0);
    // Keys of equal time keep their order in the file.
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return times[a] < times[b] || (times[a] == times[b] && a < b); });
    std::vector<float> t2, f2;
    for (std::size_t o : order) {
      t2.push_back(times[o]);
      // With dims 3, key 2 is the range from 6 up to but not including 9.
      f2.insert(f2.end(), flat.begin() + static_cast<std::ptrdiff_t>(o * dims),
                flat.begin() + static_cast<std::ptrdiff_t>((o + 1) * dims));
    }
    times.swap(t2);
    flat.swap(f2);
  }
  return true;
}

// Values are appended, so out must come in empty. On failure the times are cleared, which makes
// the curve count as absent.
bool ReadVectorCurve(const Json& j, AnimationClip::Curve<Vector3>& out, ReadContext& ctx) {
  std::vector<float> flat;
  if (!ReadKeys(j, 3, "[time, x, y, z]", out.times, flat, ctx)) {
    out.times.clear();
    return false;
  }
  for (std::size_t i = 0; i < out.times.size(); ++i) out.values.push_back({flat[3 * i], flat[3 * i + 1], flat[3 * i + 2]});
  return true;
}

bool ReadRotationCurve(const Json& j, bool euler, AnimationClip::Curve<Quaternion>& out, ReadContext& ctx) {
  std::vector<float> flat;
  const std::size_t dims = euler ? 3 : 4;
  if (!ReadKeys(j, dims, euler ? "[time, x, y, z] (degrees)" : "[time, x, y, z, w]", out.times, flat, ctx)) {
    out.times.clear();
    return false;
  }
  for (std::size_t i = 0; i < out.times.size(); ++i) {
    const float* v = &flat[dims * i];
    Quaternion q = euler ? Quaternion::Euler(v[0], v[1], v[2]) : Quaternion{v[0], v[1], v[2], v[3]};
    // The dot product is the squared length, so the limit is a length of 0.0001. Anything shorter
    // has no usable direction to normalise.
    if (Quaternion::Dot(q, q) < 1e-8f) {
      ReadContext::FieldScope at(ctx, "[" + std::to_string(i) + "]");
      ctx.Error("a rotation of length zero");
      out.times.clear();
      out.values.clear();
      return false;
    }
    // Sample returns a stored key unblended at the ends of a curve, so each key must have unit
    // length already.
    out.values.push_back(q.normalized());
  }
  return true;
}

// Times are sorted, so the last one is the latest; an absent curve counts as 0.
float LastKey(const std::vector<float>& times) { return times.empty() ? 0.0f : times.back(); }

}  // namespace

// Only a value that is not an object gives null. Faults further down cost the field or curve
// concerned, and the rest of the clip still loads.
std::unique_ptr<AnimationClip> AnimationClip::FromJson(const Json& j, const std::string& name, ReadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("expected a clip object, got " + JsonKind(j));
    return nullptr;
  }
  // A negative length means none was given; it is worked out at the end, once the curves are read.
  float length = -1;
  if (auto it = j.find("length"); it == j.end()) {
    ReadContext::FieldScope at(ctx, "length");
    ctx.Error("missing; the last key's time is used");
  } else {
    ReadContext::FieldScope at(ctx, "length");
    float v = 0;
    if (ReadValue(*it, v, ctx)) {
      if (v > 0 && std::isfinite(v)) length = v;
      else ctx.Error("must be a positive number of seconds; the last key's time is used");
    }
  }
  bool loop = false;
  if (auto it = j.find("loop"); it != j.end()) {
    ReadContext::FieldScope at(ctx, "loop");
    ReadValue(*it, loop, ctx);
  }
  auto clip = std::make_unique<AnimationClip>(name, 0.0f, loop);

  if (auto bones = j.find("bones"); bones != j.end()) {
    ReadContext::FieldScope at(ctx, "bones");
    if (!bones->is_object()) {
      ctx.Error("expected an object of bone paths, got " + JsonKind(*bones));
    } else {
      for (auto& [path, curves] : bones->items()) {
        ReadContext::FieldScope bone(ctx, path.empty() ? std::string("\"\"") : path);
        if (!curves.is_object()) {
          ctx.Error("expected an object of curves, got " + JsonKind(curves));
          continue;
        }
        BoneCurves c;
        c.path = path;
        for (auto& [kind, keys] : curves.items()) {
          ReadContext::FieldScope field(ctx, kind);
          if (kind == "position") ReadVectorCurve(keys, c.position, ctx);
          else if (kind == "scale") ReadVectorCurve(keys, c.scale, ctx);
          else if (kind == "rotation" || kind == "euler") {
            // Both kinds fill the same curve, and the first to read successfully wins. A failed
            // one leaves the curve empty, so the other can still be used.
            if (!c.rotation.empty()) ctx.Error("a second rotation curve for this bone is ignored");
            else ReadRotationCurve(keys, kind == "euler", c.rotation, ctx);
          } else ctx.Error("unknown curve (expected position, rotation, euler or scale)");
        }
        if (!c.position.empty() || !c.rotation.empty() || !c.scale.empty()) clip->bones_.push_back(std::move(c));
      }
    }
  }

  if (auto props = j.find("properties"); props != j.end()) {
    ReadContext::FieldScope at(ctx, "properties");
    if (!props->is_array()) {
      ctx.Error("expected an array of property curves, got " + JsonKind(*props));
    } else {
      for (std::size_t i = 0; i < props->size(); ++i) {
        ReadContext::FieldScope item(ctx, "[" + std::to_string(i) + "]");
        const Json& p = (*props)[i];
        PropertyCurve c;
        if (!p.is_object()) {
          ctx.Error("expected a property curve object, got " + JsonKind(p));
          continue;
        }
        bool ok = true;
        // A missing path stays empty and means the animator's own object. The other two are
        // required, and the loop goes on after a fault so that each one is reported.
        for (auto [key, out] : {std::pair<const char*, std::string*>{"path", &c.path}, {"component", &c.component},
                                {"property", &c.property}}) {
          ReadContext::FieldScope field(ctx, key);
          auto it = p.find(key);
          if (it == p.end()) {
            if (std::string(key) != "path") {
              ctx.Error("missing");
              ok = false;
            }
          } else if (!ReadValue(*it, *out, ctx)) {
            ok = false;
          }
        }
        if (!ok) continue;
        ReadContext::FieldScope field(ctx, "keys");
        auto keys = p.find("keys");
        if (keys == p.end()) {
          ctx.Error("missing");
          continue;
        }
        std::vector<float> flat;
        if (!ReadKeys(*keys, 1, "[time, value]", c.curve.times, flat, ctx)) continue;
        // With one value per key, flat already has the layout of the curve's values.
        c.curve.values = std::move(flat);
        clip->properties_.push_back(std::move(c));
      }
    }
  }

  // Bone keys up to 1.5 and property keys up to 2 give a length of 2. A clip without curves gets
  // 0.
  if (length <= 0) {
    float last = 0;
    for (const BoneCurves& b : clip->bones_)
      last = std::max({last, LastKey(b.position.times), LastKey(b.rotation.times), LastKey(b.scale.times)});
    for (const PropertyCurve& p : clip->properties_) last = std::max(last, LastKey(p.curve.times));
    length = last;
  }
  clip->length_ = length;
  return clip;
}

bool ReadJson(const Json& j, const AnimationClip*& out, ReadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  if (!j.is_string()) {
    ctx.Error("expected the name of an animation clip, got " + JsonKind(j));
    return false;
  }
  const std::string name = j.get<std::string>();
  // Names resolve through the running animation system, so content with clip fields must be read
  // while one is current.
  AnimationSystem* system = AnimationSystem::Current();
  if (!system) {
    ctx.Error("animation clip '" + name + "' read where no animation system runs");
    return false;
  }
  const AnimationClip* clip = system->library().Clip(name);
  if (!clip) {
    ctx.Error("animation clip '" + name + "' cannot be loaded");
    return false;
  }
  out = clip;
  return true;
}

}  // namespace Engine
