#include "platform/app/App.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/FrameProfiler.h"
#include "platform/app/Runtime.h"
#include "platform/app/Screenshots.h"
#include "platform/file/DataFolder.h"
#include "platform/file/DataFolderLock.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace Engine {

namespace {
volatile std::sig_atomic_t g_stop = 0;
extern "C" void OnStopSignal(int) { g_stop = 1; }

std::filesystem::path DefaultAssets() {
  // An assets/ folder in a parent of the executable (a build folder inside the tree, or an
  // installed copy), else the tree this executable was built from.
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (!ec) {
    for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
      if (fs::exists(p / "assets" / "build.json", ec)) return p / "assets";
  }
  return fs::path(COMBOFORGE_SOURCE_ASSETS);
}

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

// A window's frames last what they really lasted; a stall counts as a quarter of a second at
// most, so the game does not leap ahead after one.
float RealDelta(std::chrono::steady_clock::duration elapsed) {
  return static_cast<float>(std::min(std::chrono::duration<double>(elapsed).count(), 0.25));
}
}  // namespace

int App::Run(int argc, char** argv, const AppHooks& hooks) {
  // The console gets whole lines as they are logged, also into a pipe or a file: a run that is
  // killed, or read line by line by another program, loses or holds back none of them.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Run(args, hooks);
}

int App::Run(const std::vector<std::string>& args, const AppHooks& hooks) {
  AppSettings s = CommandLine::Parse(args);
  if (!s.error.empty()) {
    std::fprintf(stderr, "comboforge: %s\n%s", s.error.c_str(), CommandLine::Usage().c_str());
    return Application::EXIT_BAD_OPTION;
  }
  if (s.help) {
    std::fputs(CommandLine::Usage().c_str(), stdout);
    return Application::EXIT_OK;
  }
  if (s.balance) {
    if (hooks.balance) return hooks.balance(s);
    std::fprintf(stderr, "comboforge: this program has no balance runner\n");
    return Application::EXIT_BAD_OPTION;
  }
  RuntimeSettings rs;
  rs.assets = s.assets ? std::filesystem::path(*s.assets) : DefaultAssets();
  rs.dataDir = DataFolder::Resolve(s.dataDir);
  // Before the log is rotated or the store opened: a second copy must change nothing.
  DataFolderLock folderLock;
  switch (folderLock.Acquire(rs.dataDir)) {
    case DataFolderLock::Result::Locked: break;
    case DataFolderLock::Result::InUse: Log::Error(folderLock.InUseMessage(rs.dataDir)); return Application::EXIT_FOLDER_IN_USE;
    case DataFolderLock::Result::Failed:
      Log::Warning("The data folder " + rs.dataDir.string() + " cannot be locked (" + folderLock.Reason() +
                   "); nothing stops another copy of the game from using it at the same time");
      break;
  }
  rs.dt = s.dt;
  rs.seed = s.seed;
  rs.sdkReadyDelay = s.sdkReadyDelay;
  rs.startScene = s.scene;
  rs.inputFile = s.inputFile;
  rs.recordFile = s.recordFile;
  const bool display = s.headless || HasDisplay();
  // Without a display nobody can play, so the bot does (unless a script or the bot already does).
  const bool botForNobody = !display && !s.autoplay && !s.inputFile && hooks.autoplay;
  if (botForNobody) s.autoplay = true;
  if (s.autoplay) {
    if (hooks.autoplay) rs.inputDriver = [make = hooks.autoplay, s](std::uint64_t) { return make(s); };
    else Log::Error("This program has no autoplay bot; --autoplay is ignored");
  }
  rs.soundCard = !s.headless;

  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);

  rs.window = !s.headless && display;
  rs.offscreenRenderer = !s.screenshots.empty();
  rs.overlay = s.overlay;
  Runtime runtime(rs);
  Application::SetSettings(s);
  // A window that could not open has said so in the runtime's set-up.
  const bool windowed = runtime.window().visible();
  Log::Info("Combo Forge starting: content " + rs.assets.string() + ", data " + rs.dataDir.string() +
            (windowed ? ", in a window" : ", headless"));
  if (!display)
    Log::Info(std::string("There is no display (neither DISPLAY nor WAYLAND_DISPLAY is set); running headless") +
              (botForNobody ? ", played by the autoplay bot" : ""));
  if (!runtime.Boot()) return Application::EXIT_NO_CONTENT;

  Screenshots screenshots(s.screenshots);
  FrameProfiler profiler;
  if (s.profile) runtime.SetProfiler(&profiler);
  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  auto last = next;
  while (!g_stop && !Application::IsQuitRequested()) {
    if (s.frames && Time::frameCount() >= *s.frames) break;
    if (s.seconds && Time::timeAsDouble() >= *s.seconds) break;
    const std::int64_t frame = Time::frameCount() + 1;
    screenshots.BeforeFrame(runtime.renderer(), frame);
    if (windowed) {
      // Paced to the step length, each frame advanced by the real time it took.
      next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s.dt));
      const auto now = Clock::now();
      if (next > now) std::this_thread::sleep_until(next);
      else next = now;  // fell behind (a stall): do not try to catch up
      const auto start = Clock::now();
      runtime.StepWith(frame == 1 ? s.dt : RealDelta(start - last));
      last = start;
    } else {
      runtime.Step();
    }
    screenshots.AfterFrame(runtime.renderer(), frame);
    if (runtime.window().closeRequested()) {
      Log::Info("The window was closed; stopping");
      break;
    }
  }
  screenshots.Finish(Time::frameCount());
  Log::Info("Combo Forge stopping after " + std::to_string(Time::frameCount()) + " frames");
  if (s.profile) {
    runtime.SetProfiler(nullptr);
    std::fputs(profiler.Report().c_str(), stdout);
  }
  return Application::exitStatus();
}

}  // namespace Engine
