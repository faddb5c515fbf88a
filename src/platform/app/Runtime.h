#pragma once
// One run of the engine without its outer loop: the world, the content, the services and
// the frame loop, set up in one place and torn down in reverse. The app drives it from the
// command line; tests drive it frame by frame with a fixed step.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/FrameLoop.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/ContentDatabase.h"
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
  bool logToFile = true;
};

class Runtime {
 public:
  explicit Runtime(RuntimeSettings settings);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Runs the start-up hooks, then loads the first scene. False if no scene could be loaded.
  bool Boot();
  // Runs the start-up hooks only (tests that build their own scenes).
  void RunStartupHooks();
  void Step() { loop_.Step(settings_.dt); }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }
  void StepWith(float unscaledDelta) { loop_.Step(unscaledDelta); }

  World& world() { return *world_; }
  ContentDatabase& content() { return *content_; }
  TweenManager& tweens() { return *tweens_; }
  const RuntimeSettings& settings() const { return settings_; }
  Window& window() { return *window_; }
  Renderer& renderer() { return *renderer_; }
  AudioDevice& audio() { return *audio_; }
  // Where worker threads post what must run on the main thread (drained in the end-of-frame phase).
  MainThreadQueue& mainThread() { return mainThread_; }

 private:
  RuntimeSettings settings_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<World> world_;
  std::unique_ptr<ContentDatabase> content_;
  std::unique_ptr<InputTimeline> timeline_;
  // The backends: the null ones for now, whatever the run (the SDL window, the OpenGL
  // renderer and the SDL audio device come with the windowed build).
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<AudioDevice> audio_;
  MainThreadQueue mainThread_;
  FrameLoop loop_;
};

}  // namespace Engine
