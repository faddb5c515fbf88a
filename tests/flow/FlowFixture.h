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
#include "platform/app/Runtime.h"
#include "platform/log/Log.h"

namespace FlowTest {

inline std::filesystem::path FreshDir(const std::string& tag) {
  static int counter = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("cf-flow-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class FlowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    com::brenhal::core::RegisterModule();
    Game::Scripts::RegisterFlowModule();
    dataDir = FreshDir("data");
  }
  void TearDown() override {
    runtime.reset();
    capture.reset();
    std::filesystem::remove_all(dataDir);
  }
  // Starts the game (start-up hooks, boot scene) on the shared data folder.
  void StartGame(float sdkDelay = 0, std::optional<std::string> scene = std::nullopt) {
    runtime.reset();
    capture = std::make_unique<Engine::LogCapture>();
    Engine::RuntimeSettings s;
    s.assets = COMBOFORGE_ASSETS_DIR;
    s.dataDir = dataDir;
    s.logToFile = false;
    s.sdkReadyDelay = sdkDelay;
    s.startScene = scene;
    runtime = std::make_unique<Engine::Runtime>(s);
    ASSERT_TRUE(runtime->Boot());
  }
  void Step(int frames = 1) { runtime->Step(frames); }
  // Runs until the log has a line containing text; returns the frame, or -1.
  std::int64_t RunUntil(const std::string& text, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
      for (auto& r : capture->Records())
        if (r.text.find(text) != std::string::npos) return r.frame;
      Step();
    }
    return -1;
  }
  Game::Scripts::GameManager* gm() const { return Game::Scripts::GameManager::Instance.get(); }

  std::filesystem::path dataDir;
  std::unique_ptr<Engine::LogCapture> capture;
  std::unique_ptr<Engine::Runtime> runtime;
};

}  // namespace FlowTest
