#pragma once
// A headless runtime over tests/fixtures/input (scenes "One" and "Two", each with a
// GlobalTouchController that starts switched on) with the touch-input module registered and
// a scripted input timeline written to the run's data folder. Fixed step of 1/60 s; the
// first Step is frame 1.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "input/InputModule.h"
#include "platform/app/Runtime.h"
#include "platform/log/Log.h"
#include "platform/math/Vector.h"
#include "platform/time/Time.h"
#include "support/ScratchFolder.h"

namespace InputTest {

class InputFixture : public ::testing::Test {
 protected:
  // (Re)starts the run; the previous one ends first.
  void Start(const std::string& timeline) {
    runtime.reset();
    Project::Input::RegisterInputModule();
    const auto file = scratch_ / "input.json";
    std::ofstream(file) << timeline;
    capture = std::make_unique<Engine::LogCapture>();
    Engine::RuntimeSettings s;
    s.assets = std::filesystem::path(COMBOFORGE_FIXTURES_DIR) / "input";
    s.dataDir = scratch_.Path();
    s.logToFile = false;
    s.inputFile = file.string();
    runtime = std::make_unique<Engine::Runtime>(s);
    ASSERT_TRUE(runtime->Boot());
  }
  void TearDown() override {
    runtime.reset();
    capture.reset();
  }
  void StepTo(std::int64_t frame) {
    while (Engine::Time::frameCount() < frame) runtime->Step();
  }

  // What a notification carried, written "f<frame> <name> x,y #<int>".
  std::vector<std::string> heard;
  auto Record(std::string name) {
    return [this, name](Engine::Vector3 v, int i) {
      heard.push_back("f" + std::to_string(Engine::Time::frameCount()) + " " + name + " " + Text(v) + " #" +
                      std::to_string(i));
    };
  }
  static std::string Text(Engine::Vector3 v) {
    auto n = [](float f) { return std::to_string(static_cast<int>(f)); };
    return n(v.x) + "," + n(v.y) + (v.z == 0 ? "" : ",z!");
  }

  std::unique_ptr<Engine::LogCapture> capture;
  std::unique_ptr<Engine::Runtime> runtime;

 private:
  Engine::Testing::ScratchFolder scratch_;
};

}  // namespace InputTest
