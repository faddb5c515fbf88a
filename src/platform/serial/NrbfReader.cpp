/*
 * Turns the bytes of one message into a graph of NrbfObject, or into a text that describes the
 * first fault. Parser makes one forward pass over the records: it stores values straight into
 * their slots, files objects, strings, libraries and class layouts by id, and sets references
 * aside. After the message end Resolve fills those references, refusing cycles and overlong chains
 * before it links objects through them. The root is looked up last, by the id from the header.
 * Checks fail by throwing Malformed, which Read turns into the error result.
 */
#include "platform/serial/NrbfReader.h"

#include <bit>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {
namespace {

// Thrown only inside this file, caught by Read: the first fault ends the parse.
struct Malformed {
  std::string text;
};

// What a full class record declares. It is filed under that record's object id, and a later
// ClassWithId record names the id to reuse it.
struct ClassLayout {
  std::shared_ptr<const NrbfObject::ClassInfo> info;
  std::vector<std::string> memberNames;
  std::vector<NrbfMemberType> memberTypes;
};

// Good for one message: the position, the budget and the id tables are never reset.
class Parser {
 public:
  explicit Parser(std::string_view bytes) : _bytes(bytes) {
    // A 9-byte ClassWithId record makes a whole object of its class's members; this bounds
    // what a small file can make the reader allocate.
    _copyBudget = bytes.size() * 64 + 1024 * 1024;
  }

  std::shared_ptr<const NrbfObject> Parse() {
    ReadHeader();
    for (;;) {
      // Taken before the type byte is read, so that an error can name the record's own position.
      std::size_t at = _pos;
      auto type = static_cast<NrbfRecordType>(Byte());
      if (type == NrbfRecordType::MessageEnd) break;
      if (type == NrbfRecordType::BinaryLibrary) {
        ReadLibrary();
        continue;
      }
      if (type == NrbfRecordType::BinaryObjectString) {
        // No slot holds this string, so the graph can reach it only through a reference.
        ReadStringRecord(nullptr);
        continue;
      }
      if (!IsObjectRecord(type)) Fail(RecordText(type, at) + " cannot stand at the top level");
      std::int32_t id = 0;
      // Any object may stand here, not just the root. Those that the root does not reach are
      // checked too, then freed with the parser.
      ReadObjectRecord(type, 1, id);
    }
    if (_pos != _bytes.size())
      Fail(std::to_string(_bytes.size() - _pos) + " bytes follow the message end at byte " + std::to_string(_pos - 1));
    // Must come before the root is handed out: until then a slot waiting for a reference holds
    // null.
    Resolve();
    // Only objects are searched, so a message whose root id names a string is refused.
    auto root = _objects.find(_rootId);
    if (root == _objects.end())
      Fail("the root object " + std::to_string(_rootId) + " is not in the message");
    return root->second;
  }

 private:
  // A slot to fill once every record has been read. The address stays good because member and
  // element vectors get their full size before any value is read into them.
  struct PendingReference {
    NrbfValue* slot;
    std::int32_t from;
    std::int32_t id;
    NrbfBinaryType type;  // of the member it fills
  };

  [[noreturn]] static void Fail(std::string text) { throw Malformed{std::move(text)}; }

  void Need(std::size_t count, const char* what) {
    // Compares with what is left rather than adding to _pos, so a huge count cannot wrap around;
    // _pos never passes the end.
    if (_bytes.size() - _pos < count)
      Fail("truncated: " + std::string(what) + " at byte " + std::to_string(_pos) + " needs " +
           std::to_string(count) + " bytes, " + std::to_string(_bytes.size() - _pos) + " are left");
  }

  std::uint8_t Byte(const char* what = "a record type") {
    Need(1, what);
    return static_cast<std::uint8_t>(_bytes[_pos++]);
  }

  std::uint32_t UInt32(const char* what) {
    Need(4, what);
    std::uint32_t value = 0;
    // The low byte comes first: 2C 01 00 00 gives 0x2C + (0x01 << 8) = 300.
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(_bytes[_pos++])) << (8 * i);
    return value;
  }
  std::int32_t Int32(const char* what) { return static_cast<std::int32_t>(UInt32(what)); }

