#pragma once
// One world fixture for every test that needs a running engine: a headless Runtime over a
// content folder, on a scratch data folder, with the log captured (and kept off the
// console), driven with the fixed step of 1/60 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/Runtime.h"
#include "platform/log/Log.h"
#include "support/ScratchFolder.h"

namespace Engine::Testing {

class RuntimeFixture : public ::testing::Test {
 protected:
  // (Re)starts the runtime; the data folder is kept, so a second start is a second run.
  void StartRuntime(const std::filesystem::path& assets, float sdkReadyDelay = 0,
                    std::optional<std::string> startScene = std::nullopt) {
    runtime.reset();
    capture = std::make_unique<LogCapture>();
    RuntimeSettings s;
    s.assets = assets;
    s.dataDir = dataDir();
    s.logToFile = false;
    s.sdkReadyDelay = sdkReadyDelay;
    s.startScene = std::move(startScene);
    Configure(s);
    runtime = std::make_unique<Runtime>(s);
  }
  // A fixture's own settings (backends, say) on top of the ones above.
  virtual void Configure(RuntimeSettings&) {}
  void TearDown() override {
    runtime.reset();
    capture.reset();
  }
  void Step(int frames = 1) { runtime->Step(frames); }
  const std::filesystem::path& dataDir() const { return scratch_.Path(); }
  static std::filesystem::path Fixtures(const std::string& name) {
    return std::filesystem::path(COMBOFORGE_FIXTURES_DIR) / name;
  }

  std::unique_ptr<LogCapture> capture;
  std::unique_ptr<Runtime> runtime;

 private:
  ScratchFolder scratch_;
};

}  // namespace Engine::Testing
