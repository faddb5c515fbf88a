#pragma once
// Reading serialised field values from content. ReadValue(json, value, ctx) handles:
// bool, integers, enums (as integers), float, double, string, Vector2/3, Quaternion (Euler
// degrees), Color, std::vector of any of these, Ref<T> to assets, objects and components,
// plain records that describe their fields with a static Describe(d), and any type with a
// static ReadJson(json, value, ctx). Types of the modules above content (a clip handle, ...)
// read through a free ReadJson(json, value, ctx) in their own namespace. Curves are arrays of
// keys, each [time, value], [time, value, inTangent, outTangent] or {"time", "value",
// "inTangent", "outTangent"} (tangents default to 0). On a bad value it reports and leaves
// the value as is.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/content/JsonText.h"
#include "platform/content/ReadContext.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector.h"
#include "platform/object/GameObject.h"
#include "platform/object/Object.h"

namespace Engine {

class DataAsset;
struct TypeInfo;

template <typename T>
bool ReadValue(const Json& j, T& out, ReadContext& ctx);

namespace detail {
// Implemented by the content database: loads (once) and returns the named asset or template.
Object* LoadAssetForReference(const std::string& name, ReadContext& ctx);
// Finds a registered type's info for "component" references.
const TypeInfo* FindTypeForReference(const std::string& name);
Object* FindComponentOfType(GameObject* go, const TypeInfo* type);
bool ReadVector(const Json& j, float* out, int n, ReadContext& ctx);
bool ReadCurve(const Json& j, AnimationCurve& out, ReadContext& ctx);
// Runs one field's read; a JSON exception it throws is reported at the field, never passed on.
bool ReadCheckedField(const std::function<bool(const Json&, ReadContext&)>& read, const Json& j, ReadContext& ctx);

template <typename T>
struct IsVector : std::false_type {};
template <typename U, typename A>
struct IsVector<std::vector<U, A>> : std::true_type {};
template <typename T>
struct IsRef : std::false_type {};
template <typename U>
struct IsRef<Ref<U>> : std::true_type {
  using Target = U;
};

// Plain records: a table of fields built from T::Describe.
template <typename T>
class RecordDescriber {
 public:
  struct Entry {
    std::string name;
    std::function<bool(T&, const Json&, ReadContext&)> read;
  };
  template <typename M, typename C>
  RecordDescriber& Field(const char* name, M C::*member) {
    entries.push_back({name, [member](T& self, const Json& j, ReadContext& ctx) {
                         return ReadValue(j, self.*member, ctx);
                       }});
    return *this;
  }
  template <typename F>
  RecordDescriber& Method(const char*, F) {
    return *this;
  }
  std::vector<Entry> entries;
};

template <typename T>
bool ReadRecord(const Json& j, T& out, ReadContext& ctx) {
  static const auto table = [] {
    RecordDescriber<T> d;
    T::Describe(d);
    return d.entries;
  }();
  if (!j.is_object()) {
    ctx.Error("expected an object of fields, got " + JsonKind(j));
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    ReadContext::FieldScope scope(ctx, it.key());
    bool found = false;
    for (auto& e : table)
      if (e.name == it.key()) {
        ReadCheckedField([&](const Json& v, ReadContext& c) { return e.read(out, v, c); }, it.value(), ctx);
        found = true;
        break;
      }
    if (!found) ctx.Error("unknown field");
  }
  return true;
}

// Integers and enums (read as their underlying integer) take only values of their range:
// anything else is an error and the value is left as it is.
template <typename T>
bool ReadInteger(const Json& j, T& out, ReadContext& ctx) {
  using I = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
  using Limits = std::numeric_limits<I>;
  auto outOfRange = [&](const std::string& shown) {
    ctx.Error(shown + " is outside the range of this field (" + std::to_string(Limits::min()) + " to " +
              std::to_string(Limits::max()) + ")");
    return false;
  };
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(Limits::max())) return outOfRange(std::to_string(v));
    out = static_cast<T>(static_cast<I>(v));
    return true;
  }
  if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if constexpr (std::is_signed_v<I>) {
      if (v < static_cast<std::int64_t>(Limits::min()) || v > static_cast<std::int64_t>(Limits::max()))
        return outOfRange(std::to_string(v));
    } else {
      if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max()))
        return outOfRange(std::to_string(v));
    }
    out = static_cast<T>(static_cast<I>(v));
    return true;
  }
  if (j.is_number_float()) {
    const double v = j.get<double>();
    if (v != std::trunc(v)) {
      ctx.Error("expected an integer, got " + JsonKind(j));
      return false;
    }
    // Compared as doubles against the exact powers of two around the range.
    const double above = std::ldexp(1.0, Limits::digits);
    const double below = std::is_signed_v<I> ? -above : 0.0;
    if (!(v >= below && v < above)) return outOfRange(j.dump());
    out = static_cast<T>(static_cast<I>(v));
    return true;
  }
  if (JsonText::IsOutOfRangeNumber(j)) return outOfRange(JsonText::OutOfRangeText(j));
  ctx.Error("expected an integer, got " + JsonKind(j));
  return false;
}

template <typename T>
bool ReadFloat(const Json& j, T& out, ReadContext& ctx) {
  if (JsonText::IsOutOfRangeNumber(j)) {
    ctx.Error(JsonText::OutOfRangeText(j) + " is outside the range of a number");
    return false;
  }
  if (!j.is_number()) {
    ctx.Error("expected a number, got " + JsonKind(j));
    return false;
  }
  const double v = j.get<double>();
  if (std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) {
    ctx.Error(j.dump() + " is outside the range of this field");
    return false;
  }
  out = static_cast<T>(v);
  return true;
}

