#pragma once
// A headless run of the real game content on a fresh data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/CoreModule.h"
#include "flow/FlowModule.h"
#include "flow/GameManager.h"
#include "support/RuntimeFixture.h"

namespace FlowTest {

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class FlowFixture : public Engine::Testing::RuntimeFixture {
 protected:
  void SetUp() override {
    com::brenhal::core::RegisterModule();
    Game::Scripts::RegisterFlowModule();
  }
  // Starts the game (start-up hooks, boot scene) on the shared data folder.
  void StartGame(float sdkDelay = 0, std::optional<std::string> scene = std::nullopt) {
    StartRuntime(COMBOFORGE_ASSETS_DIR, sdkDelay, std::move(scene));
    ASSERT_TRUE(runtime->Boot());
  }
  // Runs until the log has a line containing text; returns its frame, or -1.
  std::int64_t RunUntil(const std::string& text, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
      for (auto& r : capture->Records())
        if (r.text.find(text) != std::string::npos) return r.frame;
      Step();
      WinWhenDue();
    }
    return -1;
  }
  // Levels end by their fights, which these flow-only runs do not have: with this set, a
  // level played for kSecondsToWin is won as its fight would win it.
  bool winsEachLevel = false;
  static constexpr int kFramesToWin = 120;
  void WinWhenDue() {
    Game::Scripts::GameManager* manager = gm();
    const bool playing = manager && manager->IsPlayingTheLevel();
    framesPlaying_ = playing ? framesPlaying_ + 1 : 0;
    if (winsEachLevel && framesPlaying_ == kFramesToWin && manager->OnLevelCompleteEvent())
      manager->OnLevelCompleteEvent()->Raise();
  }
  Game::Scripts::GameManager* gm() const { return Game::Scripts::GameManager::Instance.get(); }

 private:
  int framesPlaying_ = 0;
};

}  // namespace FlowTest
