#pragma once
// Routines: work that spans frames, written as C++20 coroutines.
//
//   Routine Blink() { while (true) { Toggle(); co_await Seconds{0.5f}; } }
//   RoutineHandle h = StartRoutine(Blink());
//
// A routine started on a component runs synchronously up to its first wait, is resumed
// once per frame after the per-frame hooks, and dies when its owner's object is
// deactivated or destroyed (disabling only the component does not stop it). Waits:
//   NextFrame{}          resumes on the next frame
//   Seconds{t}           scaled game time; t <= 0 resumes on the next frame
//   RealSeconds{t}       unscaled time
//   Until{pred}          resumes on the first frame (from the next one on) where pred() is true
//   EndOfFrame{}         resumes at the end of this frame, after rendering
//   Milliseconds{ms}     a timer wait on unscaled time, resumed at the end of a frame
//   co_await other()     runs a nested routine to its end, then continues
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/time/Time.h"

namespace Engine {

class RoutineScheduler;

enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, RealSeconds, Until, EndOfFrame, Timer };

struct NextFrame {};
struct Seconds {
  float seconds;
};
struct RealSeconds {
  float seconds;
};
struct EndOfFrame {};
struct Milliseconds {
  double milliseconds;
};
struct Until {
  std::function<bool()> predicate;
};

// Where a started routine waits: which list or queue of the scheduler holds it.
enum class RoutineWhere : std::uint8_t { None, Frame, EndOfFrame, Scaled, Real, Timer, Due, Started };

// The state of one started routine. It lives inside the root routine's own frame (so the
// scheduler's walk touches one piece of memory per routine), hot fields first.
struct RoutineEntry {
  std::coroutine_handle<> top;  // innermost routine, the one to resume
  std::int64_t frame = 0;       // frame in which the wait began
  double until = 0;             // time (scaled or unscaled) to wait for
  WaitKind wait = WaitKind::None;
  bool finished = false;
  RoutineWhere where = RoutineWhere::None;
  bool linked = false;          // in its owner's list
  std::uint32_t pos = 0;        // index in the list named by where
  std::uint64_t seq = 0;        // start order: routines due together resume in this order
  std::uint32_t index = 0;      // the scheduler's slot
  std::coroutine_handle<> root;
  const void* owner = nullptr;  // the owning component, or null for free-standing tasks
  RoutineEntry* ownerPrev = nullptr;  // the owner's routines, first started first
  RoutineEntry* ownerNext = nullptr;
  std::unique_ptr<std::function<bool()>> predicate;  // only while waiting on a condition
};

class Routine {
 public:
  struct promise_type {
    // Frames come from a pool of cache-line-aligned blocks: neighbours in the scheduler's
    // walk are neighbours in memory, and a frame starts on a line of its own.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
    RoutineEntry state;                        // used when this routine is a root
    RoutineEntry* entry = nullptr;             // the root's state, for nested routines too
    std::coroutine_handle<> parent = nullptr;  // who awaits this one, if nested
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    template <typename W>
    auto await_transform(W wait);
    auto await_transform(Routine child);
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
  }
  ~Routine() { Destroy(); }

  bool Done() const { return !handle_ || handle_.done(); }
  std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, nullptr); }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  std::coroutine_handle<promise_type> handle_;
};

// Names one started routine; Stop() is harmless when it already ended.
struct RoutineHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  bool IsRunning() const;
  void Stop() const;
};

namespace detail {
// Records the wait on the routine's entry. Inline and specialised by kind: it runs on every
// suspension.
template <WaitKind kind>
inline void BeginWait(RoutineEntry* entry, std::coroutine_handle<> self, double amount = 0) {
  entry->top = self;
  entry->wait = kind;
  entry->frame = Time::frameCount();
  if constexpr (kind == WaitKind::Seconds) entry->until = Time::timeAsDouble() + amount;
  if constexpr (kind == WaitKind::RealSeconds || kind == WaitKind::Timer)
    entry->until = Time::unscaledTimeAsDouble() + amount;
  if (entry->predicate) [[unlikely]] entry->predicate.reset();
}
inline void BeginWait(RoutineEntry* entry, std::coroutine_handle<> self, std::function<bool()> predicate) {
  BeginWait<WaitKind::Until>(entry, self);
  entry->predicate = std::make_unique<std::function<bool()>>(std::move(predicate));
}
}  // namespace detail

template <typename W>
auto Routine::promise_type::await_transform(W wait) {
  struct Awaiter {
    RoutineEntry* entry;
    W wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
      if constexpr (std::is_same_v<W, NextFrame>) {
        detail::BeginWait<WaitKind::NextFrame>(entry, h);
      } else if constexpr (std::is_same_v<W, Seconds>) {
        detail::BeginWait<WaitKind::Seconds>(entry, h, wait.seconds);
      } else if constexpr (std::is_same_v<W, RealSeconds>) {
        detail::BeginWait<WaitKind::RealSeconds>(entry, h, wait.seconds);
      } else if constexpr (std::is_same_v<W, EndOfFrame>) {
        detail::BeginWait<WaitKind::EndOfFrame>(entry, h);
      } else if constexpr (std::is_same_v<W, Milliseconds>) {
        detail::BeginWait<WaitKind::Timer>(entry, h, wait.milliseconds / 1000.0);
      } else if constexpr (std::is_same_v<W, Until>) {
        detail::BeginWait(entry, h, std::move(wait.predicate));
      } else {
        static_assert(sizeof(W) == 0, "not a routine wait");
      }
    }
    void await_resume() const noexcept {}
  };
  return Awaiter{entry, std::move(wait)};
}

inline auto Routine::promise_type::await_transform(Routine child) {
  struct Awaiter {
    RoutineEntry* entry;
    Routine child;
    bool await_ready() const noexcept { return child.Done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parentHandle) {
      auto& cp = std::coroutine_handle<promise_type>::from_address(child_address()).promise();
      cp.entry = entry;
      cp.parent = parentHandle;
      entry->top = std::coroutine_handle<promise_type>::from_address(child_address());
      // Run the child at once, up to its first wait.
      return std::coroutine_handle<promise_type>::from_address(child_address());
    }
    void await_resume() const noexcept {}
    void* child_address() { return childHandle().address(); }
    std::coroutine_handle<promise_type> childHandle() {
      if (!h) h = child.Release();
      return h;
    }
    ~Awaiter() {
      if (h) h.destroy();
    }
    std::coroutine_handle<promise_type> h = nullptr;
  };
  return Awaiter{entry, std::move(child)};
}

inline std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.parent) {
    if (p.entry) p.entry->top = p.parent;
    return p.parent;  // continue the awaiting routine at once
  }
  if (p.entry) p.entry->finished = true;
  return std::noop_coroutine();
}

}  // namespace Engine
