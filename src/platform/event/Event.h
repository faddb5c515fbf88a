#pragma once
// Event<Args...>: a multicast notification with subscription tokens. Listeners may be added
// or removed while the event is being raised: a listener added during a raise is first
// called by the next raise; a listener removed during a raise is not called afterwards.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/context/WalkGuard.h"

namespace Engine {

using EventToken = std::uint64_t;

template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  EventToken Add(Listener listener) {
    EventToken token = ++lastToken_;
    entries_.push_back({token, std::move(listener)});
    return token;
  }
  EventToken operator+=(Listener listener) { return Add(std::move(listener)); }

  // Removes the listener with this token; returns whether one was there.
  bool Remove(EventToken token) {
    for (auto& e : entries_) {
      if (e.token == token && e.listener) {
        e.listener = nullptr;
        dirty_ = true;
        Compact();
        return true;
      }
    }
    return false;
  }

  void Clear() {
    for (auto& e : entries_) e.listener = nullptr;
    dirty_ = true;
    Compact();
  }

  bool HasListeners() const {
    for (const auto& e : entries_)
      if (e.listener) return true;
    return false;
  }
  std::size_t Count() const {
    std::size_t n = 0;
    for (const auto& e : entries_)
      if (e.listener) ++n;
    return n;
  }

  // Calls every listener in the order they were added.
  void Invoke(Args... args) {
    {
      WalkGuard::Scope raising(walk_);
      const std::size_t n = entries_.size();
      for (std::size_t i = 0; i < n; ++i) {
        // Copy: the listener may remove itself (which clears the stored function).
        if (entries_[i].listener) {
          Listener call = entries_[i].listener;
          call(args...);
        }
      }
    }
    Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Entry {
    EventToken token;
    Listener listener;
  };
  void Compact() {
    if (!walk_.Idle() || !dirty_) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.listener; });
    dirty_ = false;
  }
  std::vector<Entry> entries_;
  EventToken lastToken_ = 0;
  WalkGuard walk_;  // removals during a raise only clear the entry; it is erased after
  bool dirty_ = false;
};

}  // namespace Engine
