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
    lastHole_ = holes_ == 0 ? at : std::max(lastHole_, at);
    ++holes_;
  }
  index = -1;
}

void UpdateList::Renumber(std::size_t from, std::size_t to) {
  const auto phase = static_cast<std::size_t>(phase_);
  for (std::size_t k = from; k < to; ++k) items_[k].b->listIndex_[phase] = static_cast<std::int32_t>(k);
}

void UpdateList::Flush() {
  std::erase_if(pending_, [](const Item& p) { return p.b == nullptr; });
  if (pending_.empty() && holes_ == 0) return;
  // Keys are unique (sequences are), so an unstable sort gives the one order.
  std::sort(pending_.begin(), pending_.end(), Before);

  // Only [lo, hi) changes: from the first hole or insertion point to the last one. When as
  // many go as come, everything after that stretch keeps its place.
  std::size_t lo = items_.size(), hi = 0;
  if (holes_) {
    lo = firstHole_;
    hi = lastHole_ + 1;
  }
  if (!pending_.empty()) {
    auto first = std::lower_bound(items_.begin(), items_.end(), pending_.front(), Before);
    auto last = std::upper_bound(items_.begin(), items_.end(), pending_.back(), Before);
    lo = std::min(lo, static_cast<std::size_t>(first - items_.begin()));
    hi = std::max(hi, static_cast<std::size_t>(last - items_.begin()));
  }
  if (holes_ != pending_.size()) hi = items_.size();

  merged_.clear();
  std::size_t i = lo, j = 0;
  while (i < hi || j < pending_.size()) {
    if (i < hi && !items_[i].b) {
      ++i;
    } else if (j == pending_.size() || (i < hi && Before(items_[i], pending_[j]))) {
      merged_.push_back(items_[i++]);
    } else {
      merged_.push_back(pending_[j++]);
    }
  }
  if (hi == items_.size()) items_.resize(lo + merged_.size(), Item{nullptr, 0, 0});
  std::copy(merged_.begin(), merged_.end(), items_.begin() + static_cast<std::ptrdiff_t>(lo));
  Renumber(lo, lo + merged_.size());
  pending_.clear();
  holes_ = 0;
}

void UpdateList::Walk() {
  // The hook each phase calls, indexed by FramePhase.
  static constexpr void (Behaviour::*kHooks[kFramePhaseCount])() = {
#define ENGINE_PHASE_HOOK(name) &Behaviour::name,
      ENGINE_FRAME_PHASES(ENGINE_PHASE_HOOK)
#undef ENGINE_PHASE_HOOK
  };
  Flush();
  const auto hook = kHooks[static_cast<std::size_t>(phase_)];
  // Indexed, not iterated: a hook may remove entries (they read as null), never reallocate.
  const std::size_t n = items_.size();
  const Item* items = items_.data();
  for (std::size_t k = 0; k < n; ++k)
    if (Behaviour* b = items[k].b) (b->*hook)();
}

}  // namespace Engine
