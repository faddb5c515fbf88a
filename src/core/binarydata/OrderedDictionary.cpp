#include "core/binarydata/OrderedDictionary.h"

#include <bit>
#include <utility>

#include "platform/context/Assert.h"

namespace com::brenhal::core {

bool OrderedDictionary::Add(std::string key, BinaryValue value) {
  if (!_positions.try_emplace(key, Count()).second) return false;
  _entries.push_back({std::move(key), std::move(value)});
  return true;
}

void OrderedDictionary::Reserve(std::size_t count) {
  _entries.reserve(count);
  _positions.reserve(count);
}

int OrderedDictionary::IndexOf(std::string_view key) const {
  auto found = _positions.find(std::string(key));
  return found == _positions.end() ? -1 : found->second;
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
  if (a.index() != b.index()) return false;
  if (const float* x = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  if (const double* x = std::get_if<double>(&a))
    return std::bit_cast<std::uint64_t>(*x) == std::bit_cast<std::uint64_t>(std::get<double>(b));
  return a == b;
}

}  // namespace

bool OrderedDictionary::operator==(const OrderedDictionary& other) const {
  if (_entries.size() != other._entries.size()) return false;
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    if (_entries[i]._key != other._entries[i]._key) return false;
    if (!SameValue(_entries[i]._value, other._entries[i]._value)) return false;
  }
  return true;
}

}  // namespace com::brenhal::core
