/*
 * Turns an object graph into one binary message by working through a queue. Writing an object
 * emits its values, but a value that is another object emits only a reference, takes the next id
 * and joins the queue, so no call recurses into the graph. With a single library in use, the root
 * is 1, the library 2, its members A and B are 3 and 4, and an object first met inside A is 5 and
 * is written after B. One counter serves objects, strings and libraries, so the order of NextId
 * calls decides the bytes.
 */
#include "platform/serial/NrbfWriter.h"

#include <deque>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/context/Assert.h"
#include "platform/serial/NrbfBytes.h"

namespace Engine {
namespace {

// Holds the state of a single message. Nothing is reset, so an instance serves one Write call.
class GraphWriter {
 public:
  explicit GraphWriter(std::string& out) : _emit(out) {}

  void Write(const NrbfObject& root) {
    _emit.Record(NrbfRecordType::SerializedStreamHeader);
    // Must equal the id the root gets below, which is 1 because that is the first call to NextId.
    _emit.Int32(1);   // root id
    _emit.Int32(-1);  // header id
    _emit.Int32(1);   // major version
    _emit.Int32(0);   // minor version
    _pending.push_back({&root, NextId()});
    _lastReferenced = &root;
    while (!_pending.empty()) {
      // Copied out before the pop, because the front entry is destroyed by it.
      Pending next = _pending.front();
      _pending.pop_front();
      WriteObject(*next.object, next.id);
    }
    _emit.Record(NrbfRecordType::MessageEnd);
  }

 private:
  struct Pending {
    // Not owned; the caller's graph has to stay alive and unchanged until Write returns.
    const NrbfObject* object;
    std::int32_t id;
  };

  std::int32_t NextId() { return _nextId++; }

  // Emits a record on the first use of a name, so it may only be called between records, never
  // after another record has been started.
  std::int32_t LibraryId(const std::string& name) {
    auto found = _libraries.find(name);
    if (found != _libraries.end()) return found->second;
    std::int32_t id = NextId();
    _libraries.emplace(name, id);
    _emit.Record(NrbfRecordType::BinaryLibrary);
    _emit.Int32(id);
    _emit.String(name);
    return id;
  }

  // Layouts are found by a hash of the class and member declarations, then compared in full
  // with the first object written with that layout: no key text is built per object.
  static void Mix(std::size_t& hash, std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); }

  static std::size_t LayoutHash(const NrbfObject& object) {
    std::hash<std::string_view> text;
    std::size_t hash = text(object.ClassName());
    Mix(hash, text(object.LibraryName()));
    for (const NrbfMember& member : object.Members()) {
      Mix(hash, text(member.name));
      // Packs both enums into one number: binary type 3 with primitive 8 mixes in 3 * 256 + 8 =
      // 776.
      Mix(hash, static_cast<std::size_t>(member.type.binaryType) * 256 + static_cast<std::size_t>(member.type.primitive));
      Mix(hash, text(member.type.typeName));
      Mix(hash, text(member.type.libraryName));
    }
    return hash;
  }

  // Values are not compared, only declarations. Member order counts, since a ClassWithId record
  // carries no names or types and its values are read by the earlier declaration.
  static bool SameLayout(const NrbfObject& a, const NrbfObject& b) {
    if (a.ClassName() != b.ClassName() || a.LibraryName() != b.LibraryName()) return false;
    if (a.Members().size() != b.Members().size()) return false;
    for (std::size_t i = 0; i < a.Members().size(); ++i)
      if (a.Members()[i].name != b.Members()[i].name || !(a.Members()[i].type == b.Members()[i].type)) return false;
    return true;
  }

  // The id is that of the first object written with this layout, which later ClassWithId records
  // name as the source of their declarations.
  struct Layout {
    const NrbfObject* exemplar;
    std::int32_t id;
  };

