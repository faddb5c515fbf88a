#pragma once
// What the running program offers the game: a quit request (with the exit status the
// process ends with), the command line it was started with, and run control: with
// --levels N the run ends once the game has finished and saved its N-th result. All of it
// belongs to the current context, so a run starts with no quit pending and no result counted.
#include <functional>
#include <string>

#include "platform/app/CommandLine.h"
#include "platform/context/Context.h"

namespace Engine {

struct ApplicationState {
  bool quitRequested = false;
  int exitStatus = 0;
  int results = 0;
  AppSettings settings{};
  std::function<void()> resultListener;
  std::string version;  // empty: the build's own version
};

class Application {
 public:
  // The process exit statuses (App::Run returns them; the README lists them).
  static constexpr int EXIT_OK = 0;
  static constexpr int EXIT_NO_CONTENT = 1;     // nothing playable could be loaded
  static constexpr int EXIT_BAD_OPTION = 2;     // the command line was refused
  static constexpr int EXIT_FOLDER_IN_USE = 3;  // another copy holds the data folder

  // The loop stops after the current frame.
  static void Quit() { S().quitRequested = true; }
  // Stops after the current frame, ending the process with status; a failure status is
  // kept over a plain quit asked in the same frame.
  static void Quit(int status) {
    ApplicationState& s = S();
    if (!s.quitRequested || s.exitStatus == EXIT_OK) s.exitStatus = status;
    s.quitRequested = true;
  }
  static bool IsQuitRequested() { return S().quitRequested; }
  static int exitStatus() { return S().exitStatus; }
  static const AppSettings& settings() { return S().settings; }

  // The game calls this once per result (a level won or lost), after the result's next
  // step has saved the progression. With --levels N the N-th call requests the quit and
  // returns true: the caller then starts nothing new.
  static bool CountResult();  // Application.cpp
  static int resultsThisRun() { return S().results; }
  // Hears every result as it is counted (an input recorder saves what it has); empty to stop.
  static void SetResultListener(std::function<void()> listener) { S().resultListener = std::move(listener); }

  static void SetSettings(AppSettings s) { S().settings = std::move(s); }

  // The application's version ("0.2.0"); a launcher or a test may stand another in for this run.
  static std::string version();  // Application.cpp
  static void set_version(std::string v) { S().version = std::move(v); }

 private:
  static ApplicationState& S() {
    return *Context::Live("Application is used with no live engine context").application;
  }
};

}  // namespace Engine
