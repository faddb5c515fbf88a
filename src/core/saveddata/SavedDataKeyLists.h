#pragma once
// Keeps one clearing function per SavedData<T> key list, so that the end of a run can forget
// every list at once without knowing which T were used. Main thread only.
namespace com::brenhal::core {

class SavedDataKeyLists {
 public:
  using Clearer = void (*)();
  // Called once per T, the first time its list is touched.
  static void AddClearer(Clearer clear);
  static void ClearAll();
};

}  // namespace com::brenhal::core
