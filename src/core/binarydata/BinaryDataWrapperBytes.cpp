// The wrapper's message written and read in one pass. The layout is fixed by the class:
//   header; the wrapper's library (2) and the system library (3); the wrapper (1) naming the
//   dictionary (4), which names its entry array (5); the array's references to entries
//   6 .. 5+n; then the entries in order, the first with the DictionaryEntry class record and
//   the rest as ClassWithId of it, each followed by its key and value; message end.
// Strings take the next id as they are written, after the entries'. The first empty string
// is written once; each later one is a reference to it, which spends an id unless the string
// or object written just before was the empty string too (see NrbfWriter).
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "core/binarydata/BinaryDataWrapper.h"
#include "platform/serial/NrbfBytes.h"
#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"

namespace com::brenhal::core {
namespace {

using Engine::NrbfCursor;
using Engine::NrbfEmitter;
using Engine::NrbfPrimitiveType;
using Engine::NrbfRecordType;

constexpr std::int32_t kFirstEntryId = 6;

// Everything before the entry count: the records of an empty wrapper, less its count and end.
const std::string& Prefix() {
  static const std::string prefix = [] {
    std::string empty = Engine::NrbfWriter::Write(*BinaryDataWrapper{}.ToRecords());
    return empty.substr(0, empty.size() - 5);  // Int32 length 0, MessageEnd
  }();
  return prefix;
}

// The first entry's class record, after its object id.
const std::string& EntryClassRecord() {
  static const std::string record = [] {
    std::string out;
    {
      NrbfEmitter emit(out);
      emit.String(BinaryDataWrapper::kEntryClassName);
      emit.Int32(2);
      emit.String("_key");
      emit.String("_value");
      emit.Byte(static_cast<std::uint8_t>(Engine::NrbfBinaryType::Object));
      emit.Byte(static_cast<std::uint8_t>(Engine::NrbfBinaryType::Object));
    }
    return out;
  }();
  return record;
}

// The string ids as the writer hands them out.
struct StringIds {
  std::int32_t next;
  std::int32_t empty = 0;        // the empty string's id, once it is written
  bool lastWasEmpty = false;     // the latest string or object written was the empty string
};

void WriteString(NrbfEmitter& emit, StringIds& ids, const std::string& text) {
  if (text.empty() && ids.empty != 0) {
    emit.Record(NrbfRecordType::MemberReference);
    emit.Int32(ids.empty);
    if (!ids.lastWasEmpty) ++ids.next;
    ids.lastWasEmpty = true;
    return;
  }
  const std::int32_t id = ids.next++;
  if (text.empty()) ids.empty = id;
  ids.lastWasEmpty = text.empty();
  emit.Record(NrbfRecordType::BinaryObjectString);
  emit.Int32(id);
  emit.String(text);
}

void WriteTyped(NrbfEmitter& emit, NrbfPrimitiveType type) {
  emit.Record(NrbfRecordType::MemberPrimitiveTyped);
  emit.Byte(static_cast<std::uint8_t>(type));
}

[[gnu::always_inline]] inline bool Is(NrbfCursor& in, NrbfRecordType type) {
  std::uint8_t byte = 0;
  return in.Byte(byte) && byte == static_cast<std::uint8_t>(type);
}

[[gnu::always_inline]] inline bool IsInt32(NrbfCursor& in, std::int32_t expected) {
  std::int32_t value = 0;
  return in.Int32(value) && value == expected;
}

// The bytes of the shortest length prefix of a string that long, which is what is written.
std::size_t PrefixBytes(std::size_t length) {
  std::size_t bytes = 1;
  for (; length >= 0x80; length >>= 7) ++bytes;
  return bytes;
}

// A string record whose type byte is read; false unless it is as WriteString writes it.
bool ReadString(NrbfCursor& in, std::uint8_t record, StringIds& ids, std::string& text) {
  if (record == static_cast<std::uint8_t>(NrbfRecordType::MemberReference)) {
    if (ids.empty == 0 || !IsInt32(in, ids.empty)) return false;
    if (!ids.lastWasEmpty) ++ids.next;
    ids.lastWasEmpty = true;
    text.clear();
    return true;
  }
  std::string_view view;
  if (record != static_cast<std::uint8_t>(NrbfRecordType::BinaryObjectString) || !IsInt32(in, ids.next)) return false;
  const std::size_t start = in.Position();
  if (!in.String(view) || in.Position() - start != PrefixBytes(view.size()) + view.size()) return false;
  if (view.empty()) {
    if (ids.empty != 0) return false;  // the writer refers to the one it has
    ids.empty = ids.next;
  }
  ++ids.next;
  ids.lastWasEmpty = view.empty();
  text.assign(view);
  return true;
}

bool ReadValue(NrbfCursor& in, StringIds& ids, BinaryValue& value) {
  std::uint8_t record = 0;
  if (!in.Byte(record)) return false;
  if (record != static_cast<std::uint8_t>(NrbfRecordType::MemberPrimitiveTyped)) {
    std::string text;
    if (!ReadString(in, record, ids, text)) return false;
    value = std::move(text);
    return true;
  }
  std::uint8_t type = 0;
  if (!in.Byte(type)) return false;
  switch (static_cast<NrbfPrimitiveType>(type)) {
    case NrbfPrimitiveType::Boolean: {
      std::uint8_t b = 0;
      if (!in.Byte(b) || b > 1) return false;
      value = b == 1;
      return true;
    }
    case NrbfPrimitiveType::Int32: {
      std::int32_t i = 0;
      if (!in.Int32(i)) return false;
      value = static_cast<int>(i);
      return true;
    }
    case NrbfPrimitiveType::Single: {
      float f = 0;
      if (!in.Single(f)) return false;
      value = f;
      return true;
    }
    case NrbfPrimitiveType::Double: {
      double d = 0;
      if (!in.Double(d)) return false;
      value = d;
      return true;
    }
    default:
      return false;
  }
}

// The fewest bytes an entry takes: its reference (5), a ClassWithId (9), a key of one
// string record (6 + 1) and a Boolean (3).
constexpr std::size_t kSmallestEntry = 24;

// Into `out`, which the emitter leaves at the bytes written when this returns.
void EncodeInto(const OrderedDictionary& keyedValues, std::string& out) {
  const auto& entries = keyedValues.Entries();
  const auto count = static_cast<std::int32_t>(entries.size());
  std::size_t size = Prefix().size() + EntryClassRecord().size() + 5;
  for (const OrderedDictionary::Entry& entry : entries) {
    size += 40 + entry._key.size();
    if (const auto* text = std::get_if<std::string>(&entry._value)) size += text->size();
  }
  NrbfEmitter emit(out);
  emit.Reserve(size);
  emit.Bytes(Prefix());
  emit.Int32(count);
  for (std::int32_t i = 0; i < count; ++i) {
    emit.Record(NrbfRecordType::MemberReference);
    emit.Int32(kFirstEntryId + i);
  }
  StringIds ids{kFirstEntryId + count};
  for (std::int32_t i = 0; i < count; ++i) {
    const OrderedDictionary::Entry& entry = entries[static_cast<std::size_t>(i)];
    if (i == 0) {
      emit.Record(NrbfRecordType::SystemClassWithMembersAndTypes);
      emit.Int32(kFirstEntryId);
      emit.Bytes(EntryClassRecord());
    } else {
      emit.Record(NrbfRecordType::ClassWithId);
      emit.Int32(kFirstEntryId + i);
      emit.Int32(kFirstEntryId);
    }
    WriteString(emit, ids, entry._key);
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, bool>) {
            WriteTyped(emit, NrbfPrimitiveType::Boolean);
            emit.Byte(v ? 1 : 0);
          } else if constexpr (std::is_same_v<V, int>) {
            WriteTyped(emit, NrbfPrimitiveType::Int32);
            emit.Int32(v);
          } else if constexpr (std::is_same_v<V, float>) {
            WriteTyped(emit, NrbfPrimitiveType::Single);
            emit.Single(v);
          } else if constexpr (std::is_same_v<V, double>) {
            WriteTyped(emit, NrbfPrimitiveType::Double);
            emit.Double(v);
          } else {
            WriteString(emit, ids, v);
          }
        },
        entry._value);
  }
  emit.Record(NrbfRecordType::MessageEnd);
}

}  // namespace

