/*
 * Keeps a small readiness state machine and a log of reports, both in the context's SdkState.
 * Configure sets the folder and delay, Initialize starts the count, and Update adds frame time
 * until BecomeReady runs the waiting listeners. Initialize, BecomeReady and the level reports all
 * write through Append, which opens the events file on the first line it is given.
 */
#include "platform/sdk/MarlowenSdk.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/context/Context.h"
#include "platform/log/AppendFile.h"
#include "platform/log/Log.h"

namespace Engine {

// The SDK's state in one context; its events file is closed with it.
struct SdkState {
  std::string dataDir;
  double readyDelay = 0;
  double elapsed = 0;
  bool initialized = false;
  bool ready = false;
  // Filled only until the SDK is ready; after that a new listener runs at once and is not stored.
  std::vector<std::function<void()>> readyListeners;
  AppendFile events;
  // Also stops further attempts to open the file, until Configure is given another folder or Reset
  // is called.
  bool warnedNoFile = false;
  bool warnedWrite = false;
};

namespace {

// A frame count of exact-looking steps (0.1 s three times) sums to a hair under 0.3 s in
// binary; a microsecond of slack lets the delay be reached in the frame one expects.
constexpr double kDelaySlackSeconds = 1e-6;

SdkState& State() { return *Context::Main("The SDK is used with no live engine context, or off its main thread").sdk; }

void CloseEvents(SdkState& s) { s.events.Close(); }

void Append(const nlohmann::ordered_json& line) {
  SdkState& s = State();
  if (!s.events.IsOpen() && !s.warnedNoFile) {
    std::filesystem::path path = std::filesystem::path(s.dataDir) / MarlowenSdk::kEventsFileName;
    std::size_t cut = 0;
    std::string error;
    if (s.dataDir.empty()) {
      s.warnedNoFile = true;
      Log::Warning("The SDK has no data folder (Configure was not called); its reports are not "
                   "recorded");
    } else if (!s.events.Open(path, cut, error)) {
      s.warnedNoFile = true;
      Log::Warning("The SDK cannot open " + path.string() + " for appending (" + error +
                   "); its reports are not recorded");
    } else if (cut > 0) {
      Log::Warning("Cut a torn last line (" + std::to_string(cut) + " bytes) off " + path.string() +
                   ": an earlier run stopped while writing it");
    }
  }
  // Reached without a file on every report after the warning; the line is dropped, and the
  // caller's callback still runs.
  if (!s.events.IsOpen()) return;
  // Level names come from content; a bad byte is replaced rather than thrown over.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // Written unbuffered, line by line, so that a crash keeps every report made before it.
  std::string error;
  // Only the message is limited to one: later reports still try to write.
  if (!s.events.WriteLine(text, error) && !s.warnedWrite) {
    s.warnedWrite = true;
    Log::Error("The SDK cannot write to " + s.events.Path().string() + " (" + error +
               "); reports it cannot write are missing from it");
  }
}

// The ready flag goes up before the listeners run, so one that calls IsReady gets true.
void BecomeReady() {
  SdkState& s = State();
  s.ready = true;
  Append({{"event", "Ready"}});
  // Moved out first: a listener may add another, which then runs at once.
  std::vector<std::function<void()>> listeners = std::move(s.readyListeners);
  s.readyListeners.clear();
  for (auto& listener : listeners) listener();
}

void Report(const char* event, int level, const std::string& levelName,
            const std::function<void()>& callback) {
  // The ordered type keeps keys as inserted: LevelStarted(3) gives
  // {"event":"LevelStarted","level":3}, and a name, if there is one, comes last.
  nlohmann::ordered_json line = {{"event", event}, {"level", level}};
  if (!levelName.empty()) line["name"] = levelName;
  Append(line);
  if (callback) callback();
}

}  // namespace

void MarlowenSdk::Configure(std::string dataDir, float readyDelaySeconds) {
  SdkState& s = State();
  if (!std::isfinite(readyDelaySeconds) || readyDelaySeconds < 0) {
    Log::Warning("The SDK ready delay " + std::to_string(readyDelaySeconds) +
                 " is not a non-negative number of seconds; using 0");
    readyDelaySeconds = 0;
  }
  // The same folder keeps the open file. Another one closes it and rearms both warnings, and the
  // next report opens the file there.
  if (dataDir != s.dataDir) {
    CloseEvents(s);
    s.warnedNoFile = false;
    s.warnedWrite = false;
  }
  s.dataDir = std::move(dataDir);
  s.readyDelay = readyDelaySeconds;
}

void MarlowenSdk::Initialize() {
  SdkState& s = State();
  // A repeated call must not restart the delay or write a second Initialize line.
  if (s.initialized) return;
  s.initialized = true;
  s.elapsed = 0;
  Append({{"event", "Initialize"}});
  if (s.readyDelay <= 0) BecomeReady();
}

bool MarlowenSdk::IsReady() { return State().ready; }

void MarlowenSdk::AddReadyListener(std::function<void()> listener) {
  if (!listener) return;
  SdkState& s = State();
  if (s.ready)
    listener();
  else
    s.readyListeners.push_back(std::move(listener));
}

void MarlowenSdk::LevelStarted(int level, std::function<void()> callback) {
  Report("LevelStarted", level, {}, callback);
}

void MarlowenSdk::LevelCompleted(int level, std::function<void()> callback,
                                 std::string levelName) {
  Report("LevelCompleted", level, levelName, callback);
}

void MarlowenSdk::LevelFailed(int level, std::function<void()> callback, std::string levelName) {
  Report("LevelFailed", level, levelName, callback);
}

void MarlowenSdk::Update(float unscaledDeltaTime) {
  SdkState& s = State();
  if (!s.initialized || s.ready) return;
  // A zero, negative or non-finite frame time adds nothing, so a NaN cannot spoil the total for
  // good.
  if (std::isfinite(unscaledDeltaTime) && unscaledDeltaTime > 0) s.elapsed += unscaledDeltaTime;
  // With a delay of 0.3f, held as about 0.300000012, three steps of 0.1f reach only about
  // 0.300000004; the slack makes the third step count.
  if (s.elapsed + kDelaySlackSeconds >= s.readyDelay) BecomeReady();
}

void MarlowenSdk::Install(Context& context) { context.Emplace(context.sdk); }

void MarlowenSdk::Reset() {
  SdkState& s = State();
  CloseEvents(s);
  // Folder and delay go back to their defaults too, so Configure is needed again before reports
  // are recorded.
  s = SdkState{};
}

}  // namespace Engine
