/*
 * Holds the clearers in a vector built on first use and runs them in registration order, leaving
 * them registered for later runs.
 */
#include "core/saveddata/SavedDataKeyLists.h"

#include <vector>

namespace com::brenhal::core {

namespace {
std::vector<SavedDataKeyLists::Clearer>& Clearers() {
  static std::vector<SavedDataKeyLists::Clearer> clearers;
  return clearers;
}
}  // namespace

void SavedDataKeyLists::AddClearer(Clearer clear) { Clearers().push_back(clear); }

void SavedDataKeyLists::ClearAll() {
  for (Clearer clear : Clearers()) clear();
}

}  // namespace com::brenhal::core
