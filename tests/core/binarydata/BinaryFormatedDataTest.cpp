/*
 * Runs the key-value save store against a real file in a scratch folder. Constructing a BinaryData
 * registers a key with its default: the first one triggers the load, later ones resolve against
 * the data in memory, and SaveDataSnapshot writes that memory back. The loaded state and the data
 * folder are static and shared by the whole process, so the fixture resets them around each test,
 * and a Reset inside a test stands for the next run. WriteFile and ReadFile bypass the store and
 * use the NRBF writer and reader directly, so the file is checked independently of what is in
 * memory.
 */
#include "core/binarydata/BinaryFormatedData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "core/binarydata/BinaryData.h"
#include "core/binarydata/SaveLoadOperation.h"
#include "platform/file/DataFolder.h"
#include "platform/file/File.h"
#include "platform/log/Log.h"
#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"
#include "support/ScratchFolder.h"

namespace com::brenhal::core {
namespace {

namespace fs = std::filesystem;

class BinaryFormatedDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BinaryFormatedData::Reset();
    Engine::DataFolder::Set(folder.Path());
  }
  // gtest calls this before the fixture's members are destroyed, so the static data folder stops
  // pointing at the scratch folder while that object still exists.
  void TearDown() override {
    BinaryFormatedData::Reset();
    Engine::DataFolder::Set({});
  }

  fs::path SaveFile() const { return folder / "binaryDataWrapper.bd"; }

  // Leaves the store unloaded, so a test can put a file in place before its first BinaryData. The
  // ASSERT returns from this helper alone; the calling test runs on after a failure.
  void WriteFile(const OrderedDictionary& collection) {
    BinaryDataWrapper wrapper;
    wrapper.keyedValues = collection;
    ASSERT_TRUE(Engine::File::WriteAtomic(SaveFile(), Engine::NrbfWriter::Write(*wrapper.ToRecords())));
  }

  // Uses EXPECT because ASSERT needs a void function. A file that cannot be read or parsed marks
  // the test as failed and yields an empty dictionary, so a Count() of 0 proves an empty file when
  // no failure was recorded here.
  OrderedDictionary ReadFile() const {
    auto bytes = Engine::File::ReadAll(SaveFile());
    EXPECT_TRUE(bytes);
    auto result = Engine::NrbfReader::Read(bytes.value_or(""));
    EXPECT_TRUE(result) << result.error;
    std::string error;
    auto wrapper = result ? BinaryDataWrapper::FromRecords(*result.root, error) : std::nullopt;
    EXPECT_TRUE(wrapper) << error;
    return wrapper ? wrapper->keyedValues : OrderedDictionary{};
  }

  Engine::Testing::ScratchFolder folder;
  Engine::LogCapture log;
};

TEST_F(BinaryFormatedDataTest, FirstRunWritesAnEmptyFileAndHandsTheDefaultBeforeTheConstructorReturns) {
  std::vector<int> heard;
  BinaryData<int> coins("coins", 5, [&](int value) { heard.push_back(value); });

  EXPECT_EQ(heard, std::vector<int>{5});
  EXPECT_EQ(coins.GetIndexOfBinaryDataWrapper(), 0);
  EXPECT_EQ(coins.GetData(), 5);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Failed to retrive the binaryData"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "SavedFile : " + SaveFile().string()));
  EXPECT_EQ(ReadFile().Count(), 0);  // the file changes only with a snapshot
  EXPECT_EQ(BinaryFormatedData::ListOfBinaryDataKeys(), std::vector<std::string>{"coins"});
}

TEST_F(BinaryFormatedDataTest, LoadedKeysKeepTheirPositionsAndNewOnesAreAppended) {
  OrderedDictionary stored;
  stored.Add("a", 1);
  stored.Add("b", 2);
  WriteFile(stored);

  // Registered in another order than stored, to show that the whole file is loaded first: c gets
  // position 2, behind the stored a and b, although a is registered after it.
  BinaryData<int> b("b", 0);
  BinaryData<int> c("c", 7);
  BinaryData<int> a("a", 0);
  BinaryData<std::string> d("d", "text");
  EXPECT_EQ(b.GetIndexOfBinaryDataWrapper(), 1);
  EXPECT_EQ(b.GetData(), 2);
  EXPECT_EQ(c.GetIndexOfBinaryDataWrapper(), 2);
  EXPECT_EQ(c.GetData(), 7);
  EXPECT_EQ(a.GetIndexOfBinaryDataWrapper(), 0);
  EXPECT_EQ(a.GetData(), 1);
  EXPECT_EQ(d.GetIndexOfBinaryDataWrapper(), 3);
  EXPECT_EQ(BinaryFormatedData::NumberOfKeysInBinaryDatabase(), 4);
  EXPECT_TRUE(log.Texts(Engine::LogLevel::Error).empty());
}

