/*
 * Runs each test on its own engine instance and its own data folder, both gone afterwards. SetUp
 * starts the log capture before the runtime, so that startup messages are caught, and tests then
 * advance frames through Step. TearDown goes the other way round and deletes the folder last, when
 * the runtime no longer uses it.
 */
#pragma once
// A headless engine on a fresh data folder, driven with a fixed step.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/Runtime.h"
#include "platform/log/Log.h"

namespace EngineTest {

inline std::filesystem::path FreshDir(const std::string& tag) {
  static int counter = 0;
  // The process id keeps parallel runs apart, and the counter keeps folders apart within one
  // process.
  auto dir = std::filesystem::temp_directory_path() /
             ("cf-test-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = FreshDir("engine");
    Engine::RuntimeSettings s;
    s.assets = std::filesystem::path(COMBOFORGE_FIXTURES_DIR) / "engine";
    s.dataDir = dataDir;
    s.logToFile = false;
    capture = std::make_unique<Engine::LogCapture>();
    runtime = std::make_unique<Engine::Runtime>(s);
  }
  void TearDown() override {
    runtime.reset();
    capture.reset();
    std::filesystem::remove_all(dataDir);
  }
  void Step(int frames = 1) { runtime->Step(frames); }

  std::filesystem::path dataDir;
  std::unique_ptr<Engine::LogCapture> capture;
  std::unique_ptr<Engine::Runtime> runtime;
};

}  // namespace EngineTest
