#pragma once
// A headless runtime on a fresh data folder with the toolkit registered, over the small
// content folder tests/fixtures/core (scenes "A", "B", "Refs" and a few shared variables).
// Driven with the runtime's fixed step of 1/60 s.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/CoreModule.h"
#include "platform/app/Runtime.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace CoreTest {

class CoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    dataDir = std::filesystem::temp_directory_path() /
              ("cf-core-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    com::brenhal::core::RegisterModule();
    Engine::RuntimeSettings s;
    s.assets = std::filesystem::path(COMBOFORGE_FIXTURES_DIR) / "core";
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
  // Start-up hooks, then scene "A".
  void Boot() { ASSERT_TRUE(runtime->Boot()); }
  void Step(int frames = 1) { runtime->Step(frames); }
  static std::int64_t Frame() { return Engine::Time::frameCount(); }

  std::filesystem::path dataDir;
  std::unique_ptr<Engine::LogCapture> capture;
  std::unique_ptr<Engine::Runtime> runtime;
};

}  // namespace CoreTest