  void WriteObject(const NrbfObject& object, std::int32_t id) {
    if (object.GetKind() == NrbfObject::Kind::ObjectArray) {
      _emit.Record(NrbfRecordType::ArraySingleObject);
      _emit.Int32(id);
      _emit.Int32(static_cast<std::int32_t>(object.Elements().size()));
      for (const NrbfValue& element : object.Elements()) WriteValue(NrbfMemberType::OfObject(), element);
      return;
    }
    // Different layouts can share a hash, so each hash keeps a list and SameLayout decides. For
    // objects 3 and 5 of one layout, 3 gets the full class record and 5 writes ClassWithId, 5, 3.
    std::vector<Layout>& candidates = _layouts[LayoutHash(object)];
    const Layout* known = nullptr;
    for (const Layout& layout : candidates)
      if (SameLayout(*layout.exemplar, object)) known = &layout;
    if (known != nullptr) {
      _emit.Record(NrbfRecordType::ClassWithId);
      _emit.Int32(id);
      _emit.Int32(known->id);
    } else {
      candidates.push_back({&object, id});
      WriteClassRecord(object, id);
    }
    for (const NrbfMember& member : object.Members()) WriteValue(member.type, member.value);
  }

  void WriteClassRecord(const NrbfObject& object, std::int32_t id) {
    std::int32_t library = 0;
    // Library ids are settled before the class record starts, because LibraryId may emit a record
    // of its own. The class's own library goes first and so takes the lower id when both are new.
    if (!object.IsSystemClass()) library = LibraryId(object.LibraryName());
    std::map<std::string, std::int32_t> memberLibraries;
    for (const NrbfMember& member : object.Members())
      if (member.type.binaryType == NrbfBinaryType::Class)
        memberLibraries[member.type.libraryName] = LibraryId(member.type.libraryName);

    _emit.Record(object.IsSystemClass() ? NrbfRecordType::SystemClassWithMembersAndTypes
                                        : NrbfRecordType::ClassWithMembersAndTypes);
    _emit.Int32(id);
    _emit.String(object.ClassName());
    _emit.Int32(static_cast<std::int32_t>(object.Members().size()));
    // The declarations go out in three passes: all names, then all type bytes, then the extra data
    // of those types that have any. A primitive member followed by a class member gives two names,
    // two type bytes, the primitive's byte, then the type name and library id.
    for (const NrbfMember& member : object.Members()) _emit.String(member.name);
    for (const NrbfMember& member : object.Members()) _emit.Byte(static_cast<std::uint8_t>(member.type.binaryType));
    for (const NrbfMember& member : object.Members()) {
      switch (member.type.binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
          _emit.Byte(static_cast<std::uint8_t>(member.type.primitive));
          break;
        case NrbfBinaryType::SystemClass:
          _emit.String(member.type.typeName);
          break;
        case NrbfBinaryType::Class:
          _emit.String(member.type.typeName);
          _emit.Int32(memberLibraries.at(member.type.libraryName));
          break;
        default:
          break;
      }
    }
    if (!object.IsSystemClass()) _emit.Int32(library);
  }

  // Writes the bare bytes with no tag, so the reader must already know the type from the class
  // record or a type byte. Nothing is converted: an Int32 value in a Single member is a mismatch,
  // not a number to cast.
  void WritePrimitive(NrbfPrimitiveType type, const NrbfValue& value) {
    switch (type) {
      case NrbfPrimitiveType::Boolean:
        ENGINE_ASSERT(std::holds_alternative<bool>(value), "a Boolean member holds another kind of value");
        _emit.Byte(std::get<bool>(value) ? 1 : 0);
        return;
      case NrbfPrimitiveType::Int32:
        ENGINE_ASSERT(std::holds_alternative<std::int32_t>(value), "an Int32 member holds another kind of value");
        _emit.Int32(std::get<std::int32_t>(value));
        return;
      case NrbfPrimitiveType::Single:
        ENGINE_ASSERT(std::holds_alternative<float>(value), "a Single member holds another kind of value");
        _emit.Single(std::get<float>(value));
        return;
      case NrbfPrimitiveType::Double:
        ENGINE_ASSERT(std::holds_alternative<double>(value), "a Double member holds another kind of value");
        _emit.Double(std::get<double>(value));
        return;
      default:
        ENGINE_ASSERT(false, "the writer has no encoding for this primitive type");
    }
  }

