#pragma once
// The store's ordered key-value collection: entries keep the position they were added at,
// and are found by key or by position. Keys are unique. A value is one of the five kinds
// the store saves (bool, 32-bit int, float, double, string). Main thread only.
//
// Keys are found through an open-addressed table of positions (linear probing, at most half
// full), with each key's hash kept beside its entry: a key is stored once, in its entry, and
// an addition allocates nothing once Reserve has made room.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace com::brenhal::core {

using BinaryValue = std::variant<bool, int, float, double, std::string>;

class OrderedDictionary {
 public:
  struct Entry {
    std::string _key;
    BinaryValue _value;
  };

  int Count() const { return static_cast<int>(_entries.size()); }
  // Appends the entry and returns its position; false (and nothing added) for a key that is
  // already there.
  bool Add(std::string key, BinaryValue value);
  // Room for that many entries in all, so that filling a known count does not regrow.
  void Reserve(std::size_t count);
  // The position of the key, or -1.
  int IndexOf(std::string_view key) const;
  bool Contains(std::string_view key) const { return IndexOf(key) >= 0; }

  // Positions must be in [0, Count()).
  const Entry& At(int index) const;
  void Set(int index, BinaryValue value);

  const std::vector<Entry>& Entries() const { return _entries; }
  bool operator==(const OrderedDictionary& other) const;

 private:
  // The table slot holding `key`'s position, or the empty slot where it would go.
  std::size_t SlotOf(std::string_view key, std::size_t hash) const;
  void Rehash(std::size_t slots);

  std::vector<Entry> _entries;
  std::vector<std::size_t> _hashes;   // per entry
  std::vector<std::int32_t> _slots;   // positions, kEmpty where none; a power of two long
  static constexpr std::int32_t kEmpty = -1;
};

}  // namespace com::brenhal::core
