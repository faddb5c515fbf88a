#pragma once
// What the running program offers the game: a quit request (with the exit status the
// process ends with), the command line it was started with, and run control: with
// --levels N the run ends once the game has finished and saved its N-th result.
#include <string>

#include "platform/app/CommandLine.h"

namespace Engine {

class Application {
 public:
  // The process exit statuses (App::Run returns them; the README lists them).
  static constexpr int EXIT_OK = 0;
  static constexpr int EXIT_NO_CONTENT = 1;   // nothing playable could be loaded
  static constexpr int EXIT_BAD_OPTION = 2;   // the command line was refused
  static constexpr int EXIT_FOLDER_IN_USE = 3;  // another copy holds the data folder

  // The loop stops after the current frame.
  static void Quit() { quitRequested_ = true; }
  // Stops after the current frame, ending the process with status; a failure status is
  // kept over a plain quit asked in the same frame.
  static void Quit(int status) {
    if (!quitRequested_ || exitStatus_ == EXIT_OK) exitStatus_ = status;
    quitRequested_ = true;
  }
  static bool IsQuitRequested() { return quitRequested_; }
  static int exitStatus() { return exitStatus_; }
  static const AppSettings& settings() { return settings_; }

  // The game calls this once per result (a level won or lost), after the result's next
  // step has saved the progression. With --levels N the N-th call requests the quit and
  // returns true: the caller then starts nothing new.
  static bool CountResult();  // Application.cpp
  static int resultsThisRun() { return results_; }

  static void SetSettings(AppSettings s) { settings_ = std::move(s); }
  // Forgets the quit request, its status and the results counted (start of a run).
  static void ClearQuit() {
    quitRequested_ = false;
    exitStatus_ = EXIT_OK;
    results_ = 0;
  }

 private:
  static inline bool quitRequested_ = false;
  static inline int exitStatus_ = EXIT_OK;
  static inline int results_ = 0;
  static inline AppSettings settings_{};
};

}  // namespace Engine
