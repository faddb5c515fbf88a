#pragma once
// The bridge to the publisher SDK: initialises it when the boot scene starts and reports
// every level start, completion and failure with the player's 1-based level number.
#include <functional>

#include "flow/GameBehaviour.h"

namespace Game::Scripts {

class MarlowenManager : public GameBehaviour {
 public:
  static inline Engine::Ref<MarlowenManager> Instance;
  static bool IsMarlowenAPIReady();
  bool _invokeLogForEvent = true;

  template <class D>
  static void Describe(D& d) {
    d.Field("_invokeLogForEvent", &MarlowenManager::_invokeLogForEvent);
  }

 protected:
  void Awake() override;
  void OnLevelStarted() override;
  void OnLevelComplete() override;
  void OnLevelFailed() override;

 private:
  static void OnMarlowenReady() {}
  int LevelNumber() const;
  void Report(const char* what, void (*send)(int, std::function<void()>));
};

}  // namespace Game::Scripts