TEST_F(BinaryFormatedDataTest, ChangesReachTheFileOnlyWithASnapshot) {
  BinaryData<double> speed("speed", 1.5);
  BinaryData<bool> sound("sound", true);
  speed.SetData(3.25);
  sound.SetData(false);
  EXPECT_EQ(ReadFile().Count(), 0);

  // The first load has already logged its own "SavedFile" line, which would break the count of two
  // below.
  log.Clear();
  BinaryFormatedData::SaveDataSnapshot();
  auto texts = log.Texts(Engine::LogLevel::Info);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "SavedFile : " + SaveFile().string());
  EXPECT_EQ(texts[1], "Data saved successfully");

  OrderedDictionary expected;
  expected.Add("speed", 3.25);
  expected.Add("sound", false);
  EXPECT_EQ(ReadFile(), expected);

  // The next run reads them back.
  BinaryFormatedData::Reset();
  std::vector<double> heard;
  // The default 0.0 differs from the stored 3.25, and one value is heard, so the listener gets the
  // loaded value without the default before it.
  BinaryData<double> again("speed", 0.0, [&](double value) { heard.push_back(value); });
  EXPECT_EQ(heard, std::vector<double>{3.25});
}

TEST_F(BinaryFormatedDataTest, ListenersHearEverySetAndRegistrationsAfterTheLoadResolveAtOnce) {
  BinaryData<float> first("first", 0.5f);
  std::vector<float> heard;
  first.RegisterOnValueChangedEvent([&](float value) { heard.push_back(value); });
  first.SetData(2.0f);
  first.SetData(2.0f);
  // 0.5 is heard on registration, because the value is already resolved; the second 2.0 shows that
  // setting an equal value still notifies.
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 2.0f, 2.0f}));

  BinaryData<float> second("second", 4.0f);
  BinaryData<float> third("third", 8.0f);
  EXPECT_EQ(second.GetIndexOfBinaryDataWrapper(), 1);
  EXPECT_EQ(third.GetIndexOfBinaryDataWrapper(), 2);
  EXPECT_EQ(log.Count("Failed to retrive the binaryData"), 1u);  // one load for the run
}

TEST_F(BinaryFormatedDataTest, AStoredValueOfAnotherKindStartsFromTheDefault) {
  OrderedDictionary stored;
  stored.Add("coins", std::string("many"));
  WriteFile(stored);
  BinaryData<int> coins("coins", 3);
  EXPECT_EQ(coins.GetData(), 3);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "the saved value of 'coins' is not of type int"));
}

// The key is registered and the load runs, but the index stays -1, the key is not counted in the
// database, and GetData returns the default.
TEST_F(BinaryFormatedDataTest, AValueOfAnUnsupportedTypeIsNeverResolved) {
  const DateTime when = SavedValueText::DefaultDateTime();
  BinaryData<DateTime> date("when", when);
  EXPECT_EQ(date.GetIndexOfBinaryDataWrapper(), -1);
  EXPECT_EQ(date.GetData(), when);
  EXPECT_TRUE(BinaryFormatedData::IsInitialDataLoaded());
  EXPECT_EQ(BinaryFormatedData::NumberOfKeysInBinaryDatabase(), 0);
}

TEST_F(BinaryFormatedDataTest, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
  OrderedDictionary stored;
  stored.Add("coins", 40);
  WriteFile(stored);
  const std::string whole = Engine::File::ReadAll(SaveFile()).value();
  // One byte short, cut after 40 bytes, plain text, and no bytes at all.
  const std::string cases[] = {whole.substr(0, whole.size() - 1), whole.substr(0, 40), "not a save file",
                               std::string()};
  for (const std::string& bytes : cases) {
    // Each round needs a fresh load, an empty folder so that the copy kept aside is again number
    // 1, and a cleared log so that messages of the round before cannot satisfy the checks.
    BinaryFormatedData::Reset();
    fs::remove_all(folder.Path());
    fs::create_directories(folder.Path());
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the load below reads it.
    std::ofstream(SaveFile(), std::ios::binary) << bytes;
    log.Clear();

    BinaryData<int> coins("coins", 1);
    EXPECT_EQ(coins.GetData(), 1) << bytes.size();
    EXPECT_EQ(Engine::File::ReadAll(folder / "binaryDataWrapper.bd.corrupt-1"), bytes);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "The save file " + SaveFile().string() + " is corrupt"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Failed to retrive the binaryData"));
    EXPECT_EQ(ReadFile().Count(), 0);
  }
}

TEST_F(BinaryFormatedDataTest, AFileThatCannotBeReadIsNeverSavedOver) {
  // A directory at the save path gives an existing but unreadable file without relying on
  // permissions.
  fs::create_directories(SaveFile());  // exists, but is no file
  BinaryData<int> coins("coins", 9);
  EXPECT_EQ(coins.GetData(), 9);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "cannot be read; it is kept as it is"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "the data starts empty in memory"));
  BinaryFormatedData::SaveDataSnapshot();
  EXPECT_FALSE(log.Contains("Data saved successfully"));
  EXPECT_TRUE(fs::is_directory(SaveFile()));
}

// Without a load the store holds nothing, and writing it out would replace the stored 40 with an
// empty file.
TEST_F(BinaryFormatedDataTest, ASnapshotBeforeAnyLoadLeavesTheFileAsItIs) {
  OrderedDictionary stored;
  stored.Add("coins", 40);
  WriteFile(stored);
  BinaryFormatedData::SaveDataSnapshot();
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "nothing is loaded yet"));
  EXPECT_EQ(ReadFile(), stored);
}

}  // namespace
}  // namespace com::brenhal::core
