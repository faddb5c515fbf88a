#pragma once
// The primitive encodings of the .NET binary record format ([MS-NRBF]), for code that writes
// or reads a message of a known layout straight to or from bytes: little-endian integers,
// IEEE floats with their bit patterns as they are, and LengthPrefixedString (the UTF-8 byte
// count in 7-bit groups, low group first, then the bytes). NrbfEmitter appends to a string;
// NrbfCursor reads from a view and answers false, never past the end, on bytes that run out
// or a length that cannot be. Plain data: any thread.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/serial/NrbfFormat.h"

namespace Engine {

class NrbfEmitter {
 public:
  explicit NrbfEmitter(std::string& out) : _out(out) {}

  void Byte(std::uint8_t value) { _out.push_back(static_cast<char>(value)); }
  void Record(NrbfRecordType type) { Byte(static_cast<std::uint8_t>(type)); }
  void Int32(std::int32_t value) { Little(static_cast<std::uint32_t>(value), 4); }
  void Single(float value) { Little(std::bit_cast<std::uint32_t>(value), 4); }
  void Double(double value) { Little(std::bit_cast<std::uint64_t>(value), 8); }
  void String(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
      Byte(static_cast<std::uint8_t>(length | 0x80));
      length >>= 7;
    }
    Byte(static_cast<std::uint8_t>(length));
    _out.append(text);
  }

 private:
  void Little(std::uint64_t bits, int count) {
    char bytes[8];
    for (int i = 0; i < count; ++i) bytes[i] = static_cast<char>(static_cast<std::uint8_t>(bits >> (8 * i)));
    _out.append(bytes, static_cast<std::size_t>(count));
  }

  std::string& _out;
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
  bool Little(std::uint64_t& bits, int count) {
    if (Left() < static_cast<std::size_t>(count)) return false;
    for (int i = 0; i < count; ++i) bits |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(_bytes[_pos++])) << (8 * i);
    return true;
  }

  std::string_view _bytes;
  std::size_t _pos;
};

}  // namespace Engine
