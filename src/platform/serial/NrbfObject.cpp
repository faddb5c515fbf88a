/*
 * Builds the nodes and member declarations of a record graph. The factories fix a node's kind, and
 * its members or elements are then filled in through the accessors or AddMember. Class names sit
 * in a shared ClassInfo, so many instances of one class hold a single copy.
 */
#include "platform/serial/NrbfObject.h"

#include <utility>

#include "platform/context/Assert.h"

namespace Engine {

NrbfMemberType NrbfMemberType::OfPrimitive(NrbfPrimitiveType type) {
  return {NrbfBinaryType::Primitive, type, {}, {}};
}
NrbfMemberType NrbfMemberType::OfObject() { return {NrbfBinaryType::Object, NrbfPrimitiveType::None, {}, {}}; }
NrbfMemberType NrbfMemberType::OfObjectArray() {
  return {NrbfBinaryType::ObjectArray, NrbfPrimitiveType::None, {}, {}};
}
NrbfMemberType NrbfMemberType::OfSystemClass(std::string name) {
  return {NrbfBinaryType::SystemClass, NrbfPrimitiveType::None, std::move(name), {}};
}
NrbfMemberType NrbfMemberType::OfClass(std::string name, std::string library) {
  return {NrbfBinaryType::Class, NrbfPrimitiveType::None, std::move(name), std::move(library)};
}

std::shared_ptr<NrbfObject> NrbfObject::MakeClass(std::string className, std::string libraryName) {
  return MakeClass(std::make_shared<const ClassInfo>(ClassInfo{std::move(className), std::move(libraryName)}));
}

// Lets a caller with many instances pass the same names each time; the pointer must not be null.
std::shared_ptr<NrbfObject> NrbfObject::MakeClass(std::shared_ptr<const ClassInfo> info) {
  ENGINE_ASSERT(info != nullptr, "a class instance needs its class names");
  auto object = std::make_shared<NrbfObject>();
  object->_kind = Kind::Class;
  object->_class = std::move(info);
  return object;
}

// One empty ClassInfo serves every node without a class, so ClassName() on an array gives an empty
// string and needs no null check.
const std::shared_ptr<const NrbfObject::ClassInfo>& NrbfObject::Unnamed() {
  static const auto unnamed = std::make_shared<const ClassInfo>();
  return unnamed;
}

std::shared_ptr<NrbfObject> NrbfObject::MakeObjectArray(std::vector<NrbfValue> elements) {
  auto object = std::make_shared<NrbfObject>();
  object->_kind = Kind::ObjectArray;
  object->_elements = std::move(elements);
  return object;
}

// Keeps the order of the calls and does not look for a name already present; FindMember returns
// the first match.
void NrbfObject::AddMember(std::string name, NrbfMemberType type, NrbfValue value) {
  _members.push_back({std::move(name), std::move(type), std::move(value)});
}

const NrbfMember* NrbfObject::FindMember(std::string_view name) const {
  for (const NrbfMember& member : _members)
    if (member.name == name) return &member;
  return nullptr;
}

}  // namespace Engine
