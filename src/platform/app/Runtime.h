#pragma once
// One run of the engine without its outer loop: its context (the world, the content, the
// services) and the frame loop, set up in one place and torn down in reverse. The context
// is current while the runtime lives; runtimes nest (the inner one is current until it
// goes). The app drives it from the command line; tests drive it frame by frame with a
// fixed step.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/FrameLoop.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/ContentDatabase.h"
#include "platform/context/Context.h"
#include "platform/app/InputDriver.h"
#include "platform/app/InputRecorder.h"
#include "platform/app/InputTimeline.h"
#include "platform/input/Input.h"
#include "platform/object/World.h"
#include "platform/render/Renderer.h"
#include "platform/thread/MainThreadQueue.h"
#include "platform/tween/TweenManager.h"
#include "platform/window/Window.h"

namespace Engine {

struct RuntimeSettings {
  std::filesystem::path assets;
  std::filesystem::path dataDir;
  float dt = 1.0f / 60.0f;
  std::uint64_t seed = 0x5EEDC0DEull;
  float sdkReadyDelay = 0;
  std::optional<std::string> startScene;  // default: the first scene of the build list
  std::optional<std::string> inputFile;
  std::optional<std::string> recordFile;
  // Who plays instead of a person (the autoplay bot); none when empty.
  InputDriverFactory inputDriver;
  bool logToFile = true;
  // An SDL window (headless when it cannot open), a GL renderer offscreen without one, the overlay.
  bool window = false;
  bool offscreenRenderer = false;
  bool overlay = false;
  bool soundCard = false;  // SDL's audio device rather than the null one
};

class Runtime {
 public:
  explicit Runtime(RuntimeSettings settings);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Runs the start-up hooks, then loads the first scene. False if no scene could be loaded.
  [[nodiscard]] bool Boot();
  // Runs the start-up hooks only (tests that build their own scenes).
  void RunStartupHooks();
  // One frame of the fixed step (or of the length a replayed timeline gives the frame).
  void Step() { StepWith(settings_.dt); }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }
  // One frame of this length (a window's real time), unless a replayed timeline gives the
  // frame its own; a length other than the fixed step is recorded with the input.
  void StepWith(float unscaledDelta);
  // Times the parts of the following frames (null: no more).
  void SetProfiler(FrameProfiler* profiler) { loop_->SetProfiler(profiler); }

  Context& context() { return context_; }
  World& world() { return *context_.world; }
  ContentDatabase& content() { return *context_.content; }
  TweenManager& tweens() { return *context_.tweens; }
  const RuntimeSettings& settings() const { return settings_; }
  Window& window() { return *context_.window; }
  Renderer& renderer() { return *context_.renderer; }
  AudioDevice& audio() { return *context_.audio; }
  // Where worker threads post what must run on the main thread (drained in the end-of-frame phase).
  MainThreadQueue& mainThread() { return *context_.mainThread; }
  // The driver made from settings().inputDriver (null without one).
  InputDriver* inputDriver() { return driver_.get(); }

 private:
  RuntimeSettings settings_;
  Context context_;
  Context::Scope current_{context_};
  std::unique_ptr<InputTimeline> timeline_;
  std::unique_ptr<InputDriver> driver_;
  std::unique_ptr<InputRecorder> recorder_;
  std::optional<FrameLoop> loop_;
};

}  // namespace Engine
