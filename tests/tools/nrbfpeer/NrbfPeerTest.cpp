// The save file against the platform's own serialiser, run on Mono (tools/nrbfpeer): each
// side reads the other's file, and for the same collection the bytes are the same.
#include <gtest/gtest.h>

#include <string>

#include "core/binarydata/BinaryDataWrapper.h"
#include "platform/file/File.h"
#include "platform/serial/NrbfWriter.h"
#include "support/BinaryDataCollections.h"
#include "support/Process.h"
#include "support/ScratchFolder.h"

namespace com::brenhal::core {
namespace {

using Engine::Testing::RunProcess;

class NrbfPeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running, so no test tries to start a missing
    // program.
    if (std::string(NRBFPEER_EXE).empty()) GTEST_SKIP() << "mono and mcs are not installed (scripts/setup installs them)";
  }

  // The two program paths are quoted for the shell, but the arguments pass through as they are, so
  // callers quote file names themselves. The output includes stderr, so anything the peer prints
  // there would also break a comparison of dumps.
  Engine::Testing::ProcessResult Peer(const std::string& arguments) {
    return RunProcess("'" + std::string(NRBFPEER_MONO) + "' '" + std::string(NRBFPEER_EXE) + "' " + arguments);
  }

  static std::string OurBytes(const OrderedDictionary& collection) {
    BinaryDataWrapper wrapper;
    wrapper.keyedValues = collection;
    return wrapper.Encode();
  }

  // Returns nothing when decoding fails; the caller's `error` is passed to the decoder and printed
  // by the assertions.
  static std::optional<OrderedDictionary> OurReading(const std::string& bytes, std::string& error) {
    auto wrapper = BinaryDataWrapper::Decode(bytes, error);
    if (!wrapper) return std::nullopt;
    return wrapper->keyedValues;
  }

  Engine::Testing::ScratchFolder folder;
};

TEST_F(NrbfPeerTest, OurBytesAreMonosAndEachSideReadsTheOther) {
  const auto standard = Engine::Testing::StandardCollection();
  ASSERT_EQ(standard.Count(), 1000);
  const std::string monoFile = (folder / "mono.bd").string();
  auto written = Peer("write '" + monoFile + "'");
  ASSERT_EQ(written.exitCode, 0) << written.output;
  // An unreadable file becomes an empty string, which the size check below then rejects.
  const std::string monoBytes = Engine::File::ReadAll(monoFile).value_or("");

  const std::string ours = OurBytes(standard);
  // Must stop the test on a mismatch: the loop below bounds its index by our size alone and reads
  // both strings with it.
  ASSERT_EQ(ours.size(), monoBytes.size());
  std::size_t first = 0;
  while (first < ours.size() && ours[first] == monoBytes[first]) ++first;
  // Reaching the end means that all bytes agree; otherwise the message gives the offset where they
  // part.
  EXPECT_EQ(first, ours.size()) << "first difference at byte " << first;

  std::string error;
  auto read = OurReading(monoBytes, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(Engine::Testing::DumpCollection(*read), Engine::Testing::DumpCollection(standard));
  EXPECT_TRUE(BinaryDataWrapper::ReadEncoded(monoBytes)) << "Mono's file takes the store's one-pass reading";
  // Encode and the writer fed with the wrapper's record tree are two routes to the file, and they
  // must give the same bytes.
  EXPECT_EQ(ours, Engine::NrbfWriter::Write(*BinaryDataWrapper{standard}.ToRecords()));

  const std::string ourFile = (folder / "ours.bd").string();
  ASSERT_TRUE(Engine::File::WriteAtomic(ourFile, ours));
  auto dumped = Peer("dump '" + ourFile + "'");
  ASSERT_EQ(dumped.exitCode, 0) << dumped.output;
  EXPECT_EQ(dumped.output, Engine::Testing::DumpCollection(standard));
}

TEST_F(NrbfPeerTest, MonoReadsEveryValueKindWeWriteInAnyOrder) {
  OrderedDictionary collection;
  const auto standard = Engine::Testing::StandardCollection();
  // Kinds interleaved differently from the standard collection, and a lone entry of each.
  for (int i = standard.Count() - 1; i >= 0; i -= 37) collection.Add(standard.At(i)._key, standard.At(i)._value);
  const std::string file = (folder / "mixed.bd").string();
  ASSERT_TRUE(Engine::File::WriteAtomic(file, OurBytes(collection)));
  auto dumped = Peer("dump '" + file + "'");
  ASSERT_EQ(dumped.exitCode, 0) << dumped.output;
  EXPECT_EQ(dumped.output, Engine::Testing::DumpCollection(collection));
}

// The format can store a repeated string once and refer back to it, so the reader has to turn such
// references into text again.
TEST_F(NrbfPeerTest, StringsMonoSharesReadBackAsTheirText) {
  const std::string file = (folder / "shared.bd").string();
  auto written = Peer("shared '" + file + "'");
  ASSERT_EQ(written.exitCode, 0) << written.output;
  std::string error;
  auto read = OurReading(Engine::File::ReadAll(file).value_or(""), error);
  ASSERT_TRUE(read) << error;
  OrderedDictionary expected;
  expected.Add("first", std::string("shared"));
  expected.Add("second", std::string("shared"));
  // The value repeats the text of the first key, so sharing is also tried between a key and a
  // value.
  expected.Add("key as value", std::string("first"));
  EXPECT_EQ(*read, expected);
}

}  // namespace
}  // namespace com::brenhal::core
