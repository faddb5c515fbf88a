#pragma once
// The bridge to the publisher SDK: initialises it when the boot scene starts and reports
// every level start, completion and failure with the player's 1-based level number.
#include <functional>

#include "flow/GameBehaviour.h"
#include "platform/object/SingletonBehaviour.h"

namespace Game::Scripts {

class MarlowenManager : public Engine::SingletonBehaviour<MarlowenManager, GameBehaviour> {
 public:
  static constexpr const char* kSingletonName = "MarlowenManager";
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
