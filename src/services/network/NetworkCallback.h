#pragma once
// A callback for the reachability controller that knows which callback it is, so that the
// same one registered twice is recognised: a free function, or a method on an object, are
// the same callback whenever they name the same function (and object); a callable given
// with a key is the same as any other with that key; a callable without a key is unique.
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace com::brenhal::gameplay::service {

class NetworkCallback {
 public:
  NetworkCallback() = default;
  NetworkCallback(void (*function)()) : call_(function) {
    static_assert(sizeof function <= sizeof method_);
    std::memcpy(method_, &function, sizeof function);
  }
  template <class F, class = std::enable_if_t<std::is_invocable_r_v<void, F&> &&
                                              !std::is_same_v<std::decay_t<F>, NetworkCallback>>>
  NetworkCallback(F callable) : call_(std::move(callable)), unique_(std::make_shared<char>()) {}
  NetworkCallback(const void* key, std::function<void()> callable) : call_(std::move(callable)), object_(key) {}
  template <class T>
  static NetworkCallback Of(T* target, void (T::*method)()) {
    NetworkCallback c(target, [target, method] { (target->*method)(); });
    c.type_ = std::type_index(typeid(T));
    static_assert(sizeof method <= sizeof c.method_);
    std::memcpy(c.method_, &method, sizeof method);
    return c;
  }

  void operator()() const {
    if (call_) call_();
  }
  explicit operator bool() const { return static_cast<bool>(call_); }
  bool operator==(const NetworkCallback& o) const {
    if (unique_ || o.unique_) return unique_ == o.unique_;
    return object_ == o.object_ && type_ == o.type_ && std::memcmp(method_, o.method_, sizeof method_) == 0;
  }

 private:
  struct Any {};
  std::function<void()> call_;
  const void* object_ = nullptr;
  std::type_index type_ = std::type_index(typeid(void));
  unsigned char method_[sizeof(void (Any::*)()) * 2] = {};
  std::shared_ptr<char> unique_;  // set for callables without a key
};

}  // namespace com::brenhal::gameplay::service
