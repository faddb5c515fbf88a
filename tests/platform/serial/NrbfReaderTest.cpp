/*
 * Puts binary messages together record by record and checks that NrbfReader::Read gives back
 * either an object graph or an error that names the fault. The builders return byte strings to be
 * joined in file order: header, library, objects, end. Values are separate records that follow
 * their class record, so a test plants a fault by changing what comes after ObjectClass. A second
 * path goes through NrbfWriter, whose output must read back as the same graph and write out again
 * as the same bytes. Limits on nesting and on memory are tried from both sides, just within and
 * beyond.
 */
#include "platform/serial/NrbfReader.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "platform/serial/NrbfWriter.h"

namespace Engine {
namespace {

// Little builders for hand-made messages; record layouts as the format describes them.
std::string B(std::initializer_list<int> bytes) {
  std::string out;
  // Each int is cut to its low byte. Taking ints lets callers write values such as 0x80, which a
  // list of signed chars would reject as narrowing.
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}
std::string I32(std::int32_t v) {
  // Goes through unsigned so that the shifts are well defined for negative values. The lowest byte
  // comes first: 1000 becomes E8 03 00 00 and -1 becomes FF FF FF FF.
  auto u = static_cast<std::uint32_t>(v);
  return B({static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF),
            static_cast<int>(u >> 24)});
}
// Writes the length as one byte, which holds only up to 127 characters; from 128 on the format
// needs a second length byte.
std::string Str(const std::string& s) { return B({static_cast<int>(s.size())}) + s; }
// The root id and the major version are parameters so that a case can name a root that is not
// there or a version that is refused.
std::string Header(std::int32_t root = 1, std::int32_t major = 1) { return B({0}) + I32(root) + I32(-1) + I32(major) + I32(0); }
std::string Library(std::int32_t id) { return B({12}) + I32(id) + Str("Lib"); }
std::string End() { return B({11}); }
// ClassWithMembersAndTypes with members of type Object named m0, m1, ...
std::string ObjectClass(std::int32_t id, int members, std::int32_t library = 2) {
  // All names come first, then one type byte for each, then the library id. The record stops
  // before the values, so the caller must append exactly `members` value records. The default
  // library 2 is the one the messages here define with Library(2).
  std::string r = B({5}) + I32(id) + Str("Node") + I32(members);
  for (int i = 0; i < members; ++i) r += Str("m" + std::to_string(i));
  for (int i = 0; i < members; ++i) r += B({2});
  return r + I32(library);
}
// The target may be defined later in the message than the reference to it.
std::string Ref(std::int32_t id) { return B({9}) + I32(id); }
std::string Null() { return B({10}); }
std::string Text(std::int32_t id, const std::string& s) { return B({6}) + I32(id) + Str(s); }

// A well-formed message: root 1 (Node, two members) holds string 3 and a reference to
// array 4, whose elements are a boolean, null and a reference back to string 3.
std::string ValidMessage() {
  // Ref(4) stands before array 4 is defined and Ref(3) after string 3, so both a forward and a
  // backward reference have to be resolved.
  return Header() + Library(2) + ObjectClass(1, 2) + Text(3, "x") + Ref(4) + B({16}) + I32(4) + I32(3) +
         B({8, 1, 1}) + Null() + Ref(3) + End();
}

// `depth` Node objects, each holding the next in place.
std::string InlineChain(int depth) {
  std::string m = Header() + Library(2);
  // The first object carries the class definition; the others are short records with their own id
  // and the id of object 1, whose class they share. Each stands where the one before it expects
  // its member value, so a single Null at the end completes the whole chain.
  for (int i = 1; i <= depth; ++i) m += i == 1 ? ObjectClass(1, 1) : B({1}) + I32(i) + I32(1);
  return m + Null() + End();
}

// `depth` Node objects, each referring to the next, written one after another.
std::string ReferenceChain(int depth) {
  std::string m = Header() + Library(2);
  // These objects are top-level records, so none is nested in the bytes. The depth appears only
  // once the references are followed: for depth 3 it is 1 to 2 to 3 to null.
  for (int i = 1; i <= depth; ++i)
    m += (i == 1 ? ObjectClass(1, 1) : B({1}) + I32(i) + I32(1)) + (i < depth ? Ref(i + 1) : Null());
  return m + End();
}

// A class of 1,000 null members and `copies` more objects of it by ClassWithId, each held
// by the array that is the root: every small record makes a large object.
std::string ManyWideObjects(int copies) {
  // The array has copies + 1 elements because the object that defines the class is one of them. It
  // takes id 2 and the array id 1, so the copies count from 3.
  std::string m = Header() + Library(2) + B({16}) + I32(1) + I32(copies + 1) + ObjectClass(2, 1000);
  for (int i = 0; i < 1000; ++i) m += Null();
  // Names and types are written once, some 5,900 bytes, while each copy adds only about 1,000. The
  // objects therefore outgrow the message as copies rise: 3 are accepted and 40 go past the limit.
  for (int c = 0; c < copies; ++c) {
    m += B({1}) + I32(3 + c) + I32(2);
    for (int i = 0; i < 1000; ++i) m += Null();
  }
  return m + End();
}

TEST(NrbfReaderTest, ReadsReferencesArraysAndSharedStrings) {
  auto result = NrbfReader::Read(ValidMessage());
  ASSERT_TRUE(result) << result.error;
  const NrbfObject& root = *result.root;
  EXPECT_EQ(root.ClassName(), "Node");
  EXPECT_EQ(root.LibraryName(), "Lib");
  ASSERT_EQ(root.Members().size(), 2u);
  // std::get throws when the variant holds another type, so these lines check the kind of value as
  // well as its content.
  EXPECT_EQ(std::get<std::string>(root.Members()[0].value), "x");
  const auto& array = std::get<std::shared_ptr<const NrbfObject>>(root.Members()[1].value);
  ASSERT_EQ(array->GetKind(), NrbfObject::Kind::ObjectArray);
  ASSERT_EQ(array->Elements().size(), 3u);
  EXPECT_EQ(std::get<bool>(array->Elements()[0]), true);
  EXPECT_TRUE(std::holds_alternative<NrbfNull>(array->Elements()[1]));
  // The same text as the first member, reached through the reference to string 3.
  EXPECT_EQ(std::get<std::string>(array->Elements()[2]), "x");
}

TEST(NrbfReaderTest, WriterOutputReadsBackAsTheSameGraph) {
  auto inner = NrbfObject::MakeClass("Inner", "");
  inner->AddMember("flag", NrbfMemberType::OfPrimitive(NrbfPrimitiveType::Boolean), true);
  inner->AddMember("count", NrbfMemberType::OfPrimitive(NrbfPrimitiveType::Int32), std::int32_t{-7});
  inner->AddMember("ratio", NrbfMemberType::OfPrimitive(NrbfPrimitiveType::Single), 0.25f);
  // A NaN with extra bits set. It never equals itself, so the check below compares the 64 bits,
  // which also shows that the extra bits are kept.
  inner->AddMember("exact", NrbfMemberType::OfPrimitive(NrbfPrimitiveType::Double), std::bit_cast<double>(0x7FF8000000000123ull));
  std::shared_ptr<const NrbfObject> shared = inner;
  auto root = NrbfObject::MakeClass("Root", "Lib, Version=1.0.0.0");
  root->AddMember("inner", NrbfMemberType::OfClass("Inner", "Other"), shared);
  root->AddMember("again", NrbfMemberType::OfObject(), shared);
  // 200 characters need a length of two bytes (C8 01), which the one-byte Str builder cannot
  // produce. The empty string at the end is the other extreme and must not come back as null.
  root->AddMember("list", NrbfMemberType::OfObjectArray(),
                  std::shared_ptr<const NrbfObject>(NrbfObject::MakeObjectArray({std::string(200, 'y'), NrbfNull{}, 3.5, std::string()})));
  root->AddMember("none", NrbfMemberType::OfSystemClass("System.Object"), NrbfNull{});

  const std::string bytes = NrbfWriter::Write(*root);
  auto result = NrbfReader::Read(bytes);
  ASSERT_TRUE(result) << result.error;
  const NrbfObject& read = *result.root;
  EXPECT_EQ(read.LibraryName(), "Lib, Version=1.0.0.0");
  ASSERT_EQ(read.Members().size(), 4u);
  EXPECT_EQ(read.Members()[0].type, NrbfMemberType::OfClass("Inner", "Other"));
  const auto& readInner = std::get<std::shared_ptr<const NrbfObject>>(read.Members()[0].value);
  EXPECT_EQ(readInner, std::get<std::shared_ptr<const NrbfObject>>(read.Members()[1].value));  // still one object
  EXPECT_TRUE(readInner->IsSystemClass());
  EXPECT_EQ(std::get<std::int32_t>(readInner->FindMember("count")->value), -7);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(std::get<double>(readInner->FindMember("exact")->value)), 0x7FF8000000000123ull);
  const auto& list = std::get<std::shared_ptr<const NrbfObject>>(read.Members()[2].value);
  EXPECT_EQ(std::get<std::string>(list->Elements()[0]), std::string(200, 'y'));
  EXPECT_EQ(std::get<double>(list->Elements()[2]), 3.5);
  EXPECT_EQ(std::get<std::string>(list->Elements()[3]), "");
  EXPECT_EQ(read.Members()[3].type.typeName, "System.Object");
  // Writing the read graph again covers what is not checked one by one, such as member order, type
  // details and which objects are shared.
  EXPECT_EQ(NrbfWriter::Write(read), bytes);
}

