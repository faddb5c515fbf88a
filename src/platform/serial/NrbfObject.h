#pragma once
// An object graph in the shape the binary record format stores it: class instances with
// named, typed members, and arrays of objects. Values are null, a boolean, a 32-bit
// integer, a single or double float (bit patterns kept, NaN payloads included), a UTF-8
// string, or another object. Graphs are trees or shared DAGs, never cycles (the reader
// rejects those). Plain data: any thread, one writer at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/serial/NrbfFormat.h"

namespace Engine {

class NrbfObject;

struct NrbfNull {
  bool operator==(const NrbfNull&) const = default;
};

using NrbfValue =
    std::variant<NrbfNull, bool, std::int32_t, float, double, std::string, std::shared_ptr<const NrbfObject>>;

// How a member is declared in its class record. `typeName`/`libraryName` are used by the
// SystemClass (type name) and Class (type name and library) kinds; `primitive` by Primitive.
struct NrbfMemberType {
  NrbfBinaryType binaryType = NrbfBinaryType::Object;
  NrbfPrimitiveType primitive = NrbfPrimitiveType::None;
  std::string typeName;
  std::string libraryName;

  static NrbfMemberType OfPrimitive(NrbfPrimitiveType type);
  static NrbfMemberType OfObject();
  static NrbfMemberType OfObjectArray();
  static NrbfMemberType OfSystemClass(std::string name);
  static NrbfMemberType OfClass(std::string name, std::string library);
  bool operator==(const NrbfMemberType&) const = default;
};

struct NrbfMember {
  std::string name;
  NrbfMemberType type;
  NrbfValue value;
};

class NrbfObject {
 public:
  enum class Kind { Class, ObjectArray };

  // The names of a class, held once and shared by all its instances.
  struct ClassInfo {
    std::string className;
    std::string libraryName;
  };

  // A class instance. An empty library means a class of the core system library, which the
  // format names by no library record.
  static std::shared_ptr<NrbfObject> MakeClass(std::string className, std::string libraryName);
  static std::shared_ptr<NrbfObject> MakeClass(std::shared_ptr<const ClassInfo> info);
  static std::shared_ptr<NrbfObject> MakeObjectArray(std::vector<NrbfValue> elements);

  Kind GetKind() const { return _kind; }
  const std::string& ClassName() const { return _class->className; }
  const std::string& LibraryName() const { return _class->libraryName; }
  bool IsSystemClass() const { return _class->libraryName.empty(); }

  std::vector<NrbfMember>& Members() { return _members; }
  const std::vector<NrbfMember>& Members() const { return _members; }
  std::vector<NrbfValue>& Elements() { return _elements; }
  const std::vector<NrbfValue>& Elements() const { return _elements; }

  void AddMember(std::string name, NrbfMemberType type, NrbfValue value);
  // The member of that name, or null.
  const NrbfMember* FindMember(std::string_view name) const;

 private:
  Kind _kind = Kind::Class;
  static const std::shared_ptr<const ClassInfo>& Unnamed();

  std::shared_ptr<const ClassInfo> _class = Unnamed();  // never null; empty names for an array
  std::vector<NrbfMember> _members;
  std::vector<NrbfValue> _elements;
};

}  // namespace Engine
