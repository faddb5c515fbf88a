#include "platform/object/UpdateList.h"

#include <algorithm>

#include "platform/object/Component.h"

namespace Engine {

// listIndex_: -1 not listed; >= 0 position in items_; <= -2 position -(index + 2) in pending_.
void UpdateList::Add(Behaviour* b, std::uint64_t sequence) {
  std::int32_t& index = b->listIndex_[static_cast<std::size_t>(phase_)];
  if (index != -1) return;
  index = -2 - static_cast<std::int32_t>(pending_.size());
  pending_.push_back({b, b->ExecutionOrder(), sequence});
}

void UpdateList::Remove(Behaviour* b) {
  std::int32_t& index = b->listIndex_[static_cast<std::size_t>(phase_)];
  if (index == -1) return;
  if (index <= -2) {
    pending_[static_cast<std::size_t>(-2 - index)].b = nullptr;
  } else {
    const auto at = static_cast<std::size_t>(index);
    items_[at].b = nullptr;
    firstHole_ = holes_ == 0 ? at : std::min(firstHole_, at);
    ++holes_;
  }
  index = -1;
}

void UpdateList::Renumber(std::size_t from, std::size_t to) {
  const auto phase = static_cast<std::size_t>(phase_);
  for (std::size_t k = from; k < to; ++k) items_[k].b->listIndex_[phase] = static_cast<std::int32_t>(k);
}

void UpdateList::CloseGaps() {
  std::size_t kept = firstHole_;
  for (std::size_t i = firstHole_; i < items_.size(); ++i)
    if (items_[i].b) items_[kept++] = items_[i];
  items_.resize(kept);
  Renumber(firstHole_, kept);
  holes_ = 0;
}

void UpdateList::Flush() {
  if (pending_.empty() && !holes_) return;
  walk_.CheckEdit("an update list is rebuilt while it is walked");
  std::erase_if(pending_, [](const Item& p) { return p.b == nullptr; });
  if (!pending_.empty()) {
    // Keys are unique (sequences are), so an unstable sort gives the one order.
    std::sort(pending_.begin(), pending_.end(), Before);
    if (items_.empty() || Before(items_.back(), pending_.front())) {
      // The usual case: re-enabled behaviours of the last execution order go at the end.
      const std::size_t from = items_.size();
      items_.insert(items_.end(), pending_.begin(), pending_.end());
      Renumber(from, items_.size());
    } else {
      // Everything from the first hole or insertion point on is rewritten, holes dropped.
      auto first = std::lower_bound(items_.begin(), items_.end(), pending_.front(), Before);
      std::size_t lo = static_cast<std::size_t>(first - items_.begin());
      if (holes_) lo = std::min(lo, firstHole_);
      merged_.clear();
      std::size_t i = lo, j = 0;
      while (i < items_.size() || j < pending_.size()) {
        if (i < items_.size() && !items_[i].b) {
          ++i;
        } else if (j == pending_.size() || (i < items_.size() && Before(items_[i], pending_[j]))) {
          merged_.push_back(items_[i++]);
        } else {
          merged_.push_back(pending_[j++]);
        }
      }
      items_.resize(lo);
      items_.insert(items_.end(), merged_.begin(), merged_.end());
      Renumber(lo, items_.size());
      holes_ = 0;
    }
    pending_.clear();
  }
  // Removed entries stay as holes until they are 1/64 of the list. Closing them up costs the
  // length of the list, so it is not done for each; but every hole costs the walk a branch
  // it mispredicts, so not too many are left standing either.
  if (holes_ && holes_ * 64 >= items_.size()) CloseGaps();
}

template <typename Visit>
void UpdateList::WalkWith(Visit&& visit) {
  // The hook each phase calls, indexed by FramePhase.
  static constexpr void (Behaviour::*kHooks[kFramePhaseCount])() = {
#define ENGINE_PHASE_HOOK(name) &Behaviour::name,
      ENGINE_FRAME_PHASES(ENGINE_PHASE_HOOK)
#undef ENGINE_PHASE_HOOK
  };
  walk_.CheckEdit("an update list is walked from inside its own walk (a frame phase run from inside itself)");
  Flush();
  WalkGuard::Scope walking(walk_);
  const auto hook = kHooks[static_cast<std::size_t>(phase_)];
  // Indexed, not iterated: a hook may remove entries (they read as null), never reallocate.
  const std::size_t n = items_.size();
  const Item* items = items_.data();
  for (std::size_t k = 0; k < n; ++k)
    if (Behaviour* b = items[k].b) {
      visit(*b);
      (b->*hook)();
    }
}

void UpdateList::Walk() {
  WalkWith([](const Behaviour&) {});
}

void UpdateList::Walk(BeforeHook before, void* context) {
  WalkWith([before, context](const Behaviour& b) { before(context, b); });
}

}  // namespace Engine
