// Lays out a wrapped rich text of 10,000 characters against one of 1,000 made the same way
// (words, spaces, a line break now and then, bold and colour tags). Prints the ratio
// 10,000 / 1,000 (goal: at most 12, i.e. linear with some slack).
#include "RatioReporter.h"

#include <memory>
#include <string>

#include "platform/log/Log.h"
#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"

namespace {

// Exactly n shown characters, tags not counted.
std::string MakeText(int n) {
  static const char* const kWords[] = {"combo", "forge", "punch", "kick", "block", "a", "uppercut", "dash"};
  std::string text;
  int shown = 0, word = 0;
  while (shown < n) {
    std::string w = kWords[word % 8];
    if (static_cast<int>(w.size()) > n - shown) w.resize(static_cast<std::size_t>(n - shown));
    if (word % 7 == 3) text += "<b>" + w + "</b>";
    else if (word % 11 == 5) text += "<color=#FF8800>" + w + "</color>";
    else text += w;
    shown += static_cast<int>(w.size());
    if (shown < n) {
      text += word % 13 == 12 ? '\n' : ' ';
      ++shown;
    }
    ++word;
  }
  return text;
}

void BM_Layout(benchmark::State& state) {
  static std::shared_ptr<Engine::Font> font = Engine::Font::Load("DejaVuSans");
  static std::shared_ptr<Engine::Font> bold = Engine::Font::Load("DejaVuSans-Bold");
  const std::string text = MakeText(static_cast<int>(state.range(0)));
  Engine::TextSettings settings;
  settings.font = font.get();
  settings.boldFont = bold.get();
  settings.fontSize = 24;
  settings.horizontal = Engine::HorizontalAlignment::Center;
  // As a label does: one layout and one result, laid out again.
  Engine::TextLayout layout;
  Engine::TextInfo info;
  for (auto _ : state) {
    layout.Layout(text, {0, 0, 600, 100000}, settings, info);
    benchmark::DoNotOptimize(info.characters.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Layout)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  Engine::Log::SetConsole(false);
  return Bench::RunAndReport(argc, argv, [](const Bench::RatioReporter& r) {
    r.PrintRatio("text layout 10000 / 1000 characters", "BM_Layout/10000", "BM_Layout/1000", 12.0);
  });
}
