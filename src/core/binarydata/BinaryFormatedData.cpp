/*
 * Resolves registered values against one in-memory collection and starts the load that fills it. A
 * value registered before the load is finished waits in the queue for its type; the first one
 * starts the load, which runs to its end inside that call. Success installs the collection, marks
 * it loaded and drains the queues in turn. Failure first tries to save an empty file and load
 * that, and otherwise goes on with an empty collection, so the queues are drained either way. The
 * collection, the key list and the key count change together, since a lookup checks each against
 * the others.
 */
#include "core/binarydata/BinaryFormatedData.h"

#include "core/binarydata/BinaryData.h"
#include "core/binarydata/SaveLoadOperation.h"
#include "core/formatting/StringOperation.h"

namespace com::brenhal::core {
namespace {

template <typename T>
const char* KindName() {
  if constexpr (std::is_same_v<T, bool>) return "bool";
  else if constexpr (std::is_same_v<T, int>) return "int";
  else if constexpr (std::is_same_v<T, float>) return "float";
  else if constexpr (std::is_same_v<T, double>) return "double";
  else return "string";
}

// Takes out each occurrence of the pointer and keeps the order of the rest. A value that is not
// queued, such as one already resolved, changes nothing.
template <typename T>
void Remove(std::deque<BinaryData<T>*>& queue, BinaryData<T>& binaryData) {
  // erase returns the element after the removed one, so the iterator steps forward only when
  // nothing was erased.
  for (auto it = queue.begin(); it != queue.end();) it = (*it == &binaryData) ? queue.erase(it) : it + 1;
}

}  // namespace

template <typename T>
void BinaryFormatedData::AssignedToDesignatedQueueForRetrivingData(BinaryData<T>& binaryData,
                                                                    std::deque<BinaryData<T>*>& queue) {
  if (_isInitialDataLoaded) {
    PassRetrivedData(binaryData);
    return;
  }
  // The value must be queued before the load starts: LoadData calls its callback before it
  // returns, so a value pushed afterwards would miss the draining of the queues.
  queue.push_back(&binaryData);
  if (!_isDataLoadingProcessOnGoing) StartLoading();
}

// The templates are defined in this source file, so the header's RegisterInBinaryData reaches them
// through these plain overloads, each of which pairs a type with its queue.
void BinaryFormatedData::Register(BinaryData<bool>& binaryData) {
  AssignedToDesignatedQueueForRetrivingData(binaryData, _queueOfBooleanBinaryDataToBeRetrived);
}
void BinaryFormatedData::Register(BinaryData<int>& binaryData) {
  AssignedToDesignatedQueueForRetrivingData(binaryData, _queueOfIntegerBinaryDataToBeRetrived);
}
void BinaryFormatedData::Register(BinaryData<float>& binaryData) {
  AssignedToDesignatedQueueForRetrivingData(binaryData, _queueOfFloatBinaryDataToBeRetrived);
}
void BinaryFormatedData::Register(BinaryData<double>& binaryData) {
  AssignedToDesignatedQueueForRetrivingData(binaryData, _queueOfDoubleBinaryDataToBeRetrived);
}
void BinaryFormatedData::Register(BinaryData<std::string>& binaryData) {
  AssignedToDesignatedQueueForRetrivingData(binaryData, _queueOfStringBinaryDataToBeRetrived);
}

void BinaryFormatedData::Forget(BinaryData<bool>& binaryData) { Remove(_queueOfBooleanBinaryDataToBeRetrived, binaryData); }
void BinaryFormatedData::Forget(BinaryData<int>& binaryData) { Remove(_queueOfIntegerBinaryDataToBeRetrived, binaryData); }
void BinaryFormatedData::Forget(BinaryData<float>& binaryData) { Remove(_queueOfFloatBinaryDataToBeRetrived, binaryData); }
void BinaryFormatedData::Forget(BinaryData<double>& binaryData) { Remove(_queueOfDoubleBinaryDataToBeRetrived, binaryData); }
void BinaryFormatedData::Forget(BinaryData<std::string>& binaryData) {
  Remove(_queueOfStringBinaryDataToBeRetrived, binaryData);
}

// Binds a value to its entry by key, or appends an entry holding its default. With three entries
// loaded, a new key is added at position 3, and the key list and the count both grow to 4.
template <typename T>
void BinaryFormatedData::PassRetrivedData(BinaryData<T>& binaryData) {
  const std::string& key = binaryData.GetKey();
  int position = rawBinaryData.keyedValues.IndexOf(key);
  // The bound is tested first, so the key list is indexed only within its length. IndexOf's -1
  // passes through both tests unchanged.
  if (position >= _numberOfKeysInBinaryDatabase ||
      (position >= 0 && !StringOperation::IsSameString(_listOfBinaryDataKeys[static_cast<std::size_t>(position)], key)))
    position = -1;

  // Starting from the default covers both an absent key and an entry of another type.
  T value = binaryData.GetInitializedValue();
  if (position >= 0) {
    const BinaryValue& stored = rawBinaryData.keyedValues.At(position)._value;
    if (const T* typed = std::get_if<T>(&stored)) {
      value = *typed;
    } else {
      // The value still takes this entry's position, because keys are unique and a second entry
      // under the same key would be refused.
      Engine::Log::Warning("BinaryData : the saved value of '" + key + "' is not of type " + KindName<T>() +
                           "; it starts from its default");
    }
  } else {
    rawBinaryData.keyedValues.Add(key, BinaryValue(value));
    position = rawBinaryData.keyedValues.Count() - 1;
    _listOfBinaryDataKeys.push_back(key);
    ++_numberOfKeysInBinaryDatabase;
  }
  // The position is handed over before the data, so the value already knows its entry when SetData
  // runs.
  binaryData.SetIndexOfBinaryDataWrapper(position);
  binaryData.SetData(std::move(value));
}

template <typename T>
void BinaryFormatedData::OnPassingTheLoadedBinaryDataToDifferentQueueV2(int& numberOfDataBinaryDatabase,
                                                                        std::deque<BinaryData<T>*>& queue) {
  (void)numberOfDataBinaryDatabase;  // PassRetrivedData keeps the count as it appends.
  // One at a time from the front: a listener may register or destroy values meanwhile.
  while (!queue.empty()) {
    BinaryData<T>* next = queue.front();
    // Popped before it is resolved, so whatever a listener does to the queue cannot remove the
    // wrong element, and the loop looks at the front afresh each time.
    queue.pop_front();
    PassRetrivedData(*next);
  }
}

void BinaryFormatedData::StartLoading() {
  _isDataLoadingProcessOnGoing = true;
  SaveLoadOperation::LoadData<BinaryDataWrapper>(&BinaryFormatedData::OnDataLoadFailed,
                                                 &BinaryFormatedData::OnDataLoadSucceed, _fileName, _fileExtension);
}

// Also the way out of a failed load, which passes an empty wrapper: each waiting value is then
// added with its default.
void BinaryFormatedData::OnDataLoadSucceed(BinaryDataWrapper binaryDataWrapper) {
  rawBinaryData = std::move(binaryDataWrapper);
  // Set before the queues are drained, so a value registered by a listener meanwhile is resolved
  // at once instead of queued, and no second load starts.
  _isInitialDataLoaded = true;
  _isDataLoadingProcessOnGoing = false;
  // Count and key list must match the new collection before the first value is resolved, as
  // PassRetrivedData tests positions against both.
  _numberOfKeysInBinaryDatabase = rawBinaryData.keyedValues.Count();
  _listOfBinaryDataKeys.clear();
  for (const OrderedDictionary::Entry& entry : rawBinaryData.keyedValues.Entries())
    _listOfBinaryDataKeys.push_back(entry._key);

  OnPassingTheLoadedBinaryDataToDifferentQueueV2(_numberOfKeysInBinaryDatabase, _queueOfBooleanBinaryDataToBeRetrived);
  OnPassingTheLoadedBinaryDataToDifferentQueueV2(_numberOfKeysInBinaryDatabase, _queueOfIntegerBinaryDataToBeRetrived);
  OnPassingTheLoadedBinaryDataToDifferentQueueV2(_numberOfKeysInBinaryDatabase, _queueOfFloatBinaryDataToBeRetrived);
  OnPassingTheLoadedBinaryDataToDifferentQueueV2(_numberOfKeysInBinaryDatabase, _queueOfDoubleBinaryDataToBeRetrived);
  OnPassingTheLoadedBinaryDataToDifferentQueueV2(_numberOfKeysInBinaryDatabase, _queueOfStringBinaryDataToBeRetrived);
}

void BinaryFormatedData::OnDataLoadFailed() {
  Engine::Log::Error("Failed to retrive the binaryData");
  // A failed save, or a reload that fails again right after one, would otherwise loop; the
  // run goes on with an empty collection in memory.
  if (_isReloadingAfterEmptySave) {
    OnDataLoadSucceed(BinaryDataWrapper{});
    return;
  }
  // The callback runs only after the empty file is written, and the reload inside it finishes
  // before SaveData returns. The flag is therefore up for exactly that nested load, and a second
  // failure ends in the branch above.
  bool saved = SaveLoadOperation::SaveData(
      BinaryDataWrapper{},
      [] {
        _isReloadingAfterEmptySave = true;
        SaveLoadOperation::LoadData<BinaryDataWrapper>(&BinaryFormatedData::OnDataLoadFailed,
                                                       &BinaryFormatedData::OnDataLoadSucceed, _fileName,
                                                       _fileExtension);
        _isReloadingAfterEmptySave = false;
      },
      _fileName, _fileExtension);
  // A failed save never ran the callback, so no reload took place and the queues are still
  // waiting. This is also the path for a file that could not be read or moved aside, as WriteBytes
  // refuses to replace it.
  if (!saved) {
    Engine::Log::Error("BinaryData : no empty save file could be written; the data starts empty in memory");
    OnDataLoadSucceed(BinaryDataWrapper{});
  }
}

void BinaryFormatedData::SaveDataSnapshot() {
  if (!_isInitialDataLoaded) {
    // Saving now would replace the player's file with an empty collection.
    Engine::Log::Error("BinaryData : nothing is loaded yet, so the save file is left as it is");
    return;
  }
  SaveLoadOperation::SaveData(rawBinaryData, &BinaryFormatedData::OnDataSavedSucced, _fileName, _fileExtension);
}

void BinaryFormatedData::OnDataSavedSucced() { Engine::Log::Info("Data saved successfully"); }

// With three entries, 0 to 2 pass, while -1 and 3 are logged and refused. The text in use
// completes the error line.
bool BinaryFormatedData::IsPosition(int index, const char* use) {
  if (index >= 0 && index < rawBinaryData.keyedValues.Count()) return true;
  Engine::Log::Error("BinaryData : no entry at position " + std::to_string(index) + " can be " + use);
  return false;
}

// Values still queued are dropped without being resolved. The file name and extension stay, so the
// next load reads the same path.
void BinaryFormatedData::Reset() {
  rawBinaryData = BinaryDataWrapper{};
  _listOfBinaryDataKeys.clear();
  _isInitialDataLoaded = false;
  _isDataLoadingProcessOnGoing = false;
  _isReloadingAfterEmptySave = false;
  _numberOfKeysInBinaryDatabase = 0;
  _queueOfBooleanBinaryDataToBeRetrived.clear();
  _queueOfIntegerBinaryDataToBeRetrived.clear();
  _queueOfFloatBinaryDataToBeRetrived.clear();
  _queueOfDoubleBinaryDataToBeRetrived.clear();
  _queueOfStringBinaryDataToBeRetrived.clear();
  SaveLoadOperation::Reset();
}

}  // namespace com::brenhal::core