  // Used where the declared type does not fix the value's kind, such as a bool in an object array,
  // so the type byte has to travel with the value.
  void WriteTypedPrimitive(NrbfPrimitiveType type, const NrbfValue& value) {
    _emit.Record(NrbfRecordType::MemberPrimitiveTyped);
    _emit.Byte(static_cast<std::uint8_t>(type));
    WritePrimitive(type, value);
  }

  // A reference to something already written spends an id of its own, as Mono's does,
  // except when it names the very thing the previous reference value named.
  void WriteReferenceTo(const void* identity, std::int32_t id) {
    _emit.Record(NrbfRecordType::MemberReference);
    _emit.Int32(id);
    // The spent id is dropped, leaving a gap. If the next id is 9, two references in a row to
    // object 3 both write 3, but only the first uses up 9, and the next new object gets 10.
    if (identity != _lastReferenced) NextId();
    _lastReferenced = identity;
  }

  void WriteString(const std::string& text) {
    // Zero can mean "not written yet" because ids start at 1. Non-empty strings are not looked up:
    // equal texts are written again, each with a new id.
    if (text.empty() && _emptyStringId != 0) {
      WriteReferenceTo(&_emptyStringId, _emptyStringId);
      return;
    }
    std::int32_t id = NextId();
    if (text.empty()) _emptyStringId = id;
    // The field's address merely serves as a unique identity for the empty string. Other strings
    // store null, so a following reference to an earlier object spends an id.
    _lastReferenced = text.empty() ? static_cast<const void*>(&_emptyStringId) : nullptr;
    _emit.Record(NrbfRecordType::BinaryObjectString);
    _emit.Int32(id);
    _emit.String(text);
  }

  // Only a declared primitive is written untagged; otherwise the value's own kind picks the
  // record. Nulls and primitives leave _lastReferenced alone, so in A, null, A the second A spends
  // no id.
  void WriteValue(const NrbfMemberType& type, const NrbfValue& value) {
    if (type.binaryType == NrbfBinaryType::Primitive) {
      WritePrimitive(type.primitive, value);
      return;
    }
    if (std::holds_alternative<NrbfNull>(value)) {
      _emit.Record(NrbfRecordType::ObjectNull);
    } else if (std::holds_alternative<bool>(value)) {
      WriteTypedPrimitive(NrbfPrimitiveType::Boolean, value);
    } else if (std::holds_alternative<std::int32_t>(value)) {
      WriteTypedPrimitive(NrbfPrimitiveType::Int32, value);
    } else if (std::holds_alternative<float>(value)) {
      WriteTypedPrimitive(NrbfPrimitiveType::Single, value);
    } else if (std::holds_alternative<double>(value)) {
      WriteTypedPrimitive(NrbfPrimitiveType::Double, value);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      WriteString(*text);
    } else {
      const auto& object = std::get<std::shared_ptr<const NrbfObject>>(value);
      ENGINE_ASSERT(object != nullptr, "an object value is empty; use NrbfNull for null");
      auto seen = _objectIds.find(object.get());
      if (seen != _objectIds.end()) {
        WriteReferenceTo(object.get(), seen->second);
        return;
      }
      // The id is fixed here, ahead of the object's own record, so the reference points forward
      // and WriteObject must later use this same id.
      std::int32_t id = NextId();
      // An object owned by this one pointer alone fills no other place in the graph, so it
      // is never met again and needs no entry.
      if (object.use_count() > 1) _objectIds.emplace(object.get(), id);
      _lastReferenced = object.get();
      _emit.Record(NrbfRecordType::MemberReference);
      _emit.Int32(id);
      _pending.push_back({object.get(), id});
    }
  }

  NrbfEmitter _emit;
  std::int32_t _nextId = 1;
  std::int32_t _emptyStringId = 0;
  const void* _lastReferenced = nullptr;  // what the latest string or object value named
  std::unordered_map<std::string, std::int32_t> _libraries;
  std::unordered_map<std::size_t, std::vector<Layout>> _layouts;
  std::unordered_map<const NrbfObject*, std::int32_t> _objectIds;
  std::deque<Pending> _pending;
};

}  // namespace

std::string NrbfWriter::Write(const NrbfObject& root) {
  std::string out;
  GraphWriter(out).Write(root);
  return out;
}

}  // namespace Engine