  std::uint64_t UInt64(const char* what) {
    Need(8, what);
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(_bytes[_pos++])) << (8 * i);
    return value;
  }

  // A count that is followed by at least one byte per item.
  std::size_t Count(const char* what) {
    std::size_t at = _pos;
    std::int32_t count = Int32(what);
    if (count < 0) Fail(std::string(what) + " at byte " + std::to_string(at) + " is negative (" + std::to_string(count) + ")");
    // Stops a false count before the caller allocates for it: a count of 1000 with 40 bytes left
    // fails here.
    if (static_cast<std::size_t>(count) > _bytes.size() - _pos)
      Fail(std::string(what) + " at byte " + std::to_string(at) + " is " + std::to_string(count) +
           ", beyond the " + std::to_string(_bytes.size() - _pos) + " bytes left");
    return static_cast<std::size_t>(count);
  }

  std::string String(const char* what) {
    std::size_t at = _pos;
    std::uint32_t length = 0;
    // The length comes in groups of seven bits, low group first, and the high bit of a byte says
    // that another follows. AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
    for (int shift = 0; shift <= 28; shift += 7) {
      std::uint8_t part = Byte(what);
      // The fifth group starts at bit 28 and may add three bits, for at most 2^31 - 1. A
      // continuation bit here also exceeds 0x07, so there is never a sixth group.
      if (shift == 28 && part > 0x07)
        Fail(std::string("the length of ") + what + " at byte " + std::to_string(at) + " is beyond 2^31");
      length |= static_cast<std::uint32_t>(part & 0x7F) << shift;
      if ((part & 0x80) == 0) break;
    }
    if (length > _bytes.size() - _pos)
      Fail(std::string("the length of ") + what + " at byte " + std::to_string(at) + " is " + std::to_string(length) +
           ", beyond the " + std::to_string(_bytes.size() - _pos) + " bytes left");
    std::string text(_bytes.substr(_pos, length));
    _pos += length;
    return text;
  }

  static std::string RecordText(NrbfRecordType type, std::size_t at) {
    return "record type " + std::to_string(static_cast<int>(type)) + " at byte " + std::to_string(at);
  }

  // The record types that ReadObjectRecord can take; Parse and ReadValue both ask here before
  // calling it.
  static bool IsObjectRecord(NrbfRecordType type) {
    return type == NrbfRecordType::ClassWithId || type == NrbfRecordType::SystemClassWithMembersAndTypes ||
           type == NrbfRecordType::ClassWithMembersAndTypes || type == NrbfRecordType::ArraySingleObject;
  }

  void ReadHeader() {
    std::size_t at = _pos;
    auto type = static_cast<NrbfRecordType>(Byte());
    if (type != NrbfRecordType::SerializedStreamHeader)
      Fail("the message does not start with a header: " + RecordText(type, at));
    _rootId = Int32("the root id");
    // Read only to move past it; its value is not used.
    Int32("the header id");
    std::int32_t major = Int32("the major version");
    std::int32_t minor = Int32("the minor version");
    if (major != 1 || minor != 0)
      Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
  }

  // Reads the id of a new object, array or string, which share one set of ids. Library ids are
  // kept apart, so a library and an object may both be 2. The caller files the id once it has
  // something to file.
  std::int32_t ObjectId(const char* what) {
    std::size_t at = _pos;
    std::int32_t id = Int32(what);
    if (id <= 0) Fail(std::string(what) + " at byte " + std::to_string(at) + " is not positive (" + std::to_string(id) + ")");
    if (_objects.count(id) != 0 || _strings.count(id) != 0)
      Fail("object id " + std::to_string(id) + " at byte " + std::to_string(at) + " is defined twice");
    return id;
  }

  void ReadLibrary() {
    std::size_t at = _pos;
    std::int32_t id = Int32("a library id");
    std::string name = String("a library name");
    if (!_libraries.emplace(id, std::move(name)).second)
      Fail("library id " + std::to_string(id) + " at byte " + std::to_string(at) + " is defined twice");
  }

  // Into `slot` when one is given; references to the string copy it from where it was read.
  void ReadStringRecord(NrbfValue* slot) {
    std::int32_t id = ObjectId("a string id");
    std::string* text = nullptr;
    if (slot != nullptr) {
      *slot = String("a string");
      // Points into the slot itself. That stays valid because a slot is filled once, and Resolve
      // writes only to slots that hold a reference.
      text = &std::get<std::string>(*slot);
    } else {
      // A deque keeps its elements in place when it grows at the end, so pointers taken to earlier
      // strings stay good.
      text = &_looseStrings.emplace_back(String("a string"));
    }
    _strings.emplace(id, text);
  }

  NrbfPrimitiveType PrimitiveType(const char* what) {
    std::size_t at = _pos;
    auto type = static_cast<NrbfPrimitiveType>(Byte(what));
    // Accepts the four primitives that NrbfValue can hold; any other type byte ends the parse, as
    // its value could not be stored.
    switch (type) {
      case NrbfPrimitiveType::Boolean:
      case NrbfPrimitiveType::Int32:
      case NrbfPrimitiveType::Single:
      case NrbfPrimitiveType::Double:
        return type;
      default:
        Fail("unsupported primitive type " + std::to_string(static_cast<int>(type)) + " at byte " + std::to_string(at));
    }
  }

  NrbfValue Primitive(NrbfPrimitiveType type) {
    switch (type) {
      case NrbfPrimitiveType::Boolean: {
        std::size_t at = _pos;
        std::uint8_t value = Byte("a Boolean");
        // Any other byte is refused instead of being taken as true.
        if (value > 1) Fail("a Boolean at byte " + std::to_string(at) + " is " + std::to_string(value) + ", not 0 or 1");
        return value == 1;
      }
      case NrbfPrimitiveType::Int32:
        return Int32("an Int32");
      case NrbfPrimitiveType::Single:
        return std::bit_cast<float>(UInt32("a Single"));
      case NrbfPrimitiveType::Double:
        return std::bit_cast<double>(UInt64("a Double"));
      default:
        Fail("unsupported primitive type " + std::to_string(static_cast<int>(type)));
    }
  }

  // Reads what a full class record holds after its object id: the class name, member count, member
  // names, member types and, if asked for, the library id.
  ClassLayout ReadLayout(bool withLibrary) {
    ClassLayout layout;
    std::string name = String("a class name");
    std::size_t count = Count("a member count");
    layout.memberNames.reserve(count);
    for (std::size_t i = 0; i < count; ++i) layout.memberNames.push_back(String("a member name"));
    layout.memberTypes.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      std::size_t at = _pos;
      auto type = static_cast<NrbfBinaryType>(Byte("a member type"));
      if (static_cast<std::uint8_t>(type) > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray))
        Fail("unknown member type " + std::to_string(static_cast<int>(type)) + " at byte " + std::to_string(at));
      // These two are valid type bytes, but this reader has no record handling for them, so they
      // get their own message.
      if (type == NrbfBinaryType::StringArray || type == NrbfBinaryType::PrimitiveArray)
        Fail("unsupported member type " + std::to_string(static_cast<int>(type)) + " at byte " + std::to_string(at));
      layout.memberTypes[i].binaryType = type;
    }
    // A second pass is needed because all the type bytes come first and the details follow, in
    // member order. Object, String and ObjectArray members have no details and take no bytes here.
    for (NrbfMemberType& type : layout.memberTypes) {
      if (type.binaryType == NrbfBinaryType::Primitive) {
        type.primitive = PrimitiveType("a member's primitive type");
      } else if (type.binaryType == NrbfBinaryType::SystemClass) {
        type.typeName = String("a member's class name");
      } else if (type.binaryType == NrbfBinaryType::Class) {
        type.typeName = String("a member's class name");
        type.libraryName = LibraryName(Int32("a member's library id"));
      }
    }
    std::string library;
    if (withLibrary) {
      library = LibraryName(Int32("a library id"));
      // A class record names a library; an empty name would read back as a system class.
      if (library.empty()) Fail("the library of class " + name + " has an empty name");
    }
    layout.info = std::make_shared<const NrbfObject::ClassInfo>(NrbfObject::ClassInfo{std::move(name), std::move(library)});
    return layout;
  }

  // The library record must already have been read, which is why ReadValue accepts one just before
  // a class record.
  std::string LibraryName(std::int32_t id) {
    auto found = _libraries.find(id);
    if (found == _libraries.end()) Fail("reference to missing library " + std::to_string(id));
    return found->second;
  }

  // Reads one object with everything nested in it. The id goes back through `id` so that the
  // caller can note who holds it, and `depth` is 1 at the top level and one more per nested
  // record.
  std::shared_ptr<NrbfObject> ReadObjectRecord(NrbfRecordType type, int depth, std::int32_t& id) {
    // Checked before anything is read, since each level of nesting is also a level of recursion
    // here.
    if (depth > NrbfReader::kMaxNesting)
      Fail("objects nest deeper than " + std::to_string(NrbfReader::kMaxNesting) + " at byte " + std::to_string(_pos));
    if (type == NrbfRecordType::ArraySingleObject) {
      id = ObjectId("an array id");
      std::size_t length = Count("an array length");
      // Made at full length at once, because references and strings keep the addresses of its
      // elements.
      auto array = NrbfObject::MakeObjectArray(std::vector<NrbfValue>(length));
      // Each element is likely an object or a string of its own.
      _objects.reserve(_objects.size() + length + 1);
      _strings.reserve(_strings.size() + length);
      _edges.reserve(_edges.size() + length);
      // Filed before the elements are read, so a nested record that reuses this id is refused as a
      // duplicate.
      _objects.emplace(id, array);
      for (NrbfValue& element : array->Elements()) ReadValue(NrbfMemberType::OfObject(), element, id, depth);
      return array;
    }
    id = ObjectId("an object id");
    const ClassLayout* layout = nullptr;
    if (type == NrbfRecordType::ClassWithId) {
      // The object id of an earlier full class record, not the id of this object.
      std::int32_t metadata = Int32("a metadata id");
      auto found = _layouts.find(metadata);
      if (found == _layouts.end()) Fail("reference to missing class metadata " + std::to_string(metadata));
      layout = &found->second;
    } else {
      ClassLayout read = ReadLayout(type == NrbfRecordType::ClassWithMembersAndTypes);
      // Later insertions do not move a map's stored values, so the pointer stays valid as more
      // classes are read.
      layout = &_layouts.emplace(id, std::move(read)).first->second;
    }
    // Each object is charged for its class names and, per member, the name and one NrbfMember. The
    // charge comes before the allocation, so a refused object is never built. The budget starts at
    // 64 times the size plus 1 MiB: a message of 100 bytes gets 6400 + 1048576 = 1054976.
    std::size_t copied = layout->info->className.size() + layout->info->libraryName.size();
    for (const std::string& name : layout->memberNames) copied += name.size() + sizeof(NrbfMember);
    if (copied > _copyBudget) Fail("the objects expand beyond 64 times the size of the message");
    _copyBudget -= copied;

    auto object = NrbfObject::MakeClass(layout->info);
    _objects.emplace(id, object);
    std::vector<NrbfMember>& members = object->Members();
    members.resize(layout->memberNames.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
      members[i].name = layout->memberNames[i];
      members[i].type = layout->memberTypes[i];
    }
    // Starts only after the vector has its final size, as values may leave pointers to their slots
    // behind.
    for (NrbfMember& member : members) ReadValue(member.type, member.value, id, depth);
    return object;
  }

  // Reads one member or array element into `slot`. A primitive member is bare bytes of its
  // declared type; anything else starts with a record type. In the switch, `return` means the slot
  // is settled, `continue` reads the next record, and `break` leads to the error below, for a
  // record that does not suit the declared type.
  void ReadValue(const NrbfMemberType& type, NrbfValue& slot, std::int32_t owner, int depth) {
    if (type.binaryType == NrbfBinaryType::Primitive) {
      slot = Primitive(type.primitive);
      return;
    }
    for (;;) {
      std::size_t at = _pos;
      auto record = static_cast<NrbfRecordType>(Byte());
      switch (record) {
        case NrbfRecordType::BinaryLibrary:
          ReadLibrary();  // A library may come just before the class record that uses it.
          continue;
        case NrbfRecordType::BinaryObjectString:
          if (type.binaryType != NrbfBinaryType::Object && type.binaryType != NrbfBinaryType::String) break;
          ReadStringRecord(&slot);
          return;
        case NrbfRecordType::MemberPrimitiveTyped: {
          // This record carries its own type byte, which only a member declared as plain Object
          // needs.
          if (type.binaryType != NrbfBinaryType::Object) break;
          NrbfPrimitiveType primitive = PrimitiveType("a primitive type");
          slot = Primitive(primitive);
          return;
        }
        case NrbfRecordType::MemberReference:
          // The target may come later in the message, so even a reference to a known id waits for
          // Resolve.
          _references.push_back({&slot, owner, Int32("a reference id"), type.binaryType});
          return;
        case NrbfRecordType::ObjectNull:
          slot = NrbfNull{};
          return;
        default:
          if (!IsObjectRecord(record)) {
            // Separates numbers the reader does not know, such as 18, from known records that
            // cannot stand here; only the wording of the error differs.
            if (static_cast<std::uint8_t>(record) > static_cast<std::uint8_t>(NrbfRecordType::MethodReturn) ||
                (static_cast<std::uint8_t>(record) > 17 && static_cast<std::uint8_t>(record) < 21))
              Fail("unknown " + RecordText(record, at));
            break;
          }
          if (type.binaryType == NrbfBinaryType::String) break;
          {
            std::int32_t childId = 0;
            auto child = ReadObjectRecord(record, depth + 1, childId);
            _edges.push_back({owner, childId});
            // Linked at once, as records nested in each other form a tree: each brings a new id,
            // so this alone cannot close a cycle.
            slot = std::shared_ptr<const NrbfObject>(std::move(child));
          }
          return;
      }
      Fail("unsupported " + RecordText(record, at) + " for a member of type " +
           std::to_string(static_cast<int>(type.binaryType)));
    }
  }

  // Works in three steps: copy referenced strings and note an edge for each referenced object,
  // check the whole set of edges, then link the objects. Linking earlier could leave shared
  // pointers in a ring that would never be freed.
  void Resolve() {
    for (const PendingReference& reference : _references) {
      // A reference holds what the record it names could hold in its place.
      const bool textFits = reference.type == NrbfBinaryType::Object || reference.type == NrbfBinaryType::String;
      // An id is in one table at most, since ObjectId refuses duplicates, so the order of the two
      // lookups does not matter.
      if (auto text = _strings.find(reference.id); text != _strings.end()) {
        if (!textFits) Fail("a reference to string " + std::to_string(reference.id) + " fills a member that holds no text");
        *reference.slot = *text->second;
      } else if (_objects.count(reference.id) != 0) {
        if (reference.type == NrbfBinaryType::String)
          Fail("a reference to object " + std::to_string(reference.id) + " fills a member that holds text");
        // Joins the edges noted for nested records, so the check below sees both kinds of link.
        _edges.push_back({reference.from, reference.id});
      } else {
        Fail("reference to missing object " + std::to_string(reference.id));
      }
    }
    // Cycles are refused before any object holds another, so a refused graph frees cleanly.
    for (const auto& [from, to] : _edges) _children[from].push_back(to);
    _height.reserve(_objects.size());
    // Starts from every object, not just the root, so a cycle that the root does not reach is
    // refused as well.
    for (const auto& [id, object] : _objects) Height(id, 1);
    // Referenced strings are already in place and are not found in _objects, so this pass leaves
    // them alone.
    for (const PendingReference& reference : _references)
      if (auto object = _objects.find(reference.id); object != _objects.end())
        *reference.slot = std::shared_ptr<const NrbfObject>(object->second);
  }

  // The longest chain of objects from `id` down (1 for an object that holds none), where
  // `depth` is the object's own depth (1 at the top); refuses cycles and chains whose
  // deepest object lies beyond the limit.
  int Height(std::int32_t id, int depth) {
    // 0 means not seen yet, kVisiting means on the current path, and a positive number is the
    // finished height. The reference survives the insertions made by the recursion, as a map does
    // not move its values.
    auto& state = _height[id];
    if (state == kVisiting) Fail("object " + std::to_string(id) + " refers back to itself (a cycle)");
    if (state == 0) {
      // Also bounds the recursion, which goes one call deeper per object in a chain.
      if (depth > NrbfReader::kMaxNesting) TooDeep();
      state = kVisiting;
      int height = 1;
      // Two objects that hold nothing have height 1, so an object that holds both has height 1 + 1
      // = 2.
      if (auto children = _children.find(id); children != _children.end())
        for (std::int32_t child : children->second) height = std::max(height, 1 + Height(child, depth + 1));
      _height[id] = height;
      return height;
    }
    // A shared object is measured once, but each path to it is checked. At depth 3 with height 4,
    // its deepest object lies at 3 + 4 - 1 = 6.
    if (depth + state - 1 > NrbfReader::kMaxNesting) TooDeep();
    return state;
  }

  [[noreturn]] static void TooDeep() {
    Fail("objects nest deeper than " + std::to_string(NrbfReader::kMaxNesting));
  }

  static constexpr int kVisiting = -1;

  std::string_view _bytes;
  std::size_t _pos = 0;
  // What the class instances may still use up; it only goes down.
  std::size_t _copyBudget = 0;
  std::int32_t _rootId = 0;
  std::unordered_map<std::int32_t, std::string> _libraries;
  std::unordered_map<std::int32_t, ClassLayout> _layouts;
  std::unordered_map<std::int32_t, std::shared_ptr<NrbfObject>> _objects;
  std::unordered_map<std::int32_t, const std::string*> _strings;  // where each string was read to
  std::deque<std::string> _looseStrings;                           // those read outside any object
  std::vector<PendingReference> _references;
  // Pairs of holder id and held id, from nested records and references alike; Resolve groups them
  // into _children.
  std::vector<std::pair<std::int32_t, std::int32_t>> _edges;
  std::unordered_map<std::int32_t, std::vector<std::int32_t>> _children;
  std::unordered_map<std::int32_t, int> _height;
};

}  // namespace

// The graph holds its own copies of all names and text, so the caller may drop `bytes` afterwards.
// A fault gives a null root and its text, while success gives an empty text.
NrbfReader::Result NrbfReader::Read(std::string_view bytes) {
  try {
    Parser parser(bytes);
    return {parser.Parse(), {}};
  } catch (const Malformed& fault) {
    return {nullptr, fault.text};
  }
}

}  // namespace Engine
