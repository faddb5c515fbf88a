#include "core/binarydata/BinaryDataWrapper.h"

#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"
#include "support/BinaryDataCollections.h"
#include "support/BinaryDataReadCheck.h"
#include "support/ByteMutation.h"

namespace com::brenhal::core {
namespace {

// Bytes as they are spelled out below: numbers as single bytes, text as its characters.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

// A LengthPrefixedString whose length fits the first 7-bit group.
std::string Text(const std::string& text) { return Bytes({static_cast<int>(text.size())}) + text; }

const std::string kLibrary = "com.brenhal.core, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string kSystem = "System, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// The message for b = true, i = 42, f = 1.5f, d = 2.25, s = "hi", record by record. Ids
// count up from the root (1) as objects and libraries are met; the entries' ids are given
// when the array names them, their strings' ids when they are written.
std::string HandWrittenSmallMessage() {
  std::string m;
  // SerializationHeaderRecord: type 0, RootId 1, HeaderId -1, MajorVersion 1, MinorVersion 0.
  m += Bytes({0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0x00, 0, 0, 0});
  // BinaryLibrary: type 12, LibraryId 2, the wrapper's library name.
  m += Bytes({0x0C, 0x02, 0, 0, 0}) + Text(kLibrary);
  // BinaryLibrary: type 12, LibraryId 3, the system library of the ordered dictionary (the
  // type of the wrapper's member, named in the next record).
  m += Bytes({0x0C, 0x03, 0, 0, 0}) + Text(kSystem);
  // ClassWithMembersAndTypes: type 5, ObjectId 1, class name, MemberCount 1, member name,
  // BinaryType Class (4), ClassTypeInfo (type name, LibraryId 3), LibraryId 2.
  m += Bytes({0x05, 0x01, 0, 0, 0}) + Text("com.brenhal.core.BinaryDataWrapper") + Bytes({0x01, 0, 0, 0}) +
       Text("keyedValues") + Bytes({0x04}) + Text("System.Collections.Specialized.OrderedDictionary") +
       Bytes({0x03, 0, 0, 0}) + Bytes({0x02, 0, 0, 0});
  //   keyedValues: MemberReference (type 9) to object 4.
  m += Bytes({0x09, 0x04, 0, 0, 0});
  // ClassWithMembersAndTypes: type 5, ObjectId 4, the ordered dictionary, 4 members; types
  // SystemClass (3), Primitive (0), Primitive (0), ObjectArray (5); additional infos: the
  // comparer's type name, Boolean (1), Int32 (8); LibraryId 3.
  m += Bytes({0x05, 0x04, 0, 0, 0}) + Text("System.Collections.Specialized.OrderedDictionary") +
       Bytes({0x04, 0, 0, 0}) + Text("KeyComparer") + Text("ReadOnly") + Text("InitialCapacity") +
       Text("ArrayList") + Bytes({0x03, 0x00, 0x00, 0x05}) + Text("System.Collections.IEqualityComparer") +
       Bytes({0x01, 0x08}) + Bytes({0x03, 0, 0, 0});
  //   KeyComparer: ObjectNull (10); ReadOnly: false; InitialCapacity: 0; ArrayList:
  //   MemberReference to object 5.
  m += Bytes({0x0A}) + Bytes({0x00}) + Bytes({0, 0, 0, 0}) + Bytes({0x09, 0x05, 0, 0, 0});
  // ArraySingleObject: type 16, ObjectId 5, Length 5, then a MemberReference per entry (6 to 10).
  m += Bytes({0x10, 0x05, 0, 0, 0, 0x05, 0, 0, 0});
  for (int id = 6; id <= 10; ++id) m += Bytes({0x09, id, 0, 0, 0});
  // SystemClassWithMembersAndTypes: type 4, ObjectId 6, the entry class, 2 members
  // "_key" and "_value", both BinaryType Object (2), no additional infos.
  m += Bytes({0x04, 0x06, 0, 0, 0}) + Text("System.Collections.DictionaryEntry") + Bytes({0x02, 0, 0, 0}) +
       Text("_key") + Text("_value") + Bytes({0x02, 0x02});
  //   _key: BinaryObjectString (6), ObjectId 11, "b"; _value: MemberPrimitiveTyped (8), Boolean (1), true.
  m += Bytes({0x06, 0x0B, 0, 0, 0}) + Text("b") + Bytes({0x08, 0x01, 0x01});
  // ClassWithId: type 1, ObjectId 7, MetadataId 6; "i" (id 12); Int32 (8) 42.
  m += Bytes({0x01, 0x07, 0, 0, 0, 0x06, 0, 0, 0}) + Bytes({0x06, 0x0C, 0, 0, 0}) + Text("i") +
       Bytes({0x08, 0x08, 0x2A, 0, 0, 0});
  // ClassWithId 8; "f" (id 13); Single (11) 1.5 = 0x3FC00000, little-endian.
  m += Bytes({0x01, 0x08, 0, 0, 0, 0x06, 0, 0, 0}) + Bytes({0x06, 0x0D, 0, 0, 0}) + Text("f") +
       Bytes({0x08, 0x0B, 0x00, 0x00, 0xC0, 0x3F});
  // ClassWithId 9; "d" (id 14); Double (6) 2.25 = 0x4002000000000000, little-endian.
  m += Bytes({0x01, 0x09, 0, 0, 0, 0x06, 0, 0, 0}) + Bytes({0x06, 0x0E, 0, 0, 0}) + Text("d") +
       Bytes({0x08, 0x06, 0, 0, 0, 0, 0, 0, 0x02, 0x40});
  // ClassWithId 10; "s" (id 15); the value as BinaryObjectString, id 16, "hi".
  m += Bytes({0x01, 0x0A, 0, 0, 0, 0x06, 0, 0, 0}) + Bytes({0x06, 0x0F, 0, 0, 0}) + Text("s") +
       Bytes({0x06, 0x10, 0, 0, 0}) + Text("hi");
  // MessageEnd: type 11.
  m += Bytes({0x0B});
  return m;
}

BinaryDataWrapper SmallWrapper() {
  BinaryDataWrapper wrapper;
  wrapper.keyedValues.Add("b", true);
  wrapper.keyedValues.Add("i", 42);
  wrapper.keyedValues.Add("f", 1.5f);
  wrapper.keyedValues.Add("d", 2.25);
  wrapper.keyedValues.Add("s", std::string("hi"));
  return wrapper;
}

std::string BytesOf(const BinaryDataWrapper& wrapper) { return wrapper.Encode(); }
std::string GraphBytesOf(const BinaryDataWrapper& wrapper) { return Engine::NrbfWriter::Write(*wrapper.ToRecords()); }

std::optional<BinaryDataWrapper> ReadBack(const std::string& bytes, std::string& error) {
  return BinaryDataWrapper::Decode(bytes, error);
}

using Engine::NrbfMemberType;
using Engine::NrbfObject;

Engine::NrbfValue EntryWith(Engine::NrbfValue key, Engine::NrbfValue value) {
  auto entry = NrbfObject::MakeClass(BinaryDataWrapper::kEntryClassName, "");
  entry->AddMember("_key", NrbfMemberType::OfObject(), std::move(key));
  entry->AddMember("_value", NrbfMemberType::OfObject(), std::move(value));
  return Engine::NrbfValue(std::shared_ptr<const NrbfObject>(entry));
}

// A wrapper graph with only the members the store reads, the dictionary typed as any object.
std::shared_ptr<NrbfObject> WrapperOf(std::vector<Engine::NrbfValue> entries) {
  auto dictionary = NrbfObject::MakeClass(BinaryDataWrapper::kDictionaryClassName, BinaryDataWrapper::kDictionaryLibraryName);
  dictionary->AddMember("ArrayList", NrbfMemberType::OfObjectArray(),
                        std::shared_ptr<const NrbfObject>(NrbfObject::MakeObjectArray(std::move(entries))));
  auto root = NrbfObject::MakeClass(BinaryDataWrapper::kClassName, BinaryDataWrapper::kLibraryName);
  root->AddMember("keyedValues", NrbfMemberType::OfObject(), std::shared_ptr<const NrbfObject>(dictionary));
  return root;
}

TEST(BinaryDataWrapperTest, SmallCollectionIsWrittenAsTheHandDerivedRecords) {
  const std::string hand = Engine::Testing::HexBytes(HandWrittenSmallMessage());
  EXPECT_EQ(Engine::Testing::HexBytes(BytesOf(SmallWrapper())), hand);
  EXPECT_EQ(Engine::Testing::HexBytes(GraphBytesOf(SmallWrapper())), hand);
}

TEST(BinaryDataWrapperTest, HandDerivedRecordsReadBackAsTheSmallCollection) {
  std::string error;
  auto read = ReadBack(HandWrittenSmallMessage(), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->keyedValues, SmallWrapper().keyedValues);
  auto fast = BinaryDataWrapper::ReadEncoded(HandWrittenSmallMessage());
  ASSERT_TRUE(fast);
  EXPECT_EQ(fast->keyedValues, SmallWrapper().keyedValues);
}

// Collections of every shape the one-pass encoding has to get right: none, one of each kind,
// the standard 1,000, empty strings that follow each other or not, and random mixes with
// lengths on both sides of the 7-bit length groups.
std::vector<std::pair<std::string, OrderedDictionary>> Shapes() {
  std::vector<std::pair<std::string, OrderedDictionary>> shapes;
  shapes.push_back({"empty", {}});
  shapes.push_back({"small", SmallWrapper().keyedValues});
  shapes.push_back({"standard", Engine::Testing::StandardCollection()});
  OrderedDictionary empties;
  empties.Add("", std::string());
  empties.Add("a", std::string());
  empties.Add("b", 1);
  empties.Add("c", std::string());
  empties.Add("d", std::string("x"));
  empties.Add("e", std::string());
  shapes.push_back({"empty strings", empties});
  std::mt19937 random(7);
  for (int round = 0; round < 4; ++round) {
    OrderedDictionary mix;
    const std::size_t lengths[] = {0, 0, 0, 1, 127, 128, 16383, 16384};
    auto text = [&] { return std::string(lengths[random() % 8], static_cast<char>('a' + random() % 26)); };
    for (int i = 0; i < 300; ++i) {
      std::string key = random() % 4 == 0 ? text() : "k" + std::to_string(i);
      switch (random() % 5) {
        case 0: mix.Add(std::move(key), random() % 2 == 0); break;
        case 1: mix.Add(std::move(key), static_cast<int>(random())); break;
        case 2: mix.Add(std::move(key), std::bit_cast<float>(static_cast<std::uint32_t>(random()))); break;
        case 3: mix.Add(std::move(key), std::bit_cast<double>((std::uint64_t{random()} << 32) | random())); break;
        default: mix.Add(std::move(key), text()); break;
      }
    }
    shapes.push_back({"mix " + std::to_string(round), mix});
  }
  return shapes;
}

TEST(BinaryDataWrapperTest, EncodeWritesTheRecordWritersBytesAndReadsThemBackInOnePass) {
  for (const auto& [name, collection] : Shapes()) {
    BinaryDataWrapper wrapper;
    wrapper.keyedValues = collection;
    const std::string bytes = BytesOf(wrapper);
    EXPECT_EQ(bytes, GraphBytesOf(wrapper)) << name;
    auto fast = BinaryDataWrapper::ReadEncoded(bytes);
    ASSERT_TRUE(fast) << name;
    EXPECT_EQ(fast->keyedValues, collection) << name;
    EXPECT_EQ(Engine::Testing::CheckWrapperBytes(bytes), "") << name;
  }
}

TEST(BinaryDataWrapperTest, MutatedFilesReadAsTheRecordReaderReadsThem) {
  std::vector<std::string> files;
  for (const auto& [name, collection] : Shapes()) {
    BinaryDataWrapper wrapper;
    wrapper.keyedValues = collection;
    // Small files, so that the edits land near every kind of record often.
    if (std::string bytes = BytesOf(wrapper); bytes.size() < 4096) files.push_back(std::move(bytes));
  }
  int fast = 0, read = 0, total = 0;
  for (std::size_t f = 0; f < files.size(); ++f) {
    std::mt19937 random(99u + static_cast<unsigned>(f));
    for (int round = 0; round < 5000; ++round, ++total) {
      const std::string mutated = Engine::Testing::MutateBytes(files[f], random);
      ASSERT_EQ(Engine::Testing::CheckWrapperBytes(mutated), "") << "file " << f << " round " << round;
      std::string error;
      read += BinaryDataWrapper::Decode(mutated, error) ? 1 : 0;
      fast += BinaryDataWrapper::ReadEncoded(mutated) ? 1 : 0;
    }
  }
  // Changed values keep a file whole, in the one-pass layout or not.
  EXPECT_GE(files.size(), 3u);
  EXPECT_GT(fast, 0);
  EXPECT_GT(read, fast);
  EXPECT_LT(read, total);
}

TEST(BinaryDataWrapperTest, FilesLaidOutOtherwiseAreReadThroughTheRecordGraph) {
  std::string longPrefix = HandWrittenSmallMessage();
  const std::string hi = Bytes({0x02}) + "hi";
  longPrefix.replace(longPrefix.rfind(hi), hi.size(), Bytes({0x82, 0x00}) + "hi");  // a length in two groups
  OrderedDictionary k;
  k.Add("k", true);
  const struct {
    const char* name;
    std::string bytes;
    OrderedDictionary expected;
  } cases[] = {
      {"only the members read, typed as objects",
       Engine::NrbfWriter::Write(*WrapperOf({EntryWith(std::string("k"), true)})), k},
      {"a length prefix longer than it needs", longPrefix, SmallWrapper().keyedValues},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(BinaryDataWrapper::ReadEncoded(c.bytes)) << c.name;
    std::string error;
    auto read = BinaryDataWrapper::Decode(c.bytes, error);
    ASSERT_TRUE(read) << c.name << ": " << error;
    EXPECT_EQ(read->keyedValues, c.expected) << c.name;
  }
}

TEST(BinaryDataWrapperTest, EmptyCollectionEndsWithAnEmptyArray) {
  std::string bytes = BytesOf(BinaryDataWrapper{});
  // ArraySingleObject 5 of length 0, then MessageEnd.
  EXPECT_EQ(Engine::Testing::HexBytes(bytes.substr(bytes.size() - 10)), "1005000000000000000b");
  std::string error;
  auto read = ReadBack(bytes, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->keyedValues.Count(), 0);
}

TEST(BinaryDataWrapperTest, LargeCollectionsRoundTripExactly) {
  for (int size : {1, 127, 128, 1000, 5000}) {
    BinaryDataWrapper wrapper;
    auto standard = Engine::Testing::StandardCollection();
    for (int i = 0; i < size; ++i) {
      const auto& entry = standard.At(i % standard.Count());
      wrapper.keyedValues.Add(entry._key + "#" + std::to_string(i), entry._value);
    }
    std::string error;
    auto read = ReadBack(BytesOf(wrapper), error);
    ASSERT_TRUE(read) << size << ": " << error;
    EXPECT_EQ(read->keyedValues, wrapper.keyedValues) << size;
    EXPECT_EQ(BytesOf(*read), BytesOf(wrapper)) << size;
  }
}

TEST(BinaryDataWrapperTest, EmptyStringsAreOneObjectAndLaterUsesSpendAnId) {
  BinaryDataWrapper wrapper;
  wrapper.keyedValues.Add("a", std::string());
  wrapper.keyedValues.Add("b", std::string());
  wrapper.keyedValues.Add("", std::string("x"));
  std::string bytes = BytesOf(wrapper);
  // Entries are 6, 7, 8. Entry 6: "a" is string 9, "" string 10; entry 7: "b" is string 11,
  // then a reference to 10, which uses up id 12 as the platform's writer does; entry 8: the
  // key "" names what the value before it named, so no id is spent and "x" is 13.
  EXPECT_NE(bytes.find(Bytes({0x06, 0x09, 0, 0, 0, 0x01, 'a', 0x06, 0x0A, 0, 0, 0, 0x00})), std::string::npos);
  EXPECT_NE(bytes.find(Bytes({0x06, 0x0B, 0, 0, 0, 0x01, 'b', 0x09, 0x0A, 0, 0, 0, 0x01})), std::string::npos);
  EXPECT_NE(bytes.find(Bytes({0x09, 0x0A, 0, 0, 0, 0x06, 0x0D, 0, 0, 0, 0x01, 'x', 0x0B})), std::string::npos);
  std::string error;
  auto read = ReadBack(bytes, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->keyedValues, wrapper.keyedValues);
}

TEST(BinaryDataWrapperTest, GraphsOfAnotherShapeAreRefusedWithAReason) {
  struct Case {
    const char* name;
    std::shared_ptr<NrbfObject> root;
    const char* error;
  };
  const Case cases[] = {
      {"another root class", NrbfObject::MakeClass("Other", "lib"), "root object is not"},
      {"null entry", WrapperOf({Engine::NrbfNull{}}), "entry 0 is not"},
      {"key not text", WrapperOf({EntryWith(std::int32_t{1}, true)}), "entry 0 has no text key"},
      {"null value", WrapperOf({EntryWith(std::string("k"), Engine::NrbfNull{})}), "holds a value that is not"},
      {"key twice", WrapperOf({EntryWith(std::string("k"), true), EntryWith(std::string("k"), false)}), "appears twice"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(BinaryDataWrapper::FromRecords(*c.root, error)) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
}

}  // namespace
}  // namespace com::brenhal::core
