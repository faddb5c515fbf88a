// Costs of the preference store against floors measured in the same run:
//  - a committed PlayerPrefs::SetInt against a prepared upsert on a bare two-column table
//    (autocommit, WAL, synchronous=NORMAL, in the same folder under $TMPDIR);
//  - PlayerPrefs::GetInt against a look-up in a hash map of the same keys, at two sizes;
//  - the tail of SetInt: p99.9 of 100,000 timed sets against their median (checkpoints run
//    off the calling thread, so an unlucky set does not pay for one).
// Repetitions of every pair run interleaved in random order (A B A B); medians are compared.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "RatioReporter.h"
#include "platform/app/EngineServices.h"
#include "platform/context/Context.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeyCount = 64;  // a realistic spread of keys: sets touch several pages
constexpr int kTailSets = 100000;

std::vector<std::string> keys;
sqlite3* bare = nullptr;
sqlite3_stmt* bareUpsert = nullptr;
double tailMedianNs = 0, tailP999Ns = 0;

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

// Both stores hold the same `count` keys (the first kKeyCount are the ones the sets use), so
// their trees have the same depth.
bool EnsureKeys(int count) {
  while (static_cast<int>(keys.size()) < count) {
    keys.push_back("PREF_KEY_" + std::to_string(keys.size()));
    Engine::PlayerPrefs::SetInt(keys.back(), static_cast<int>(keys.size()));
  }
  for (const std::string& key : keys) {
    sqlite3_bind_text(bareUpsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(bareUpsert, 2, 0);
    if (!Check(sqlite3_step(bareUpsert), "fill")) return false;
    sqlite3_reset(bareUpsert);
  }
  return true;
}

struct ViewHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

void BM_HashMapLookup(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  std::unordered_map<std::string, int, ViewHash, std::equal_to<>> map;
  for (int k = 0; k < size; ++k) map.emplace(keys[static_cast<std::size_t>(k)], k);
  int i = 0;
  for (auto _ : state) {
    auto it = map.find(std::string_view(keys[static_cast<std::size_t>(i++ % size)]));
    int value = it == map.end() ? 0 : it->second;
    benchmark::DoNotOptimize(value);
  }
}

void BM_PlayerPrefsGetInt(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  int i = 0;
  for (auto _ : state) {
    int value = Engine::PlayerPrefs::GetInt(keys[static_cast<std::size_t>(i++ % size)]);
    benchmark::DoNotOptimize(value);
  }
}

void BM_PlayerPrefsSetIntTail(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> ns(kTailSets);
  for (auto _ : state) {
    for (int i = 0; i < kTailSets; ++i) {
      const auto start = Clock::now();
      Engine::PlayerPrefs::SetInt(keys[static_cast<std::size_t>(i % kKeyCount)], i);
      ns[static_cast<std::size_t>(i)] = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    }
  }
  std::sort(ns.begin(), ns.end());
  tailMedianNs = ns[ns.size() / 2];
  tailP999Ns = ns[ns.size() * 999 / 1000];
  state.counters["median_ns"] = tailMedianNs;
  state.counters["p99.9_ns"] = tailP999Ns;
}

BENCHMARK(BM_BareSqliteUpsert);
BENCHMARK(BM_PlayerPrefsSetInt);
BENCHMARK(BM_HashMapLookup)->Arg(kKeyCount)->Arg(4096);
BENCHMARK(BM_PlayerPrefsGetInt)->Arg(kKeyCount)->Arg(4096);
BENCHMARK(BM_PlayerPrefsSetIntTail)->Iterations(1)->Repetitions(1);

}  // namespace

int main(int argc, char** argv) {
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
  ready = ready && EnsureKeys(4096);
  Engine::Log::SetConsole(true);
  int status = 1;
  if (ready) {
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());  // later flags on the command line win
    int count = static_cast<int>(args.size());
    status = Bench::RunAndReport(count, args.data(), [&](const Bench::RatioReporter& r) {
      r.PrintRatio("committed SetInt / bare WAL upsert", "BM_PlayerPrefsSetInt", "BM_BareSqliteUpsert", 2.0);
      for (const char* size : {"64", "4096"})
        r.PrintRatio(std::string("GetInt / hash-map look-up, ") + size + " keys",
                     std::string("BM_PlayerPrefsGetInt/") + size, std::string("BM_HashMapLookup/") + size, 2.0);
      if (tailMedianNs > 0)
        std::printf("ratio SetInt p99.9 / median over %d sets = %.2f (target <= 20.00; %.0f ns / %.0f ns)\n",
                    kTailSets, tailP999Ns / tailMedianNs, tailP999Ns, tailMedianNs);
    });
  } else {
    std::fprintf(stderr, "could not set up the stores in %s\n", dir.c_str());
  }

  context.Clear();
  sqlite3_finalize(bareUpsert);
  sqlite3_close(bare);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return status;
}