template <typename T>
bool ReadRef(const Json& j, Ref<T>& out, ReadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  if (!j.is_object() || j.size() != 1) {
    ctx.Error("expected a reference ({\"asset\": ...}, {\"object\": ...} or {\"component\": ...}), got " +
              JsonKind(j));
    return false;
  }
  Object* target = nullptr;
  std::string described;
  if (auto a = j.find("asset"); a != j.end() && a->is_string()) {
    described = "asset '" + a->get<std::string>() + "'";
    target = LoadAssetForReference(a->get<std::string>(), ctx);
    if (!target) return false;
  } else if (auto o = j.find("object"); o != j.end() && o->is_string()) {
    described = "object '" + o->get<std::string>() + "'";
    GameObject* go = ctx.FindObject(o->get<std::string>());
    if (!go) return false;
    if constexpr (std::is_base_of_v<T, GameObject>) {
      target = go;
    } else if constexpr (std::is_base_of_v<T, Transform>) {
      target = go->transform();
    } else {
      target = go->GetComponent<T>();
      if (!target) {
        ctx.Error("object '" + o->get<std::string>() + "' has no component of the field's type");
        return false;
      }
    }
  } else if (auto c = j.find("component"); c != j.end() && c->is_string()) {
    std::string spec = c->get<std::string>();
    described = "component '" + spec + "'";
    auto colon = spec.rfind(':');
    if (colon == std::string::npos) {
      ctx.Error("a component reference is written \"Path/To/Object:Type\", got '" + spec + "'");
      return false;
    }
    GameObject* go = ctx.FindObject(spec.substr(0, colon));
    if (!go) return false;
    const TypeInfo* type = FindTypeForReference(spec.substr(colon + 1));
    if (!type) {
      ctx.Error("unknown type '" + spec.substr(colon + 1) + "' in reference '" + spec + "'");
      return false;
    }
    target = FindComponentOfType(go, type);
    if (!target) {
      ctx.Error("dangling reference: object '" + spec.substr(0, colon) + "' has no " + spec.substr(colon + 1));
      return false;
    }
  } else {
    ctx.Error("expected a reference ({\"asset\": ...}, {\"object\": ...} or {\"component\": ...})");
    return false;
  }
  T* typed = dynamic_cast<T*>(target);
  if (!typed) {
    ctx.Error(described + " is not of the field's type");
    return false;
  }
  out = Ref<T>(typed);
  return true;
}
}  // namespace detail

template <typename T>
bool ReadValue(const Json& j, T& out, ReadContext& ctx) {
  if constexpr (requires { T::ReadJson(j, out, ctx); }) {
    return T::ReadJson(j, out, ctx);
  } else if constexpr (requires { ReadJson(j, out, ctx); }) {
    return ReadJson(j, out, ctx);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) {
      ctx.Error("expected true or false, got " + JsonKind(j));
      return false;
    }
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    return detail::ReadInteger(j, out, ctx);
  } else if constexpr (std::is_floating_point_v<T>) {
    return detail::ReadFloat(j, out, ctx);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string() || JsonText::IsOutOfRangeNumber(j)) {
      ctx.Error("expected a string, got " + JsonKind(j));
      return false;
    }
    out = j.get<std::string>();
    return true;
  } else if constexpr (std::is_same_v<T, Vector2>) {
    float v[2] = {out.x, out.y};
    if (!detail::ReadVector(j, v, 2, ctx)) return false;
    out = {v[0], v[1]};
    return true;
  } else if constexpr (std::is_same_v<T, Vector3>) {
    float v[3] = {out.x, out.y, out.z};
    if (!detail::ReadVector(j, v, 3, ctx)) return false;
    out = {v[0], v[1], v[2]};
    return true;
  } else if constexpr (std::is_same_v<T, Quaternion>) {
    float v[3] = {0, 0, 0};
    if (!detail::ReadVector(j, v, 3, ctx)) return false;
    out = Quaternion::Euler(v[0], v[1], v[2]);
    return true;
  } else if constexpr (std::is_same_v<T, Color>) {
    float v[4] = {out.r, out.g, out.b, out.a};
    if (j.is_array() && j.size() == 3) {
      if (!detail::ReadVector(j, v, 3, ctx)) return false;
      v[3] = 1;
    } else if (!detail::ReadVector(j, v, 4, ctx)) {
      return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
  } else if constexpr (std::is_same_v<T, AnimationCurve>) {
    return detail::ReadCurve(j, out, ctx);
  } else if constexpr (detail::IsVector<T>::value) {
    if (!j.is_array()) {
      ctx.Error("expected an array, got " + JsonKind(j));
      return false;
    }
    T result;
    result.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      ReadContext::FieldScope scope(ctx, "[" + std::to_string(i) + "]");
      ReadValue(j[i], result[i], ctx);
    }
    out = std::move(result);
    return true;
  } else if constexpr (detail::IsRef<T>::value) {
    return detail::ReadRef(j, out, ctx);
  } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_pointer_t<T>>) {
    // A method parameter naming an object: read as a reference, passed as what it names.
    Ref<std::remove_pointer_t<T>> ref;
    if (!detail::ReadRef(j, ref, ctx)) return false;
    out = ref.get();
    return true;
  } else if constexpr (requires(detail::RecordDescriber<T>& d) { T::Describe(d); }) {
    return detail::ReadRecord(j, out, ctx);
  } else {
    static_assert(sizeof(T) == 0, "this field type cannot be read from content");
    return false;
  }
}

}  // namespace Engine
