#include "platform/app/Runtime.h"

#include "platform/app/Application.h"
#include "platform/app/StartupHooks.h"
#include "platform/content/TypeRegistry.h"
#include "platform/file/DataFolder.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/MarlowenSdk.h"
#include "platform/time/Time.h"

namespace Engine {

namespace {
std::unique_ptr<TweenManager> MakeTweens() {
  auto t = std::make_unique<TweenManager>();
  TweenManager::SetCurrent(t.get());
  return t;
}
}  // namespace

Runtime::Runtime(RuntimeSettings settings)
    : settings_(std::move(settings)),
      tweens_(MakeTweens()),
      world_(std::make_unique<World>()),
      content_(nullptr),
      loop_(*world_, *tweens_) {
  Time::Reset();
  Input::Reset();
  Application::ClearQuit();
  DataFolder::Set(settings_.dataDir);
  if (settings_.logToFile) {
    // One run per file: the previous run's log is kept beside it, older ones are dropped.
    std::error_code ec;
    const auto log = settings_.dataDir / "log.txt";
    if (std::filesystem::exists(log, ec)) std::filesystem::rename(log, settings_.dataDir / "log-previous.txt", ec);
    Log::OpenFile(log.string());
  }
  PlayerPrefs::Open(settings_.dataDir);
  Random::InitState(settings_.seed);
  MarlowenSdk::Reset();
  MarlowenSdk::Configure(settings_.dataDir.string(), settings_.sdkReadyDelay);
  TypeRegistry::RegisterBuiltins();
  content_ = std::make_unique<ContentDatabase>(settings_.assets);
  if (settings_.inputFile) {
    timeline_ = std::make_unique<InputTimeline>(InputTimeline::Load(*settings_.inputFile));
    loop_.SetInputTimeline(timeline_.get());
  }
}

Runtime::~Runtime() {
  // Reverse of set-up: scenes and their objects go first, while the services they may
  // call on the way out still exist.
  world_->Clear();
  StartupHooks::RunShutdown();
  SceneManager::Reset();
  tweens_->KillAll(false);
  world_.reset();
  content_.reset();
  MarlowenSdk::Reset();
  PlayerPrefs::Close();
  if (settings_.logToFile) Log::CloseFile();
  TweenManager::SetCurrent(nullptr);
  Time::Reset();
}

void Runtime::RunStartupHooks() { StartupHooks::RunAll(); }

bool Runtime::Boot() {
  RunStartupHooks();
  std::string first = settings_.startScene.value_or(
      content_->buildScenes().empty() ? std::string() : content_->buildScenes().front());
  if (first.empty()) {
    Log::Error("The build list (assets/build.json) names no scene; there is nothing to load");
    return false;
  }
  return SceneManager::LoadScene(first);
}

}  // namespace Engine
