// Process start to the boot scene's first frame, headless: `comboforge --headless
// --frames 1` run end to end, against starting /bin/true in the same way. Prints the
// absolute time (target: at most 100 ms) and the ratio to the bare process start.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RatioReporter.h"

// Both benchmarks go through Spawn, which starts a child process and blocks until it exits, so an
// iteration covers launch, run and shutdown. Sharing that path keeps the launch cost alike on both
// sides of the ratio. The game runs share one data folder, which main removes once the results are
// reported.
extern char** environ;

namespace {

// The folder is made on the first call and its path kept for later ones; the process id keeps
// simultaneous runs apart.
std::filesystem::path DataDir() {
  static auto dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("cf-bench-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

// Takes its own copy of the arguments because posix_spawn wants mutable char pointers; they point
// into args, and the list must end in a null.
void Spawn(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // argv[0] is used as a path with no PATH search. Only a successful start leaves a child to wait
  // for, and waiting also reaps it.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
}

void BM_GameToFirstFrame(benchmark::State& state) {
  for (auto _ : state)
    Spawn({COMBOFORGE_EXE, "--headless", "--frames", "1", "--assets", COMBOFORGE_ASSETS_DIR, "--data-dir",
           DataDir().string()});
}

void BM_BareProcess(benchmark::State& state) {
  for (auto _ : state) Spawn({"/bin/true"});
}

// The minimum time becomes part of the benchmark's name, as /min_time:0.300, so changing it here
// means changing the names main looks up.
BENCHMARK(BM_GameToFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(0.3);
BENCHMARK(BM_BareProcess)->Unit(benchmark::kMillisecond)->MinTime(0.3);

}  // namespace

int main(int argc, char** argv) {
  const int code = Bench::RunAndReport(argc, argv, [](const Bench::RatioReporter& r) {
    if (auto it = r.times.find("BM_GameToFirstFrame/min_time:0.300"); it != r.times.end())
      std::printf("start to first frame = %.1f ms (target <= 100 ms)\n", it->second);
    r.PrintRatio("start to first frame / bare process start", "BM_GameToFirstFrame/min_time:0.300",
                 "BM_BareProcess/min_time:0.300", 0);
  });
  std::filesystem::remove_all(DataDir());
  return code;
}
