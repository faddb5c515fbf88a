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
    }
    return -1;
  }
  Game::Scripts::GameManager* gm() const { return Game::Scripts::GameManager::Instance.get(); }
};

}  // namespace FlowTest
