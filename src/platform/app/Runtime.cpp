/*
 * Assembles a run in the constructor, advances it frame by frame through StepWith and takes it
 * apart in the destructor. The loop works on objects that belong to the context or to this class
 * and is given plain pointers to the timeline and the driver, so it is built after the world and
 * destroyed before the driver and the context's services.
 */
#include "platform/app/Runtime.h"

#include "platform/time/Time.h"

#include "platform/app/EngineServices.h"
#include "platform/app/StartupHooks.h"
#include "platform/file/DataFolder.h"
#include "platform/log/Log.h"
#include "platform/log/LogRotation.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/MarlowenSdk.h"

namespace Engine {

// The member current_ is built before this body runs, so context_ is already the current context
// for the calls below.
Runtime::Runtime(RuntimeSettings settings) : settings_(std::move(settings)) {
  EngineServices::AddBase(context_);
  DataFolder::Set(settings_.dataDir);
  if (settings_.logToFile) {
    LogRotation::Rotate(settings_.dataDir);
    Log::OpenFile((settings_.dataDir / LogRotation::kFileName).string());
  }
  // An unreadable store is reported by the store itself and replaced by one in memory.
  static_cast<void>(PlayerPrefs::Open(settings_.dataDir));
  Random::InitState(settings_.seed);
  MarlowenSdk::Configure(settings_.dataDir.string(), settings_.sdkReadyDelay);
  EngineServices::RegisterTypes();
  EngineServices::AddWorld(context_, &settings_.assets);
  EngineServices::AddBackends(context_, {settings_.window, settings_.offscreenRenderer, settings_.overlay, settings_.assets, settings_.soundCard});
  loop_.emplace(*context_.world, *context_.tweens);
  loop_->SetBackends({context_.window, context_.renderer, context_.audio, context_.mainThread});
  if (settings_.inputFile) {
    timeline_ = std::make_unique<InputTimeline>(InputTimeline::Load(*settings_.inputFile));
    loop_->SetInputTimeline(timeline_.get());
  }
  if (settings_.inputDriver) {
    driver_ = settings_.inputDriver(settings_.seed);
    loop_->SetInputDriver(driver_.get());
  }
  // The recorder overwrites its file at once. The timeline has been read into memory by now, so
  // replaying and recording may name the same path.
  if (settings_.recordFile) recorder_ = std::make_unique<InputRecorder>(*settings_.recordFile);
}

void Runtime::StepWith(float unscaledDelta) {
  // The count still stands at the previous frame here, so the frame about to run is one more.
  const std::int64_t frame = Time::frameCount() + 1;
  if (timeline_)
    if (const auto recorded = timeline_->StepOf(frame)) unscaledDelta = *recorded;
  // The comparison follows the replay's replacement, so recording a replay keeps its lengths. Step
  // passes settings_.dt itself, which compares exactly equal and writes no entry.
  if (recorder_ && unscaledDelta != settings_.dt) recorder_->RecordStep(frame, unscaledDelta);
  loop_->Step(unscaledDelta);
}

Runtime::~Runtime() {
  // Reverse of set-up: scenes and their objects go first, while the services they may
  // call on the way out still exist; then the context tears the services down while it is
  // still current.
  if (driver_) driver_->Finish();
  // Destroying the recorder removes its listeners and writes the file, after the driver's Finish
  // and while the context is still current.
  recorder_.reset();
  context_.world->Clear();
  StartupHooks::RunShutdown();
  SceneManager::Reset();
  context_.tweens->KillAll(false);
  loop_.reset();
  driver_.reset();
  context_.Clear();
  // Closed last, so that messages logged during the teardown still reach the file.
  if (settings_.logToFile) Log::CloseFile();
}

void Runtime::RunStartupHooks() { StartupHooks::RunAll(); }

bool Runtime::Boot() {
  RunStartupHooks();
  // An empty build list gives an empty name instead of a call to front(). The hooks have run even
  // when this returns false.
  std::string first = settings_.startScene.value_or(
      context_.content->buildScenes().empty() ? std::string() : context_.content->buildScenes().front());
  if (first.empty()) {
    Log::Error("The build list (assets/build.json) names no scene; there is nothing to load");
    return false;
  }
  return SceneManager::LoadScene(first);
}

}  // namespace Engine
