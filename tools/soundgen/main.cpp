// soundgen OUTDIR: synthesises every sound of the game and writes them as 16-bit PCM WAV files
// at 48 kHz into OUTDIR (assets/audio/ in the tree). The committed clips are this program's
// output; a test runs it again and compares the bytes, so change the sound here, never the
// files. Noise comes from a fixed-seed generator of our own, so every run gives the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "WavBytes.h"

namespace {

constexpr int kRate = 48000;
constexpr double kPi = 3.14159265358979323846;

struct Clip {
  int channels = 1;
  std::vector<double> samples;  // interleaved
  std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

Clip Silence(double seconds, int channels = 1) {
  Clip c;
  c.channels = channels;
  c.samples.assign(static_cast<std::size_t>(seconds * kRate) * static_cast<std::size_t>(channels), 0.0);
  return c;
}

// A small linear congruential generator: the same noise on every machine and library.
class Noise {
 public:
  double Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0;
  }

 private:
  std::uint64_t state_ = 0x50D6E11ull;
};

// Attack then exponential decay, in seconds; zero outside [0, length].
double Strike(double t, double attack, double decay, double length) {
  if (t < 0 || t > length) return 0;
  const double rise = t < attack ? t / attack : 1.0;
  // Fades the last 5 ms to zero, so a note never ends on a step.
  const double tail = std::min(1.0, (length - t) / 0.005);
  return rise * std::exp(-(t - std::min(t, attack)) / decay) * tail;
}

double NoteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A bell-like note: a sine with an inharmonic partial that dies first.
void AddBell(Clip& c, double at, double hz, double length, double gain) {
  const auto from = static_cast<std::size_t>(at * kRate);
  for (std::size_t i = 0; i < static_cast<std::size_t>(length * kRate) && from + i < c.frames(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double v = std::sin(2 * kPi * hz * t) * Strike(t, 0.004, 0.18, length) +
                     0.35 * std::sin(2 * kPi * hz * 2.76 * t) * Strike(t, 0.002, 0.06, length);
    for (int ch = 0; ch < c.channels; ++ch) c.samples[(from + i) * c.channels + ch] += gain * v;
  }
}

// A brassy note: the first odd harmonics, softly attacked, held, then released.
void AddHorn(Clip& c, double at, double hz, double length, double gain, double pan = 0.5) {
  const auto from = static_cast<std::size_t>(at * kRate);
  const auto n = static_cast<std::size_t>(length * kRate);
  for (std::size_t i = 0; i < n && from + i < c.frames(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double env = std::min(1.0, t / 0.02) * std::min(1.0, (length - t) / 0.06) * (0.8 + 0.2 * std::exp(-t / 0.1));
    double v = 0;
    for (int k = 1; k <= 7; k += 2) v += std::sin(2 * kPi * hz * k * t) / (k * k * 0.6 + 0.4);
    v *= env * gain;
    if (c.channels == 1) c.samples[from + i] += v;
    else {
      c.samples[(from + i) * 2] += v * (1 - pan);
      c.samples[(from + i) * 2 + 1] += v * pan;
    }
  }
}

// A pitched drop (thud, boom, kick): a sine gliding from one pitch to another as it dies.
void AddDrop(Clip& c, double at, double fromHz, double toHz, double glide, double decay, double length, double gain) {
  const auto from = static_cast<std::size_t>(at * kRate);
  double phase = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(length * kRate) && from + i < c.frames(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hz = toHz + (fromHz - toHz) * std::exp(-t / glide);
    phase += 2 * kPi * hz / kRate;
    const double v = gain * std::sin(phase) * Strike(t, 0.002, decay, length);
    for (int ch = 0; ch < c.channels; ++ch) c.samples[(from + i) * c.channels + ch] += v;
  }
}

// Noise through a one-pole low-pass whose cutoff (Hz) and level follow the given curves.
void AddNoise(Clip& c, Noise& noise, double at, double length, const std::function<double(double)>& cutoff,
              const std::function<double(double)>& level) {
  const auto from = static_cast<std::size_t>(at * kRate);
  double low = 0, lower = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(length * kRate) && from + i < c.frames(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double a = 1 - std::exp(-2 * kPi * cutoff(t) / kRate);
    low += a * (noise.Next() - low);
    lower += a * (low - lower);
    const double v = lower * level(t);
    for (int ch = 0; ch < c.channels; ++ch) c.samples[(from + i) * c.channels + ch] += v;
  }
}

void Normalise(Clip& c, double peak) {
  double most = 0;
  for (double s : c.samples) most = std::max(most, std::abs(s));
  if (most > 0)
    for (double& s : c.samples) s *= peak / most;
}

Clip Merge() {  // a rising chime: three bell notes up a major triad
  Clip c = Silence(0.6);
  const int notes[] = {15, 19, 22, 27};  // C6 E6 G6 C7
  for (int k = 0; k < 4; ++k) AddBell(c, 0.06 * k, NoteHz(notes[k]), 0.6 - 0.06 * k, k == 3 ? 0.9 : 0.6);
  Normalise(c, 0.7);
  return c;
}

Clip Cast() {  // a whoosh: noise whose band sweeps up and back down as it swells and fades
  Clip c = Silence(0.4);
  Noise noise;
  AddNoise(c, noise, 0, 0.4, [](double t) { return 300 + 3500 * std::sin(kPi * t / 0.4); },
           [](double t) { return std::pow(std::sin(kPi * t / 0.4), 2); });
  Normalise(c, 0.6);
  return c;
}

Clip Hit() {  // a thud: a short low drop with a click of noise on top
  Clip c = Silence(0.3);
  Noise noise;
  AddDrop(c, 0, 160, 55, 0.03, 0.07, 0.3, 1.0);
  AddNoise(c, noise, 0, 0.05, [](double) { return 2500.0; }, [](double t) { return 0.8 * std::exp(-t / 0.012); });
  Normalise(c, 0.85);
  return c;
}

Clip KnockOut() {  // a low boom: a long deep drop with a rumble under it
  Clip c = Silence(1.4);
  Noise noise;
  AddDrop(c, 0, 110, 32, 0.08, 0.35, 1.4, 1.0);
  AddNoise(c, noise, 0, 1.4, [](double t) { return 180 + 400 * std::exp(-t / 0.1); },
           [](double t) { return 1.6 * std::exp(-t / 0.4) * std::min(1.0, (1.4 - t) / 0.05); });
  Normalise(c, 0.9);
  return c;
}

Clip LevelWon() {  // a short fanfare: up a major arpeggio to a held top note
  Clip c = Silence(1.3);
  struct Note {
    double at, length;
    int semitone;
  };
  const Note notes[] = {{0.0, 0.14, -2}, {0.15, 0.14, 3}, {0.30, 0.14, 7}, {0.45, 0.8, 10}};
  for (const Note& n : notes) AddHorn(c, n.at, NoteHz(n.semitone), n.length, 1.0);
  AddHorn(c, 0.45, NoteHz(3), 0.8, 0.5);
  Normalise(c, 0.7);
  return c;
}

Clip LevelLost() {  // a falling tone: a wavering glide down a sixth that fades out
  Clip c = Silence(1.1);
  double phase = 0;
  for (std::size_t i = 0; i < c.frames(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hz = 392 * std::pow(2.0, -t / 1.1 * 0.75) * (1 + 0.012 * std::sin(2 * kPi * 5.5 * t));
    phase += 2 * kPi * hz / kRate;
    const double env = std::min(1.0, t / 0.02) * std::min(1.0, (1.1 - t) / 0.3);
    c.samples[i] = env * (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase));
  }
  Normalise(c, 0.6);
  return c;
}

// Four bars at 120 beats a minute in stereo. Every note starts and dies inside the loop, so
// the last sample leads into the first without a step.
Clip Music() {
  constexpr double kBeat = 0.5;
  Clip c = Silence(16 * kBeat, 2);
  Noise noise;
  const int roots[] = {-9, -4, -7, -5};  // C, F, D and E: the bars' chords, an octave down for the bass
  const int chords[4][3] = {{3, 7, 10}, {8, 12, 15}, {5, 8, 12}, {7, 11, 14}};
  for (int bar = 0; bar < 4; ++bar) {
    const double start = bar * 4 * kBeat;
    for (int beat = 0; beat < 4; ++beat) {
      const double at = start + beat * kBeat;
      AddDrop(c, at, 120, 45, 0.02, 0.08, 0.3, beat % 2 == 0 ? 0.9 : 0.6);                   // kick
      AddHorn(c, at, NoteHz(roots[bar] - 12), kBeat * 0.9, 0.35, 0.5);                       // bass
      AddNoise(c, noise, at + kBeat / 2, 0.06, [](double) { return 6000.0; },
               [](double t) { return 0.25 * std::exp(-t / 0.015); });                        // hat
    }
    for (int step = 0; step < 8; ++step) {  // an arpeggio in eighths over the bar's chord
      const double at = start + step * kBeat / 2;
      AddHorn(c, at, NoteHz(chords[bar][step % 3] + (step >= 6 ? 12 : 0)), kBeat / 2 * 0.8, 0.16,
              step % 2 == 0 ? 0.3 : 0.7);
    }
  }
  Normalise(c, 0.6);
  return c;
}

void WriteWav(const std::filesystem::path& path, const Clip& c) {
  std::vector<std::int16_t> pcm;
  pcm.reserve(c.samples.size());
  for (double s : c.samples) pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0)));
  const auto b = SoundGen::WavBytes(pcm, c.channels, kRate);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen OUTDIR (writes the game's clips as WAV files)\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  const std::pair<const char*, Clip (*)()> clips[] = {
      {"Merge", &Merge}, {"Cast", &Cast}, {"Hit", &Hit}, {"KnockOut", &KnockOut},
      {"LevelWon", &LevelWon}, {"LevelLost", &LevelLost}, {"Music", &Music}};
  for (const auto& [name, make] : clips) {
    const auto path = out / (std::string(name) + ".wav");
    WriteWav(path, make());
    if (!std::filesystem::exists(path)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", path.string().c_str());
      return 1;
    }
    std::printf("%s\n", path.string().c_str());
  }
  return 0;
}
