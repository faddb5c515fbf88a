/*
 * Converts between the keyed collection and its record graph. ToRecords builds from the inside
 * out: entry records, the dictionary that holds them in an array, then the root. FromRecords walks
 * the same path from the root inwards and checks each level before reading the next. Array order
 * carries the entries' positions, so both directions keep it.
 */
#include "core/binarydata/BinaryDataWrapper.h"

#include <utility>
#include <vector>

namespace com::brenhal::core {
namespace {

using Engine::NrbfMemberType;
using Engine::NrbfObject;
using Engine::NrbfPrimitiveType;
using Engine::NrbfValue;

// Each alternative keeps its own type on the way across; a type added to BinaryValue must also
// convert to NrbfValue or this stops compiling.
NrbfValue ToRecordValue(const BinaryValue& value) {
  return std::visit([](const auto& v) -> NrbfValue { return v; }, value);
}

// A missing member and a value that is not an object both come out as null, so callers need a
// single check.
std::shared_ptr<const NrbfObject> ObjectOf(const NrbfValue* value) {
  if (value == nullptr) return nullptr;
  const auto* object = std::get_if<std::shared_ptr<const NrbfObject>>(value);
  return object ? *object : nullptr;
}

// Null means the member is absent, which differs from a member that is present and holds a null
// value. The pointer refers into the object and must not outlive it.
const NrbfValue* MemberValue(const NrbfObject& object, const char* name) {
  const Engine::NrbfMember* member = object.FindMember(name);
  return member ? &member->value : nullptr;
}

}  // namespace

std::shared_ptr<const NrbfObject> BinaryDataWrapper::ToRecords() const {
  std::vector<NrbfValue> entries;
  entries.reserve(keyedValues.Entries().size());
  // One class description is shared by all entry records.
  const auto entryClass = std::make_shared<const NrbfObject::ClassInfo>(NrbfObject::ClassInfo{kEntryClassName, ""});
  for (const OrderedDictionary::Entry& entry : keyedValues.Entries()) {
    auto record = NrbfObject::MakeClass(entryClass);
    record->Members().reserve(2);
    // Both members are declared as plain objects because the value's type differs between entries;
    // the concrete type travels with the value itself.
    record->AddMember("_key", NrbfMemberType::OfObject(), entry._key);
    record->AddMember("_value", NrbfMemberType::OfObject(), ToRecordValue(entry._value));
    entries.emplace_back(std::shared_ptr<const NrbfObject>(std::move(record)));
  }

  auto dictionary = NrbfObject::MakeClass(kDictionaryClassName, kDictionaryLibraryName);
  // FromRecords reads only ArrayList back; this member, ReadOnly and InitialCapacity are written
  // to complete the dictionary's record.
  dictionary->AddMember("KeyComparer", NrbfMemberType::OfSystemClass("System.Collections.IEqualityComparer"),
                        Engine::NrbfNull{});
  dictionary->AddMember("ReadOnly", NrbfMemberType::OfPrimitive(NrbfPrimitiveType::Boolean), false);
  dictionary->AddMember("InitialCapacity", NrbfMemberType::OfPrimitive(NrbfPrimitiveType::Int32), std::int32_t{0});
  dictionary->AddMember("ArrayList", NrbfMemberType::OfObjectArray(),
                        std::shared_ptr<const NrbfObject>(NrbfObject::MakeObjectArray(std::move(entries))));

  auto root = NrbfObject::MakeClass(kClassName, kLibraryName);
  root->AddMember("keyedValues", NrbfMemberType::OfClass(kDictionaryClassName, kDictionaryLibraryName),
                  std::shared_ptr<const NrbfObject>(std::move(dictionary)));
  return root;
}

// Class names must match exactly, while library names are not compared. The result is filled in a
// local wrapper, so a refusal at any entry hands back no partial collection.
std::optional<BinaryDataWrapper> BinaryDataWrapper::FromRecords(const NrbfObject& root, std::string& error) {
  if (root.GetKind() != NrbfObject::Kind::Class || root.ClassName() != kClassName) {
    error = "the root object is not a " + std::string(kClassName);
    return std::nullopt;
  }
  auto dictionary = ObjectOf(MemberValue(root, "keyedValues"));
  if (!dictionary || dictionary->ClassName() != kDictionaryClassName) {
    error = "keyedValues is not an ordered dictionary";
    return std::nullopt;
  }
  auto list = ObjectOf(MemberValue(*dictionary, "ArrayList"));
  if (!list || list->GetKind() != NrbfObject::Kind::ObjectArray) {
    error = "the ordered dictionary has no array of entries";
    return std::nullopt;
  }

  BinaryDataWrapper wrapper;
  wrapper.keyedValues.Reserve(list->Elements().size());
  // Raised at the top of each pass, so messages count from zero: a bad third element is reported
  // as entry 2.
  int position = -1;
  for (const NrbfValue& element : list->Elements()) {
    ++position;
    const auto* held = std::get_if<std::shared_ptr<const NrbfObject>>(&element);
    const NrbfObject* entry = held ? held->get() : nullptr;
    const auto where = [position] { return "entry " + std::to_string(position); };
    if (!entry || entry->GetKind() != NrbfObject::Kind::Class || entry->ClassName() != kEntryClassName) {
      error = where() + " is not a " + std::string(kEntryClassName);
      return std::nullopt;
    }
    const NrbfValue* key = MemberValue(*entry, "_key");
    const NrbfValue* value = MemberValue(*entry, "_value");
    if (key == nullptr || !std::holds_alternative<std::string>(*key)) {
      error = where() + " has no text key";
      return std::nullopt;
    }
    // Only an absent member is caught here; a null value goes on to the conversion below and is
    // refused there.
    if (value == nullptr) {
      error = where() + " has no value";
      return std::nullopt;
    }
    std::optional<BinaryValue> converted = std::visit(
        [](const auto& v) -> std::optional<BinaryValue> {
          using V = std::decay_t<decltype(v)>;
          // The type must match exactly and no number is converted to another type. The branch is
          // resolved at compile time, so alternatives that BinaryValue cannot hold still compile
          // and give nullopt.
          if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, std::int32_t> || std::is_same_v<V, float> ||
                        std::is_same_v<V, double> || std::is_same_v<V, std::string>)
            return BinaryValue(v);
          else
            return std::nullopt;
        },
        *value);
    if (!converted) {
      error = where() + " (key '" + std::get<std::string>(*key) + "') holds a value that is not a bool, int, float, double or string";
      return std::nullopt;
    }
    // Add fails on a key already present. Skipping the duplicate instead would shift every later
    // entry down one position.
    if (!wrapper.keyedValues.Add(std::get<std::string>(*key), std::move(*converted))) {
      error = where() + ": the key '" + std::get<std::string>(*key) + "' appears twice";
      return std::nullopt;
    }
  }
  return wrapper;
}

}  // namespace com::brenhal::core
