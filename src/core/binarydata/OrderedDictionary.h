#pragma once
// The store's ordered key-value collection: entries keep the position they were added at,
// and are found by key or by position. Keys are unique. A value is one of the five kinds
// the store saves (bool, 32-bit int, float, double, string). Main thread only.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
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
  std::vector<Entry> _entries;
  std::unordered_map<std::string, int> _positions;
};

}  // namespace com::brenhal::core
