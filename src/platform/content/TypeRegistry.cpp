/*
 * Keeps one process-wide table of types, looked up by name or by C++ type, and uses it to turn
 * JSON into object state. Registration goes through Add, after which the header's templates fill
 * in the factory, the cast and the described members. ApplyFields matches JSON keys against that
 * field list and runs the stored readers behind a guard that turns JSON exceptions into reported
 * errors. The vector and curve readers write their output only once the whole value has been read.
 */
#include "platform/content/TypeRegistry.h"

#include "platform/context/Assert.h"
#include <unordered_map>

#include "platform/content/DataAsset.h"
#include "platform/log/Log.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"
#include "platform/content/TextAsset.h"

namespace Engine {
namespace {
// byName owns the entries and byType borrows them; the unique_ptr keeps an entry's address fixed
// while the maps grow.
struct Registry {
  std::map<std::string, std::unique_ptr<TypeInfo>> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
};
Registry& Reg() {
  static Registry r;
  return r;
}
}  // namespace

// Adding a known name resets the entry but keeps its address, so TypeInfo pointers from Find
// survive; its fields and methods are empty until the type is described again.
TypeInfo& TypeRegistry::Add(const std::string& name, TypeKind kind, std::type_index type) {
  Registry& r = Reg();
  auto& slot = r.byName[name];
  // Registering again (a second world in the same process) replaces the entry in place.
  if (!slot) slot = std::make_unique<TypeInfo>();
  *slot = TypeInfo{};
  slot->name = name;
  slot->kind = kind;
  slot->type = type;
  r.byType[type] = slot.get();
  return *slot;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
  auto& r = Reg();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  auto& r = Reg();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

// The match is on the exact dynamic class: an object of an unregistered subclass yields null even
// if its base is registered.
const TypeInfo* TypeRegistry::Of(const Object* object) {
  return object ? Find(std::type_index(typeid(*object))) : nullptr;
}

void TypeRegistry::RegisterBuiltins() {
  RegisterEngineType<GameObject>("GameObject");
  RegisterComponent<RectTransform>("RectTransform");
  RegisterAsset<TextAsset>("TextAsset");
}

// Destroys the entries, so TypeInfo pointers obtained earlier dangle afterwards.
void TypeRegistry::Clear() {
  Reg().byName.clear();
  Reg().byType.clear();
}

void TypeInfo::ReadField(const FieldInfo& field, void* self, const Json& value, ReadContext& ctx) {
  detail::ReadCheckedField([&](const Json& j, ReadContext& c) { return field.read(self, j, c); }, value, ctx);
}

// The first match wins here, whereas a method described twice under one name keeps the later
// entry.
const FieldInfo* TypeInfo::FindField(const std::string& field) const {
  for (auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& method) const {
  auto it = methods.find(method);
  return it == methods.end() ? nullptr : &it->second;
}

// Null leaves the object as it is. A bad or unknown field is reported and the remaining ones are
// still applied, so an object can end up partly filled.
void TypeInfo::ApplyFields(Object* object, const Json& values, ReadContext& ctx) const {
  if (values.is_null()) return;
  if (!values.is_object()) {
    ctx.Error("\"fields\" must be an object, got " + JsonKind(values));
    return;
  }
  void* self = cast(object);
  ENGINE_ASSERT(self != nullptr, "content fields are applied to an object of another type");
  for (auto it = values.begin(); it != values.end(); ++it) {
    ReadContext::FieldScope scope(ctx, it.key());
    const FieldInfo* f = FindField(it.key());
    if (!f) {
      ctx.Error("unknown field for " + name);
      continue;
    }
    ReadField(*f, self, it.value(), ctx);
  }
}

namespace detail {
bool ReadCheckedField(const std::function<bool(const Json&, ReadContext&)>& read, const Json& j, ReadContext& ctx) {
  // The typed reads check before they convert; this is the last guard, so that no value a
  // file can hold ends a run.
  try {
    return read(j, ctx);
  } catch (const Json::exception& e) {
    ctx.Error(std::string("unreadable value (") + e.what() + ")");
    return false;
  }
}

const TypeInfo* FindTypeForReference(const std::string& name) { return TypeRegistry::Find(name); }

// type->cast is a dynamic_cast, so a component derived from the wanted type matches too; the first
// live one in list order is returned.
Object* FindComponentOfType(GameObject* go, const TypeInfo* type) {
  for (auto& c : go->components())
    if (c->IsAlive() && type->cast(c.get())) return c.get();
  return nullptr;
}

// n may be at most 4, the size of the local buffers. An array must hold exactly n numbers, while
// an object may name just some: with out at (1, 2, 3), {"y": 5} gives (1, 5, 3).
bool ReadVector(const Json& j, float* out, int n, ReadContext& ctx) {
  static const char* names[] = {"x", "y", "z", "w"};
  float read[4] = {};
  if (j.is_array()) {
    if (static_cast<int>(j.size()) != n) {
      ctx.Error("expected " + std::to_string(n) + " numbers, got " + std::to_string(j.size()));
      return false;
    }
    for (int i = 0; i < n; ++i)
      if (!ReadValue(j[static_cast<std::size_t>(i)], read[i], ctx)) return false;
    for (int i = 0; i < n; ++i) out[i] = read[i];
    return true;
  }
  if (j.is_object()) {
    for (int i = 0; i < n; ++i) {
      read[i] = out[i];
      if (auto it = j.find(names[i]); it != j.end()) {
        ReadContext::FieldScope scope(ctx, names[i]);
        if (!ReadValue(*it, read[i], ctx)) return false;
      }
    }
    for (int i = 0; i < n; ++i) out[i] = read[i];
    return true;
  }
  ctx.Error("expected an array of " + std::to_string(n) + " numbers, got " + JsonKind(j));
  return false;
}

bool ReadCurve(const Json& j, AnimationCurve& out, ReadContext& ctx) {
  if (!j.is_array()) {
    ctx.Error("expected an array of curve keys, got " + JsonKind(j));
    return false;
  }
  std::vector<Keyframe> keys;
  for (std::size_t i = 0; i < j.size(); ++i) {
    ReadContext::FieldScope scope(ctx, "[" + std::to_string(i) + "]");
    const Json& k = j[i];
    // Tangents a key leaves out stay 0: [1, 5] becomes time 1, value 5 and two zero tangents. An
    // array of three numbers is rejected.
    float v[4] = {0, 0, 0, 0};
    bool ok = true;
    if (k.is_array() && (k.size() == 2 || k.size() == 4)) {
      for (std::size_t c = 0; c < k.size() && ok; ++c) ok = ReadValue(k[c], v[c], ctx);
    } else if (k.is_object() && k.contains("time") && k.contains("value")) {
      static const char* names[] = {"time", "value", "inTangent", "outTangent"};
      for (int c = 0; c < 4 && ok; ++c)
        if (auto it = k.find(names[c]); it != k.end()) {
          ReadContext::FieldScope field(ctx, names[c]);
          ok = ReadValue(*it, v[c], ctx);
        }
    } else {
      ctx.Error("a curve key is [time, value], [time, value, inTangent, outTangent] or {\"time\", \"value\", ...}");
      ok = false;
    }
    // One bad key rejects the whole curve.
    if (!ok) return false;
    keys.push_back({v[0], v[1], v[2], v[3]});
  }
  if (keys.empty()) {
    // An empty curve reads 0 everywhere, which no field wants: the default stays.
    ctx.Error("a curve needs at least one key; the default curve is kept");
    return false;
  }
  out = AnimationCurve(keys);
  return true;
}
}  // namespace detail

}  // namespace Engine
