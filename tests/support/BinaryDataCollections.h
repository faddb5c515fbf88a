/*
 * Turns a typed, ordered collection into text that can be compared exactly, and supplies a fixed
 * collection to try it on. DumpCollection walks the entries in stored order and passes keys and
 * string values through HexBytes, so control characters can't break a line. The order of the Add
 * calls is part of the expected data, because each dump line starts with the entry's position. The
 * functions share no state.
 */
#pragma once
// Collections for the binary data store's tests, and a dump of one in the text the Mono
// peer (tools/nrbfpeer) prints, so each side's reading of a file can be compared line for
// line. StandardCollection is the peer's "write" collection, entry for entry.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "core/binarydata/OrderedDictionary.h"

namespace Engine::Testing {

// Iterating as unsigned char matters: a negative char would widen to ffffffc3 and be cut to "ff".
// As written, the bytes c3 a9 give "c3a9".
inline std::string HexBytes(const std::string& bytes) {
  std::string text;
  char digits[3];
  for (unsigned char byte : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", byte);
    text += digits;
  }
  return text;
}

// One line per entry: position, key as UTF-8 hex, kind, value (floats as their bits).
inline std::string DumpCollection(const com::brenhal::core::OrderedDictionary& collection) {
  std::string out;
  int position = 0;
  for (const auto& entry : collection.Entries()) {
    std::string kind, text;
    char buffer[32];
    if (const bool* b = std::get_if<bool>(&entry._value)) {
      kind = "bool";
      text = *b ? "1" : "0";
    } else if (const int* i = std::get_if<int>(&entry._value)) {
      kind = "int";
      text = std::to_string(*i);
    } else if (const float* f = std::get_if<float>(&entry._value)) {
      kind = "float";
      // The bits keep what decimal text would lose: -0.0f prints 80000000, and a NaN keeps its
      // sign and payload.
      std::snprintf(buffer, sizeof buffer, "%08x", std::bit_cast<std::uint32_t>(*f));
      text = buffer;
    } else if (const double* d = std::get_if<double>(&entry._value)) {
      kind = "double";
      std::snprintf(buffer, sizeof buffer, "%016llx",
                    static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(*d)));
      text = buffer;
    } else {
      kind = "string";
      text = HexBytes(std::get<std::string>(entry._value));
    }
    // The first standard entry gives "0 626f6f6c2e74727565 bool 1". An empty key or string leaves
    // its field empty but keeps the spaces around it.
    out += std::to_string(position++) + " " + HexBytes(entry._key) + " " + kind + " " + text + "\n";
  }
  return out;
}

// The platform's NaN constants (what 0/0 gives on this hardware), not the C++ library's.
inline float PlatformNanF() { return std::bit_cast<float>(0xFFC00000u); }
inline double PlatformNan() { return std::bit_cast<double>(0xFFF8000000000000ull); }

inline com::brenhal::core::OrderedDictionary StandardCollection() {
  com::brenhal::core::OrderedDictionary d;
  const float inff = std::numeric_limits<float>::infinity();
  const double inf = std::numeric_limits<double>::infinity();
  d.Add("bool.true", true);
  d.Add("bool.false", false);
  d.Add("int.zero", 0);
  d.Add("int.min", std::numeric_limits<int>::min());
  d.Add("int.max", std::numeric_limits<int>::max());
  d.Add("int.negative", -42);
  d.Add("float.nan", PlatformNanF());
  d.Add("float.+inf", inff);
  d.Add("float.-inf", -inff);
  d.Add("float.-0", -0.0f);
  d.Add("float.max", std::numeric_limits<float>::max());
  // This is the smallest subnormal, bits 00000001, which .NET calls Epsilon;
  // numeric_limits::epsilon() is a different number.
  d.Add("float.epsilon", std::numeric_limits<float>::denorm_min());
  d.Add("float.third", 1.0f / 3.0f);
  d.Add("double.nan", PlatformNan());
  d.Add("double.+inf", inf);
  d.Add("double.-inf", -inf);
  d.Add("double.-0", -0.0);
  d.Add("double.max", std::numeric_limits<double>::max());
  d.Add("double.epsilon", std::numeric_limits<double>::denorm_min());
  d.Add("double.tenth", 0.1);
  d.Add("string.empty", std::string());
  d.Add("", std::string("empty key"));
  d.Add("string.empty.again", std::string());
  d.Add("string.accents", std::string("d\u00e9j\u00e0 vu \u00e7a"));
  d.Add("string.cjk", std::string("\u4e2d\u6587\u5b57"));
  d.Add("string.emoji", std::string("\U0001F600\U0001F3AE"));
  d.Add("\u043a\u043b\u044e\u0447", std::string("\u0437\u043d\u0430\u0447\u0435\u043d\u0438\u0435"));
  d.Add("string.long", std::string(300, 'x'));
  // The explicit length of 16 carries the text past its embedded NUL; without it the string would
  // end after "nul".
  d.Add("string.control", std::string("tab\tline\nnul\0end", 16));
  // Starting at Count() makes each generated key's number equal its position: 29 named entries
  // come first, so this begins at "key.29" and ends at "key.999". The kind follows i % 5, so 31
  // gives the int -254511 and 32 the float 4.0.
  for (int i = d.Count(); i < 1000; ++i) {
    std::string key = "key." + std::to_string(i);
    switch (i % 5) {
      case 0: d.Add(key, i % 2 == 0); break;
      case 1: d.Add(key, i * 7919 - 500000); break;
      case 2: d.Add(key, static_cast<float>(i) / 8.0f); break;
      case 3: d.Add(key, i * 0.25 + 0.1); break;
      default: d.Add(key, "value \u00e9 " + std::to_string(i)); break;
    }
  }
  return d;
}

}  // namespace Engine::Testing
