#pragma once
// Makes the preference sets of one scope a single transaction of the current store: they
// reach the file together when the scope ends, or not at all if the process dies first.
// Main thread; lives on the stack.
#include "platform/prefs/PlayerPrefs.h"

namespace Engine {

class PrefsBatch {
 public:
  PrefsBatch() { PlayerPrefs::BeginBatch(); }
  ~PrefsBatch() { PlayerPrefs::CommitBatch(); }
  PrefsBatch(const PrefsBatch&) = delete;
  PrefsBatch& operator=(const PrefsBatch&) = delete;
};

}  // namespace Engine