std::string BinaryDataWrapper::Encode() const {
  std::string out;
  EncodeInto(keyedValues, out);
  return out;
}

std::optional<BinaryDataWrapper> BinaryDataWrapper::ReadEncoded(std::string_view bytes) {
  NrbfCursor in(bytes);
  std::int32_t count = 0;
  if (!in.Skip(Prefix()) || !in.Int32(count) || count < 0 ||
      static_cast<std::size_t>(count) > in.Left() / kSmallestEntry)
    return std::nullopt;
  for (std::int32_t i = 0; i < count; ++i)
    if (!Is(in, NrbfRecordType::MemberReference) || !IsInt32(in, kFirstEntryId + i)) return std::nullopt;

  BinaryDataWrapper wrapper;
  wrapper.keyedValues.Reserve(static_cast<std::size_t>(count));
  StringIds ids{kFirstEntryId + count};
  std::string key;
  for (std::int32_t i = 0; i < count; ++i) {
    if (i == 0) {
      if (!Is(in, NrbfRecordType::SystemClassWithMembersAndTypes) || !IsInt32(in, kFirstEntryId) ||
          !in.Skip(EntryClassRecord()))
        return std::nullopt;
    } else if (!Is(in, NrbfRecordType::ClassWithId) || !IsInt32(in, kFirstEntryId + i) ||
               !IsInt32(in, kFirstEntryId)) {
      return std::nullopt;
    }
    std::uint8_t record = 0;
    BinaryValue value;
    if (!in.Byte(record) || !ReadString(in, record, ids, key) || !ReadValue(in, ids, value)) return std::nullopt;
    // A key met twice is refused by the full reading, with its reason.
    if (!wrapper.keyedValues.Add(std::move(key), std::move(value))) return std::nullopt;
  }
  if (!Is(in, NrbfRecordType::MessageEnd) || !in.AtEnd()) return std::nullopt;
  return wrapper;
}

std::optional<BinaryDataWrapper> BinaryDataWrapper::Decode(std::string_view bytes, std::string& error) {
  if (auto wrapper = ReadEncoded(bytes)) return wrapper;
  Engine::NrbfReader::Result result = Engine::NrbfReader::Read(bytes);
  if (!result) {
    error = result.error;
    return std::nullopt;
  }
  return FromRecords(*result.root, error);
}

}  // namespace com::brenhal::core
