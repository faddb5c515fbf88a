/*
 * Keeps entries in a vector in the order they were added and finds them by key through a separate
 * table of positions. Add, IndexOf and Rehash all follow the same probe path from a key's hash, so
 * they agree on where a key belongs. The entries and their hashes grow in step, and the table is
 * enlarged before an insertion, never after.
 */
#include "core/binarydata/OrderedDictionary.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <utility>

#include "platform/context/Assert.h"

namespace com::brenhal::core {

namespace {

std::size_t HashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

// Slots for `count` keys with the table at most half full.
std::size_t SlotsFor(std::size_t count) { return std::bit_ceil(std::max<std::size_t>(8, count * 2)); }

}  // namespace

// The table must not be empty, or the mask would be meaningless; IndexOf checks for that and Add
// grows the table first. With 8 slots, hash 13 starts at slot 5 and goes on to 6, 7 and then 0.
// The search ends because a table at most half full has an empty slot.
std::size_t OrderedDictionary::SlotOf(std::string_view key, std::size_t hash) const {
  const std::size_t mask = _slots.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::int32_t position = _slots[slot];
    if (position == kEmpty) return slot;
    const auto at = static_cast<std::size_t>(position);
    // Comparing hashes first spares most string comparisons; the key decides, since different keys
    // can share a hash.
    if (_hashes[at] == hash && _entries[at]._key == key) return slot;
  }
}

// Slots must be a power of two larger than the number of entries. Stored hashes are reused, and no
// keys are compared because those present are already unique.
void OrderedDictionary::Rehash(std::size_t slots) {
  _slots.assign(slots, kEmpty);
  const std::size_t mask = slots - 1;
  for (std::size_t at = 0; at < _entries.size(); ++at) {
    std::size_t slot = _hashes[at] & mask;
    while (_slots[slot] != kEmpty) slot = (slot + 1) & mask;
    _slots[slot] = static_cast<std::int32_t>(at);
  }
}

bool OrderedDictionary::Add(std::string key, BinaryValue value) {
  // Four keys fit in 8 slots; the fifth asks for bit_ceil(10), which is 16. Growing comes before
  // SlotOf, as a rehash would make the found slot stale.
  if (_slots.size() < SlotsFor(_entries.size() + 1)) Rehash(SlotsFor(_entries.size() + 1));
  const std::size_t hash = HashOf(key);
  const std::size_t slot = SlotOf(key, hash);
  if (_slots[slot] != kEmpty) return false;
  // Count() is read before the entry is appended, so it is the new entry's position.
  _slots[slot] = Count();
  _hashes.push_back(hash);
  _entries.push_back({std::move(key), std::move(value)});
  return true;
}

void OrderedDictionary::Reserve(std::size_t count) {
  _entries.reserve(count);
  _hashes.reserve(count);
  if (_slots.size() < SlotsFor(count)) Rehash(SlotsFor(count));
}

int OrderedDictionary::IndexOf(std::string_view key) const {
  if (_slots.empty()) return -1;
  const std::int32_t position = _slots[SlotOf(key, HashOf(key))];
  return position == kEmpty ? -1 : position;
}

const OrderedDictionary::Entry& OrderedDictionary::At(int index) const {
  ENGINE_ASSERT(index >= 0 && index < Count(), "position outside the collection");
  return _entries[static_cast<std::size_t>(index)];
}

void OrderedDictionary::Set(int index, BinaryValue value) {
  ENGINE_ASSERT(index >= 0 && index < Count(), "position outside the collection");
  _entries[static_cast<std::size_t>(index)]._value = std::move(value);
}

namespace {

// Floats compare by bit pattern, so NaN equals the same NaN and 0 differs from -0.
bool SameValue(const BinaryValue& a, const BinaryValue& b) {
  // Different kinds are unequal even when the numbers match, such as int 1 and float 1. The
  // std::get calls below rely on this, as they throw on another kind.
  if (a.index() != b.index()) return false;
  if (const float* x = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  if (const double* x = std::get_if<double>(&a))
    return std::bit_cast<std::uint64_t>(*x) == std::bit_cast<std::uint64_t>(std::get<double>(b));
  return a == b;
}

}  // namespace

// Order counts: the same pairs added in a different order compare unequal.
bool OrderedDictionary::operator==(const OrderedDictionary& other) const {
  if (_entries.size() != other._entries.size()) return false;
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    if (_entries[i]._key != other._entries[i]._key) return false;
    if (!SameValue(_entries[i]._value, other._entries[i]._value)) return false;
  }
  return true;
}

}  // namespace com::brenhal::core
