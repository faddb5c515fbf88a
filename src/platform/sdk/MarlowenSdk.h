#pragma once
// Stand-in for the publisher's SDK: the game reaches it through this static entry object.
// It becomes ready after a configured delay of unscaled time and appends every call it
// receives as one JSON line to <dataDir>/sdk-events.jsonl, so a run can be audited.
// Callbacks run synchronously on the calling thread. Main thread only. Its state belongs
// to the current context.
#include <functional>
#include <string>

namespace Engine {

class Context;

class MarlowenSdk {
 public:
  static constexpr const char* kEventsFileName = "sdk-events.jsonl";

  // Where reports go and how long initialisation takes. Call before Initialize; a negative
  // or non-finite delay counts as 0 (with a warning).
  static void Configure(std::string dataDir, float readyDelaySeconds = 0);

  // Starts the SDK once (later calls are ignored). With no delay it is ready, and the ready
  // listeners have run, before this returns.
  static void Initialize();
  static bool IsReady();

  // Called once when the SDK becomes ready, or at once when it already is.
  static void AddReadyListener(std::function<void()> listener);

  // Reports: each appends its line, then calls `callback` (which may be empty). Reports
  // are taken whether or not the SDK is ready; the game checks readiness itself.
  static void LevelStarted(int level, std::function<void()> callback);
  static void LevelCompleted(int level, std::function<void()> callback,
                             std::string levelName = "");
  static void LevelFailed(int level, std::function<void()> callback, std::string levelName = "");

  // Once a frame from the frame loop. After Initialize it counts unscaled time and becomes
  // ready, running the ready listeners, in the call where the total reaches the delay.
  static void Update(float unscaledDeltaTime);

  // Adds the SDK's state to a context being built.
  static void Install(Context& context);

  // Back to the state before Configure: not initialised, no listeners, file closed.
  static void Reset();
};

}  // namespace Engine
