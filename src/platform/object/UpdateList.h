#pragma once
// The behaviours walked in one frame phase, in execution order (then enable order). Owned by
// the World, one per phase. Changes made while the list is walked take effect at the start
// of the next walk. Removals leave holes that the walk skips and that are closed up once
// they are 1/64 of the list; additions are appended when they sort last (the usual
// case) and merged in otherwise. Storage is kept between frames: once the list has grown
// to its size, enables and disables allocate nothing.
#include <cstdint>
#include <vector>

#include "platform/context/WalkGuard.h"
#include "platform/object/FramePhase.h"

namespace Engine {

class Behaviour;

class UpdateList {
 public:
  explicit UpdateList(FramePhase phase) : phase_(phase) {}
  void Add(Behaviour* b, std::uint64_t sequence);
  void Remove(Behaviour* b);
  void Walk();
  // The same walk, telling `before` which behaviour runs next (a profiler that splits the
  // phase's time by kind of behaviour); the plain walk stays free of it.
  using BeforeHook = void (*)(void* context, const Behaviour& next);
  void Walk(BeforeHook before, void* context);
  std::size_t size() const { return items_.size() - holes_ + pending_.size(); }

 private:
  struct Item {
    Behaviour* b;  // null once removed; the key stays so that the order stays searchable
    int order;
    std::uint64_t sequence;
  };
  static bool Before(const Item& a, const Item& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  }
  void Flush();
  void CloseGaps();
  void Renumber(std::size_t from, std::size_t to);
  template <typename Visit>
  void WalkWith(Visit&& visit);

  FramePhase phase_;
  std::vector<Item> items_;
  std::vector<Item> pending_;  // added since the last walk, in any order
  std::vector<Item> merged_;   // scratch of Flush, kept for its storage
  std::size_t holes_ = 0;
  std::size_t firstHole_ = 0;
  WalkGuard walk_;
};

}  // namespace Engine
