#include "platform/app/App.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Runtime.h"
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
}  // namespace

int App::Run(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Run(args);
}

int App::Run(const std::vector<std::string>& args) {
  AppSettings s = CommandLine::Parse(args);
  if (!s.error.empty()) {
    std::fprintf(stderr, "comboforge: %s\n%s", s.error.c_str(), CommandLine::Usage().c_str());
    return Application::EXIT_BAD_OPTION;
  }
  if (s.help) {
    std::fputs(CommandLine::Usage().c_str(), stdout);
    return Application::EXIT_OK;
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
  rs.soundCard = !s.headless;

  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);

  Runtime runtime(rs);
  Application::SetSettings(s);
  Log::Info("Combo Forge starting: content " + rs.assets.string() + ", data " + rs.dataDir.string() +
            (s.headless ? ", headless" : ""));
  if (!s.headless) Log::Info("This build has no window backend yet; running without a window");
  if (!runtime.Boot()) return Application::EXIT_NO_CONTENT;

  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  while (!g_stop && !Application::IsQuitRequested()) {
    if (s.frames && Time::frameCount() >= *s.frames) break;
    if (s.seconds && Time::timeAsDouble() >= *s.seconds) break;
    if (!s.headless) {
      // No window yet: the same fixed steps, paced to real time at the step length.
      next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s.dt));
      const auto now = Clock::now();
      if (next > now) std::this_thread::sleep_until(next);
      else next = now;  // fell behind (a stall): do not try to catch up
    }
    runtime.Step();
  }
  Log::Info("Combo Forge stopping after " + std::to_string(Time::frameCount()) + " frames");
  return Application::exitStatus();
}

}  // namespace Engine
