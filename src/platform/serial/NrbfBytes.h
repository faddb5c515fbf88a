#pragma once
// The primitive encodings of the .NET binary record format ([MS-NRBF]), for code that writes
// or reads a message of a known layout straight to or from bytes: little-endian integers,
// IEEE floats with their bit patterns as they are, and LengthPrefixedString (the UTF-8 byte
// count in 7-bit groups, low group first, then the bytes). NrbfEmitter appends to a string;
// NrbfCursor reads from a view and answers false, never past the end, on bytes that run out
// or a length that cannot be. Plain data: any thread.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/serial/NrbfFormat.h"

namespace Engine {

// Appends to `out` through its own cursor, so that each write is a bounds check and a copy:
// the string is grown ahead (with zeros) and cut to the bytes written when the emitter goes.
// Nothing else may touch `out` while an emitter on it lives.
class NrbfEmitter {
 public:
  explicit NrbfEmitter(std::string& out) : _out(out), _size(out.size()) {}
  ~NrbfEmitter() { _out.resize(_size); }
  NrbfEmitter(const NrbfEmitter&) = delete;
  NrbfEmitter& operator=(const NrbfEmitter&) = delete;

  // Room for `count` more bytes without growing again.
  void Reserve(std::size_t count) {
    if (_out.size() - _size < count) _out.resize(_size + count);
  }

  void Byte(std::uint8_t value) { *Room(1) = static_cast<char>(value); }
  void Record(NrbfRecordType type) { Byte(static_cast<std::uint8_t>(type)); }
  void Int32(std::int32_t value) { Little(static_cast<std::uint32_t>(value), 4); }
  void Single(float value) { Little(std::bit_cast<std::uint32_t>(value), 4); }
  void Double(double value) { Little(std::bit_cast<std::uint64_t>(value), 8); }
  void Bytes(std::string_view bytes) {
    if (!bytes.empty()) std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
  }
  void String(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
      Byte(static_cast<std::uint8_t>(length | 0x80));
      length >>= 7;
    }
    Byte(static_cast<std::uint8_t>(length));
    Bytes(text);
  }

 private:
  // The next `count` bytes of the output, counted as written. Inlined everywhere: a message
  // is mostly writes of one to eight bytes, where a call would cost more than the write.
  [[gnu::always_inline]] char* Room(std::size_t count) {
    if (_out.size() - _size < count) [[unlikely]] Grow(count);
    char* at = _out.data() + _size;
    _size += count;
    return at;
  }
  void Grow(std::size_t count) { _out.resize(std::max(_out.size() * 2, _size + count + 64)); }

  [[gnu::always_inline]] void Little(std::uint64_t bits, int count) {
    char* at = Room(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) at[i] = static_cast<char>(static_cast<std::uint8_t>(bits >> (8 * i)));
  }

  std::string& _out;
  std::size_t _size;  // bytes of `_out` written so far
};

class NrbfCursor {
 public:
  explicit NrbfCursor(std::string_view bytes, std::size_t at = 0) : _bytes(bytes), _pos(at > bytes.size() ? bytes.size() : at) {}

  std::size_t Position() const { return _pos; }
  std::size_t Left() const { return _bytes.size() - _pos; }
  bool AtEnd() const { return _pos == _bytes.size(); }

  bool Byte(std::uint8_t& value) {
    if (Left() < 1) return false;
    value = static_cast<std::uint8_t>(_bytes[_pos++]);
    return true;
  }
  bool Int32(std::int32_t& value) {
    std::uint64_t bits = 0;
    if (!Little(bits, 4)) return false;
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    return true;
  }
  bool Single(float& value) {
    std::uint64_t bits = 0;
    if (!Little(bits, 4)) return false;
    value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    return true;
  }
  bool Double(double& value) {
    std::uint64_t bits = 0;
    if (!Little(bits, 8)) return false;
    value = std::bit_cast<double>(bits);
    return true;
  }
  // The string's bytes, viewed in place. Lengths of 2^31 or more are refused, as the format
  // allows no more.
  bool String(std::string_view& text) {
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      std::uint8_t part = 0;
      if (!Byte(part) || (shift == 28 && part > 0x07)) return false;
      length |= static_cast<std::uint32_t>(part & 0x7F) << shift;
      if ((part & 0x80) == 0) break;
    }
    if (length > Left()) return false;
    text = _bytes.substr(_pos, length);
    _pos += length;
    return true;
  }
  // True, and past them, when the next bytes are exactly `expected`.
  bool Skip(std::string_view expected) {
    if (_bytes.substr(_pos, expected.size()) != expected) return false;
    _pos += expected.size();
    return true;
  }

 private:
  [[gnu::always_inline]] bool Little(std::uint64_t& bits, int count) {
    if (Left() < static_cast<std::size_t>(count)) return false;
    const char* at = _bytes.data() + _pos;
    for (int i = 0; i < count; ++i) bits |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(at[i])) << (8 * i);
    _pos += static_cast<std::size_t>(count);
    return true;
  }

  std::string_view _bytes;
  std::size_t _pos;
};

}  // namespace Engine
