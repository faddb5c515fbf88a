// The cost of a save and a load of the binary data store against the floor of the same bytes
// through plain file calls, measured in the same run:
//  - store: SaveLoadOperation::SaveData of a BinaryDataWrapper (encoded, written to a
//    temporary file, synced, renamed, folder synced), then LoadData (read, decoded and
//    checked into a new collection);
//  - plain: the same bytes written with open/write/fsync/close/rename and a sync of the
//    folder, then read back whole with open/read/close.
// Each at 1,000 and 10,000 entries (every value kind); the pairs run interleaved in random
// order, five rounds, medians compared. Target: at most 3x at 10,000 entries.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "core/binarydata/BinaryDataWrapper.h"
#include "core/binarydata/SaveLoadOperation.h"
#include "platform/file/DataFolder.h"
#include "platform/log/Log.h"

namespace {

namespace fs = std::filesystem;
using com::brenhal::core::BinaryDataWrapper;
using com::brenhal::core::SaveLoadOperation;

fs::path folder;
std::map<int, BinaryDataWrapper> wrappers;
std::map<int, std::string> bytesOf;

BinaryDataWrapper Collection(int size) {
  BinaryDataWrapper wrapper;
  for (int i = 0; i < size; ++i) {
    std::string key = "key." + std::to_string(i);
    switch (i % 5) {
      case 0: wrapper.keyedValues.Add(key, i % 2 == 0); break;
      case 1: wrapper.keyedValues.Add(key, i * 7919 - 500000); break;
      case 2: wrapper.keyedValues.Add(key, static_cast<float>(i) / 8.0f); break;
      case 3: wrapper.keyedValues.Add(key, i * 0.25 + 0.1); break;
      default: wrapper.keyedValues.Add(key, "value " + std::to_string(i)); break;
    }
  }
  return wrapper;
}

void BM_StoreSaveLoad(benchmark::State& state) {
  const BinaryDataWrapper& wrapper = wrappers.at(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    bool saved = SaveLoadOperation::SaveData(wrapper, {}, "bench", "bd");
    int count = -1;
    SaveLoadOperation::LoadData<BinaryDataWrapper>(
        {}, [&](BinaryDataWrapper loaded) { count = loaded.keyedValues.Count(); }, "bench", "bd");
    if (!saved || count != wrapper.keyedValues.Count()) state.SkipWithError("the store lost the collection");
  }
}

bool PlainWrite(const fs::path& path, const std::string& bytes) {
  const fs::path temp = path.string() + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok && ::rename(temp.c_str(), path.c_str()) == 0;
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return ok;
}

std::string PlainRead(const fs::path& path) {
  std::string content;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return content;
  char buffer[64 * 1024];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) content.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return content;
}

void BM_PlainFileSaveLoad(benchmark::State& state) {
  const std::string& bytes = bytesOf.at(static_cast<int>(state.range(0)));
  const fs::path path = folder / "plain.bd";
  for (auto _ : state) {
    bool saved = PlainWrite(path, bytes);
    std::string read = PlainRead(path);
    benchmark::DoNotOptimize(read.data());
    if (!saved || read.size() != bytes.size()) state.SkipWithError("plain file calls failed");
  }
}

BENCHMARK(BM_StoreSaveLoad)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFileSaveLoad)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::string pattern = (fs::temp_directory_path() / "comboforge-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  folder = pattern;
  Engine::DataFolder::Set(folder);
  for (int size : {1000, 10000}) {
    wrappers[size] = Collection(size);
    bytesOf[size] = wrappers[size].Encode();
  }
  Engine::Log::SetConsole(false);  // one "SavedFile : " line per save
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  int status = Bench::RunAndReport(count, args.data(), [](const Bench::RatioReporter& r) {
    r.PrintRatio("store save+load / plain file calls, 1000 entries", "BM_StoreSaveLoad/1000",
                 "BM_PlainFileSaveLoad/1000", 0);
    r.PrintRatio("store save+load / plain file calls, 10000 entries", "BM_StoreSaveLoad/10000",
                 "BM_PlainFileSaveLoad/10000", 3.0);
  });
  Engine::Log::SetConsole(true);
  std::error_code ec;
  fs::remove_all(folder, ec);
  return status;
}
