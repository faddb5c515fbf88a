#pragma once
// The binary data store: every BinaryData<T> value of the run lives at one position of one
// ordered collection, loaded from "binaryDataWrapper.bd" in the data folder when the first
// value registers, and written back whole only by SaveDataSnapshot. Values that register
// during the load wait in one queue per type (bool, int, float, double, string) and are
// resolved when it completes; later ones at once. Other types are never resolved. A missing
// or unusable file gives an empty collection (see SaveLoadOperation for what happens to an
// unusable one). Static by design, as values are plain objects that find the store
// themselves; Reset() (at the end of a run) forgets it. Main thread only.
#include <cstddef>
#include <deque>
#include <string>
#include <type_traits>
#include <vector>

#include "core/binarydata/BinaryDataWrapper.h"
#include "platform/log/Log.h"

namespace com::brenhal::core {

template <typename T>
class BinaryData;

class BinaryFormatedData {
 public:
  template <typename T>
  static constexpr bool kIsStored = std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                                    std::is_same_v<T, double> || std::is_same_v<T, std::string>;

  template <typename T>
  static void RegisterInBinaryData(BinaryData<T>& binaryData) {
    if constexpr (kIsStored<T>) {
      Register(binaryData);
    } else if (!_isInitialDataLoaded) {
      StartLoading();
    }
  }

  // The entry at `index` as T; T{} (with an error line) for a position outside the
  // collection or an entry of another kind.
  template <typename T>
  static T GetData(int& index) {
    if (!IsPosition(index, "read")) return T{};
    const BinaryValue& value = rawBinaryData.keyedValues.At(index)._value;
    if constexpr (kIsStored<T>) {
      if (const T* typed = std::get_if<T>(&value)) return *typed;
    }
    Engine::Log::Error("BinaryData : the entry '" + rawBinaryData.keyedValues.At(index)._key +
                       "' holds another kind of value");
    return T{};
  }

  // Replaces the entry at `index` (in memory only); a position outside the collection is
  // refused with an error line.
  template <typename T>
  static void SetData(int index, T value) {
    if constexpr (kIsStored<T>) {
      if (IsPosition(index, "written")) rawBinaryData.keyedValues.Set(index, BinaryValue(std::move(value)));
    }
  }

  // Writes the whole collection to the save file; logs "Data saved successfully" once it is.
  static void SaveDataSnapshot();

  // Forgets the loaded collection, the queues and the state: the next registration loads
  // the file again.
  static void Reset();

  // A value being destroyed leaves its queue.
  template <typename T>
  static void Unregister(BinaryData<T>& binaryData) {
    if constexpr (kIsStored<T>) Forget(binaryData);
  }

  static const BinaryDataWrapper& RawBinaryData() { return rawBinaryData; }
  static const std::vector<std::string>& ListOfBinaryDataKeys() { return _listOfBinaryDataKeys; }
  static bool IsInitialDataLoaded() { return _isInitialDataLoaded; }
  static int NumberOfKeysInBinaryDatabase() { return _numberOfKeysInBinaryDatabase; }

  static constexpr const char* kFileName = "binaryDataWrapper";
  static constexpr const char* kFileExtension = "bd";

 private:
  static void Register(BinaryData<bool>& binaryData);
  static void Register(BinaryData<int>& binaryData);
  static void Register(BinaryData<float>& binaryData);
  static void Register(BinaryData<double>& binaryData);
  static void Register(BinaryData<std::string>& binaryData);
  static void Forget(BinaryData<bool>& binaryData);
  static void Forget(BinaryData<int>& binaryData);
  static void Forget(BinaryData<float>& binaryData);
  static void Forget(BinaryData<double>& binaryData);
  static void Forget(BinaryData<std::string>& binaryData);

  template <typename T>
  static void AssignedToDesignatedQueueForRetrivingData(BinaryData<T>& binaryData, std::deque<BinaryData<T>*>& queue);
  template <typename T>
  static void OnPassingTheLoadedBinaryDataToDifferentQueueV2(int& numberOfDataBinaryDatabase,
                                                             std::deque<BinaryData<T>*>& queue);
  template <typename T>
  static void PassRetrivedData(BinaryData<T>& binaryData);

  static void StartLoading();
  static void OnDataLoadSucceed(BinaryDataWrapper binaryDataWrapper);
  static void OnDataLoadFailed();
  static void OnDataSavedSucced();
  static bool IsPosition(int index, const char* use);

  static inline BinaryDataWrapper rawBinaryData;
  static inline std::string _fileName = kFileName;
  static inline std::string _fileExtension = kFileExtension;
  static inline std::vector<std::string> _listOfBinaryDataKeys;
  static inline bool _isInitialDataLoaded = false;
  static inline bool _isDataLoadingProcessOnGoing = false;
  static inline bool _isReloadingAfterEmptySave = false;
  static inline int _numberOfKeysInBinaryDatabase = 0;
  static inline std::deque<BinaryData<bool>*> _queueOfBooleanBinaryDataToBeRetrived;
  static inline std::deque<BinaryData<int>*> _queueOfIntegerBinaryDataToBeRetrived;
  static inline std::deque<BinaryData<float>*> _queueOfFloatBinaryDataToBeRetrived;
  static inline std::deque<BinaryData<double>*> _queueOfDoubleBinaryDataToBeRetrived;
  static inline std::deque<BinaryData<std::string>*> _queueOfStringBinaryDataToBeRetrived;
};

}  // namespace com::brenhal::core
