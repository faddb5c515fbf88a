#pragma once
// Engine::Object is the root of everything the engine owns: scene objects, components and
// data assets. Each live object holds a slot in the current context's table (ObjectTable);
// a Ref<T> names the slot and its generation, so it reads as empty once the object is
// destroyed. Objects are created and destroyed on the main thread of a live context.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <string>
#include <vector>

namespace Engine {

// A weak, generation-checked name of an object. Cheap to copy; never dangles.
struct ObjectHandle {
  std::uint32_t slot = 0;        // 0 is "none"
  std::uint32_t generation = 0;
  bool operator==(const ObjectHandle&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  // Unique for the whole process; never reused.
  std::int64_t GetInstanceID() const { return instanceId_; }
  ObjectHandle handle() const { return handle_; }

  // True while the object is alive and not yet marked for destruction.
  bool IsAlive() const;

  // Resolves a handle to its live object, or nullptr.
  static Object* Resolve(ObjectHandle handle);
  static bool IsAlive(ObjectHandle handle) { return Resolve(handle) != nullptr; }
  // Number of live objects (for tests and leak checks).
  static std::size_t LiveCount();

 protected:
  // Called by destruction paths: the handle reads as empty from now on, although the
  // memory stays until the owner frees it.
  void MarkDestroyed();
  bool destroyed_ = false;

 private:
  std::string name_;
  std::int64_t instanceId_;
  ObjectHandle handle_;
};

// Engine-object equality: a destroyed object compares equal to none.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->handle() : ObjectHandle{}), ptr_(object) {}
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return ptr_ && Object::Resolve(handle_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool IsValid() const { return get() != nullptr; }
  ObjectHandle handle() const { return handle_; }
  void reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  ObjectHandle handle_{};
  T* ptr_ = nullptr;
};

template <typename T, typename U>
Ref<T> RefCast(const Ref<U>& r) {
  return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace Engine