TEST(NrbfReaderTest, NestingUpToTheLimitAndWideObjectsAreRead) {
  // The chains are exactly as deep as allowed; one level more is refused in the table of malformed
  // messages below.
  for (const std::string& message :
       {InlineChain(NrbfReader::kMaxNesting), ReferenceChain(NrbfReader::kMaxNesting), ManyWideObjects(3)}) {
    auto result = NrbfReader::Read(message);
    EXPECT_TRUE(result) << result.error;
  }
}

TEST(NrbfReaderTest, EveryTruncationIsRefused) {
  const std::string whole = ValidMessage();
  // Starts with no bytes at all and stops one byte short of the whole message, which would be
  // accepted.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    auto result = NrbfReader::Read(whole.substr(0, size));
    EXPECT_FALSE(result) << size;
    // Either a record runs out of bytes or a length already says more than what is left.
    EXPECT_NE(result.error.find(" left"), std::string::npos) << size << ": " << result.error;
  }
}

TEST(NrbfReaderTest, MalformedMessagesAreRefusedWithTheirFault) {
  // The valid start shared by most cases, so that the reader gets as far as the planted fault.
  const std::string lib = Header() + Library(2);
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  };
  // Some faults in numbers: the five length bytes 80 80 80 80 08 give 8 << 28, which is 2^31, one
  // more than a signed length can hold. A string that claims 100 bytes has 1 left. In the cycle of
  // two, object 1 refers forward to 2 and 2 back to 1, while in the nested case object 2 lies
  // inside object 1 and still refers back to it.
  const Case cases[] = {
      {"no header", Library(2) + End(), "does not start with a header"},
      {"another version", Header(1, 2) + End(), "unsupported format version 2.0"},
      {"unknown record", lib + ObjectClass(1, 1) + B({19}) + End(), "unknown record type 19"},
      {"unknown top-level record", lib + B({30}) + End(), "record type 30"},
      {"unsupported record", lib + ObjectClass(1, 1) + B({7}) + End(), "unsupported record type 7"},
      {"string beyond the file", lib + ObjectClass(1, 1) + B({6}) + I32(3) + B({100, 'a'}), "beyond the 1 bytes left"},
      {"length beyond 2^31", lib + ObjectClass(1, 1) + B({6}) + I32(3) + B({0x80, 0x80, 0x80, 0x80, 0x08}),
       "beyond 2^31"},
      {"member count beyond the file", lib + B({5}) + I32(1) + Str("Node") + I32(1000) + End(), "member count"},
      {"negative member count", lib + B({5}) + I32(1) + Str("Node") + I32(-1) + End(), "is negative"},
      {"array length beyond the file", lib + ObjectClass(1, 1) + B({16}) + I32(3) + I32(1 << 30) + End(),
       "array length"},
      {"reference to a missing object", lib + ObjectClass(1, 1) + Ref(99) + End(), "reference to missing object 99"},
      {"missing library", Header() + ObjectClass(1, 1, 7) + Null() + End(), "missing library 7"},
      {"missing class metadata", lib + B({1}) + I32(1) + I32(42) + End(), "missing class metadata 42"},
      {"self reference", lib + ObjectClass(1, 1) + Ref(1) + End(), "cycle"},
      {"cycle of two", lib + ObjectClass(1, 1) + Ref(2) + B({1}) + I32(2) + I32(1) + Ref(1) + End(), "cycle"},
      {"cycle through a nested object",
       lib + ObjectClass(1, 1) + B({1}) + I32(2) + I32(1) + Ref(1) + End(), "cycle"},
      {"nested too deep in place", InlineChain(NrbfReader::kMaxNesting + 1), "nest deeper than 32"},
      {"nested too deep by reference", ReferenceChain(NrbfReader::kMaxNesting + 1), "nest deeper than 32"},
      {"id defined twice", lib + ObjectClass(1, 1) + Text(1, "a") + End(), "defined twice"},
      {"library defined twice", lib + Library(2) + End(), "library id 2"},
      {"root missing", Header(7) + Library(2) + ObjectClass(1, 1) + Null() + End(), "root object 7"},
      {"bytes after the end", ValidMessage() + B({0}), "follow the message end"},
      {"boolean neither 0 nor 1", lib + ObjectClass(1, 1) + B({8, 1, 2}) + End(), "not 0 or 1"},
      {"unsupported primitive", lib + ObjectClass(1, 1) + B({8, 9}) + I32(0) + I32(0) + End(),
       "unsupported primitive type 9"},
      {"unknown member type", lib + B({5}) + I32(1) + Str("N") + I32(1) + Str("m") + B({9}) + I32(2) + End(),
       "unknown member type 9"},
      {"string where a class belongs",
       lib + B({5}) + I32(1) + Str("N") + I32(1) + Str("m") + B({3}) + Str("T") + I32(2) + Text(3, "s") + End(),
       "unsupported record type 6"},
      {"reference to a string where an array belongs",
       lib + B({5}) + I32(1) + Str("N") + I32(2) + Str("a") + Str("b") + B({2, 5}) + I32(2) + Text(3, "s") + Ref(3) + End(),
       "holds no text"},
      {"non-positive id", lib + ObjectClass(0, 1) + Null() + End(), "not positive"},
      {"objects far larger than the message", ManyWideObjects(40), "expand beyond 64 times"},
  };
  for (const Case& c : cases) {
    auto result = NrbfReader::Read(c.bytes);
    EXPECT_FALSE(result) << c.name;
    // Looks for a part of the error only, enough to show that the message was refused for the
    // planted fault and not for some other one.
    EXPECT_NE(result.error.find(c.error), std::string::npos) << c.name << ": " << result.error;
  }
}

}  // namespace
}  // namespace Engine
