#pragma once
// The type registry: every component and data-asset type registers once, next to its class,
// with its name, its factory, its serialised fields and the methods content may bind.
//
//   class Foo : public Behaviour {
//    public:
//     template <class D> static void Describe(D& d) {
//       d.Field("_speed", &Foo::_speed);
//       d.Method("Jump", &Foo::Jump);
//     }
//   };
//   TypeRegistry::RegisterComponent<Foo>("Foo");
//
// Process-wide by design, not part of an engine context: the modules register their types
// once in main, before any context exists, and every run of the process reads the same
// table. Clear() is the reset path, for tests that register types of their own.
//
// A derived type's Describe calls its base's Describe first, so every type's table is whole.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/content/Serial.h"

namespace Engine {

class Component;
class DataAsset;

struct MethodInfo {
  std::string name;
  std::vector<std::type_index> params;
  std::vector<std::function<bool(const Json&, std::any&, ReadContext&)>> readParam;
  std::function<void(void* self, std::any* args)> invoke;
};

struct FieldInfo {
  std::string name;
  std::function<bool(void* self, const Json&, ReadContext&)> read;
};

enum class TypeKind { Component, DataAsset, Engine };

struct TypeInfo {
  std::string name;
  TypeKind kind;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> makeComponent;
  std::function<std::unique_ptr<DataAsset>()> makeAsset;
  std::function<void*(Object*)> cast;  // to the registered class, or null
  std::vector<FieldInfo> fields;
  std::map<std::string, MethodInfo> methods;

  const FieldInfo* FindField(const std::string& field) const;
  const MethodInfo* FindMethod(const std::string& method) const;
  // Applies a {"field": value} object; unknown fields and bad values are reported.
  void ApplyFields(Object* object, const Json& fields, ReadContext& ctx) const;

 private:
  static void ReadField(const FieldInfo& field, void* self, const Json& value, ReadContext& ctx);
};

template <typename T>
class Describer {
 public:
  explicit Describer(TypeInfo* info) : info_(info) {}

  template <typename M, typename C>
  Describer& Field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    info_->fields.push_back({name, [member](void* self, const Json& j, ReadContext& ctx) {
                               return ReadValue(j, static_cast<T*>(self)->*member, ctx);
                             }});
    return *this;
  }

  template <typename R, typename C, typename... P>
  Describer& Method(const char* name, R (C::*fn)(P...)) {
    static_assert(std::is_base_of_v<C, T>);
    MethodInfo m;
    m.name = name;
    m.params = {std::type_index(typeid(std::decay_t<P>))...};
    (m.readParam.push_back(&ReadParam<std::decay_t<P>>), ...);
    m.invoke = [fn](void* self, std::any* args) {
      InvokeWith<P...>(static_cast<T*>(self), fn, args, std::index_sequence_for<P...>{});
    };
    info_->methods[name] = std::move(m);
    return *this;
  }

 private:
  template <typename P>
  static bool ReadParam(const Json& j, std::any& out, ReadContext& ctx) {
    if constexpr (std::is_pointer_v<P>) {
      // An object a call list hands on by pointer lives only for that call: content can
      // bind such a method as a dynamic call, never with a written argument.
      ctx.Error("a pointer argument cannot be written in content; bind the call as dynamic");
      return false;
    } else {
      P value{};
      if (!ReadValue(j, value, ctx)) return false;
      out = std::move(value);
      return true;
    }
  }
  template <typename... P, typename Fn, std::size_t... I>
  static void InvokeWith(T* self, Fn fn, std::any* args, std::index_sequence<I...>) {
    (self->*fn)(std::any_cast<std::decay_t<P>&>(args[I])...);
  }
  TypeInfo* info_;
};

class TypeRegistry {
 public:
  template <typename T>
  static TypeInfo& RegisterComponent(const std::string& name) {
    TypeInfo& info = Add(name, TypeKind::Component, typeid(T));
    if constexpr (!std::is_abstract_v<T>) {
      info.makeComponent = []() -> std::unique_ptr<Component> {
        auto c = std::make_unique<T>();
        if constexpr (std::is_base_of_v<Behaviour, T>) SetHooks<T>(*c);
        return c;
      };
    }
    Finish<T>(info);
    return info;
  }

  template <typename T>
  static TypeInfo& RegisterAsset(const std::string& name) {
    TypeInfo& info = Add(name, TypeKind::DataAsset, typeid(T));
    if constexpr (!std::is_abstract_v<T>) info.makeAsset = [] { return std::make_unique<T>(); };
    Finish<T>(info);
    return info;
  }

  // Engine classes that content may bind methods on (GameObject.SetActive, ...).
  template <typename T>
  static TypeInfo& RegisterEngineType(const std::string& name) {
    TypeInfo& info = Add(name, TypeKind::Engine, typeid(T));
    Finish<T>(info);
    return info;
  }
  static void RegisterBuiltins();

  static const TypeInfo* Find(const std::string& name);
  static const TypeInfo* Find(std::type_index type);
  // The registered type of an object (its dynamic type), or null.
  static const TypeInfo* Of(const Object* object);
  static void Clear();

 private:
  template <typename T>
  static void Finish(TypeInfo& info) {
    info.cast = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
    Describer<T> d(&info);
    if constexpr (requires { T::Describe(d); }) T::Describe(d);
  }
  static TypeInfo& Add(const std::string& name, TypeKind kind, std::type_index type);
};

}  // namespace Engine
