// Cost of a committed preference set against the floor SQLite itself sets: a prepared upsert
// on a bare two-column table, autocommit, WAL, synchronous=NORMAL, in a file in the same
// folder (under $TMPDIR, so on the same file system). Prints "ratio = X"; the target is at
// most 2.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/app/EngineServices.h"
#include "platform/context/Context.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeyCount = 64;  // a realistic spread of keys: sets touch several pages

std::vector<std::string> keys;
sqlite3* bare = nullptr;
sqlite3_stmt* bareUpsert = nullptr;

bool Check(int code, const char* what) {
  if (code == SQLITE_OK || code == SQLITE_DONE) return true;
  std::fprintf(stderr, "%s failed: %s\n", what, bare ? sqlite3_errmsg(bare) : sqlite3_errstr(code));
  return false;
}

bool OpenBaseline(const fs::path& file) {
  return Check(sqlite3_open_v2(file.c_str(), &bare, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr),
               "open") &&
         Check(sqlite3_exec(bare,
                            "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                            "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"
                            " WITHOUT ROWID;",
                            nullptr, nullptr, nullptr),
               "schema") &&
         Check(sqlite3_prepare_v3(bare,
                                  "INSERT INTO kv(key, value) VALUES(?1, ?2)"
                                  " ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                  -1, SQLITE_PREPARE_PERSISTENT, &bareUpsert, nullptr),
               "prepare");
}

void BM_BareSqliteUpsert(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    const std::string& key = keys[static_cast<std::size_t>(i % kKeyCount)];
    sqlite3_bind_text(bareUpsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(bareUpsert, 2, i);
    if (sqlite3_step(bareUpsert) != SQLITE_DONE) state.SkipWithError("upsert failed");
    sqlite3_reset(bareUpsert);
    ++i;
  }
}

void BM_PlayerPrefsSetInt(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    Engine::PlayerPrefs::SetInt(keys[static_cast<std::size_t>(i % kKeyCount)], i);
    ++i;
  }
}

// Repetitions of the two are interleaved (see main) so that both see the same drift of the
// machine; their medians are compared.
BENCHMARK(BM_BareSqliteUpsert)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlayerPrefsSetInt)->Repetitions(5)->ReportAggregatesOnly(true);

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.aggregate_name == "median")
        medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());  // later flags on the command line win
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  std::string pattern = (fs::temp_directory_path() / "comboforge-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path dir = pattern;
  for (int k = 0; k < kKeyCount; ++k) keys.push_back("PREF_KEY_" + std::to_string(k));

  Engine::Context context;
  Engine::Context::Scope current(context);
  Engine::EngineServices::AddAll(context);
  Engine::Log::SetConsole(false);
  bool ready = OpenBaseline(dir / "baseline.sqlite") && Engine::PlayerPrefs::Open(dir);
  Engine::Log::SetConsole(true);
  int status = 1;
  if (ready) {
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto base = reporter.medians.find("BM_BareSqliteUpsert");
    auto ours = reporter.medians.find("BM_PlayerPrefsSetInt");
    if (base != reporter.medians.end() && ours != reporter.medians.end() && base->second > 0) {
      std::printf("PlayerPrefs::SetInt %.0f ns, bare SQLite upsert %.0f ns (%s)\n", ours->second,
                  base->second, dir.c_str());
      std::printf("ratio = %.2f (target <= 2.00)\n", ours->second / base->second);
    }
    status = 0;
  } else {
    std::fprintf(stderr, "could not set up the stores in %s\n", dir.c_str());
  }

  context.Clear();
  sqlite3_finalize(bareUpsert);
  sqlite3_close(bare);
  std::error_code ec;
  fs::remove_all(dir, ec);
  benchmark::Shutdown();
  return status;
}
