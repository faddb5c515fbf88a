// One device buffer (1024 stereo frames) mixed by the AudioSystem from N looping voices,
// against a bare loop that sums the same clips times their volumes and clamps: the price of
// the lock, the voice bookkeeping and the loop wrap, per voice count.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "platform/audio/AudioSystem.h"

namespace {

// Both benchmarks fill a stereo buffer of kFrames per iteration from voices set up alike: the same
// Tone clips, the same mono and stereo mix, volume 0.5. main then pairs their times by registered
// name, so the names and voice counts there must match the BENCHMARK lines.
constexpr std::size_t kFrames = 1024;
constexpr std::size_t kClipFrames = 48000;

// Samples step through multiples of 1/200 below level: at level 0.1, i = 6 gives 222 % 200 = 22,
// so 0.011.
std::shared_ptr<Engine::AudioClip::Samples> Tone(int channels, float level) {
  auto s = std::make_shared<Engine::AudioClip::Samples>();
  s->sampleRate = 48000;
  s->channels = channels;
  s->data.resize(kClipFrames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < s->data.size(); ++i) s->data[i] = level * static_cast<float>((i * 37) % 200) / 200.0f;
  return s;
}

void BM_BareSum(benchmark::State& state) {
  const auto voices = static_cast<std::size_t>(state.range(0));
  std::vector<std::shared_ptr<Engine::AudioClip::Samples>> clips;
  for (std::size_t v = 0; v < voices; ++v) clips.push_back(Tone(v % 2 ? 2 : 1, 0.1f));
  std::vector<std::size_t> positions(voices, 0);
  std::vector<float> out(kFrames * 2);
  for (auto _ : state) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (std::size_t v = 0; v < voices; ++v) {
      const auto& s = *clips[v];
      for (std::size_t f = 0; f < kFrames; ++f) {
        // Positions carry over between iterations, so the wrap can fall inside a buffer: 46
        // buffers use 47104 frames, and the 47th wraps after 896.
        if (positions[v] >= kClipFrames) positions[v] = 0;
        const float* in = s.data.data() + positions[v] * static_cast<std::size_t>(s.channels);
        out[2 * f] += in[0] * 0.5f;
        // A mono clip feeds its one sample to both sides; in[1] would be the next frame, and past
        // the end on the last one.
        out[2 * f + 1] += in[s.channels == 1 ? 0 : 1] * 0.5f;
        ++positions[v];
      }
    }
    // Eight voices sum to less than 0.4; 32 can pass 1.
    for (float& x : out) x = std::clamp(x, -1.0f, 1.0f);
    benchmark::DoNotOptimize(out.data());
  }
}

void BM_AudioSystemMix(benchmark::State& state) {
  const auto voices = static_cast<std::size_t>(state.range(0));
  Engine::AudioSystem system({});
  for (std::size_t v = 0; v < voices; ++v) system.Start(Engine::AudioClip("tone", Tone(v % 2 ? 2 : 1, 0.1f)), 0.5f, true);
  std::vector<float> out(kFrames * 2);
  for (auto _ : state) {
    std::fill(out.begin(), out.end(), 0.0f);
    // The rate requested equals the clips' own, as the bare loop does no rate conversion.
    system.Mix(out.data(), kFrames, {48000, 2});
    benchmark::DoNotOptimize(out.data());
  }
}

BENCHMARK(BM_BareSum)->Arg(1)->Arg(8)->Arg(32);
BENCHMARK(BM_AudioSystemMix)->Arg(1)->Arg(8)->Arg(32);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  // Goes in after the program name; args keeps only a pointer, so interleave must outlive the run.
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  return Bench::RunAndReport(count, args.data(), [](const Bench::RatioReporter& r) {
    for (const char* n : {"1", "8", "32"})
      r.PrintRatio(std::string("audio mix / bare sum, ") + n + " voices", std::string("BM_AudioSystemMix/") + n,
                   std::string("BM_BareSum/") + n, 1.5);
  });
}
