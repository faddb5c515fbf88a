// The checked parse of content text (numbers that overflow marked, nesting capped) against
// the JSON library's plain parse of the same text, for scenes of growing size. Repetitions
// of the two are interleaved so that both see the same drift of the machine.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RatioReporter.h"
#include "platform/content/JsonText.h"
#include "platform/log/Log.h"

namespace {

// A scene of n objects, each with a placement, a component with fields and one child.
std::string SceneText(int n) {
  std::string s = R"({"objects": [)";
  for (int i = 0; i < n; ++i) {
    if (i) s += ",";
    s += R"({"name": "Obj)" + std::to_string(i) + R"(", "position": [1.5, -2.25, 3e2], "rotation": [0, 90, 0],)"
         R"( "components": [{"type": "Probe", "fields": {"label": "probe \"quoted\"", "order": )" + std::to_string(i) +
         R"(}}], "children": [{"name": "Hand", "scale": [1, 1, 1]}]})";
  }
  return s + "]}";
}

void BM_CheckedParse(benchmark::State& state) {
  const std::string text = SceneText(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Engine::JsonText::Parse(text, "bench.json"));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_PlainParse(benchmark::State& state) {
  const std::string text = SceneText(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text, nullptr, false, true));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_CheckedParse)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainParse)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());  // later flags on the command line win
  Engine::Log::SetConsole(false);
  return Bench::RunAndReport(static_cast<int>(args.size()), args.data(), [](const Bench::RatioReporter& r) {
    for (const char* n : {"100", "1000", "10000"})
      r.PrintRatio(std::string("checked parse / plain parse (") + n + " objects)", std::string("BM_CheckedParse/") + n,
                   std::string("BM_PlainParse/") + n, 0);
  });
}
