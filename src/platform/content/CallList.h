/*
 * Runs calls bound from JSON, then listeners added by code. ReadJson passes each entry to
 * ReadCall, which looks up the target's type and method and reads fixed arguments ahead of time,
 * so Invoke has only to resolve the target and call. A call carries either fixed arguments from
 * the content or, when dynamic, the values passed to Invoke. Both reach the method as an array of
 * std::any.
 */
#pragma once
// CallList<Args...>: a list of calls wired in content (target, method name, fixed arguments
// or the list's own arguments), plus listeners added by code at run time. Invoke runs the
// content calls in their order, then the run-time listeners. A call whose target is gone is
// skipped.
//
//   "_onGameEventInvoked": [
//     {"target": {"component": "Door:DoorOpener"}, "method": "Open"},
//     {"target": {"object": "Lamp"}, "method": "SetActive", "args": [false]},
//     {"target": {"component": "Hud:Score"}, "method": "OnHit", "dynamic": true}
//   ]
#include <any>
#include <typeindex>
#include <vector>

#include "platform/content/TypeRegistry.h"
#include "platform/event/Event.h"

namespace Engine {

template <typename... Args>
class CallList {
 public:
  void Invoke(Args... args) {
    for (Call& call : calls_) {
      Object* target = Object::Resolve(call.target);
      if (!target) continue;
      void* self = call.type->cast(target);
      if (!self) continue;
      if (call.dynamic) {
        // Each dynamic call gets fresh copies of the arguments. The spare slot keeps the array
        // from having length zero when Args is empty.
        std::any forwarded[sizeof...(Args) + 1] = {std::any(std::decay_t<Args>(args))...};
        call.method->invoke(self, forwarded);
      } else {
        call.method->invoke(self, call.fixedArgs.data());
      }
    }
    runtime_.Invoke(args...);
  }

  EventToken AddListener(std::function<void(Args...)> listener) { return runtime_.Add(std::move(listener)); }
  void RemoveListener(EventToken token) { runtime_.Remove(token); }
  void RemoveAllListeners() { runtime_.Clear(); }
  std::size_t GetPersistentEventCount() const { return calls_.size(); }

  // A bad entry is left out while the rest are kept: of three entries with a broken second one,
  // two remain. Only a value that is not an array fails as a whole, and then out keeps the calls
  // it had.
  static bool ReadJson(const Json& j, CallList& out, ReadContext& ctx) {
    if (!j.is_array()) {
      ctx.Error("expected an array of calls, got " + JsonKind(j));
      return false;
    }
    out.calls_.clear();
    for (std::size_t i = 0; i < j.size(); ++i) {
      ReadContext::FieldScope scope(ctx, "[" + std::to_string(i) + "]");
      Call call;
      if (ReadCall(j[i], call, ctx)) out.calls_.push_back(std::move(call));
    }
    return true;
  }

 private:
  struct Call {
    ObjectHandle target;
    const TypeInfo* type = nullptr;
    const MethodInfo* method = nullptr;
    std::vector<std::any> fixedArgs;
    bool dynamic = false;
  };

  static bool ReadCall(const Json& j, Call& call, ReadContext& ctx) {
    if (!j.is_object() || !j.contains("target") || !j.contains("method") || !j["method"].is_string()) {
      ctx.Error("a call needs \"target\" and \"method\"");
      return false;
    }
    // An unknown key is reported but does not drop the call.
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "target" && it.key() != "method" && it.key() != "args" && it.key() != "dynamic")
        ctx.Error("unknown key '" + it.key() + "' in a call");
    Ref<Object> target;
    if (!ReadValue(j["target"], target, ctx) || !target) return false;
    const std::string method = j["method"].get<std::string>();
    call.type = TypeRegistry::Of(target.get());
    call.method = call.type ? call.type->FindMethod(method) : nullptr;
    if (!call.method) {
      ctx.Error("'" + target->name() + "' has no bindable method '" + method + "'");
      return false;
    }
    call.target = target.handle();
    if (auto d = j.find("dynamic"); d != j.end()) {
      ReadContext::FieldScope scope(ctx, "dynamic");
      if (!ReadValue(*d, call.dynamic, ctx)) return false;
    }
    // Dynamic calls return before args is looked at, so a call with both uses the list's own
    // arguments.
    if (call.dynamic) {
      const std::vector<std::type_index> mine = {std::type_index(typeid(std::decay_t<Args>))...};
      // Types must match exactly and in order, with references and const stripped from Args: a
      // list of int does not fit a method that takes float.
      if (call.method->params != mine) {
        ctx.Error("method '" + method + "' does not take this list's arguments");
        return false;
      }
      return true;
    }
    const Json args = j.value("args", Json::array());
    if (!args.is_array() || args.size() != call.method->params.size()) {
      ctx.Error("method '" + method + "' takes " + std::to_string(call.method->params.size()) + " argument(s)");
      return false;
    }
    // The spare slot gives data() an element to point at even when the method takes no arguments.
    call.fixedArgs.resize(args.size() + 1);
    for (std::size_t k = 0; k < args.size(); ++k)
      if (!call.method->readParam[k](args[k], call.fixedArgs[k], ctx)) return false;
    return true;
  }

  std::vector<Call> calls_;
  Event<Args...> runtime_;
};

}  // namespace Engine
