/*
 * Turns the argument list into an AppSettings in one pass from left to right, and holds the usage
 * text that describes the same options. Parse picks a branch by the option's exact spelling, takes
 * the following argument when the option needs one, and has ParseNumber convert the numeric ones.
 * An error does not stop the pass: the first message is kept in the settings and the remaining
 * arguments are still read. Rules that involve two options are checked after the loop, so the
 * order of options on the command line does not matter to them.
 */
#include "platform/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace Engine {

namespace {
// Words for the range message of ParseNumber, chosen at compile time from the type being read. The
// order of the tests matters: float, double and int are signed too, so they must be matched before
// the general signed case, which is left for the 64-bit integer.
template <typename T>
constexpr const char* RangeName() {
  if constexpr (std::is_same_v<T, float>) return "a float";
  else if constexpr (std::is_same_v<T, double>) return "a double";
  else if constexpr (std::is_same_v<T, int>) return "a 32-bit integer";
  else if constexpr (std::is_signed_v<T>) return "a 64-bit integer";
  else return "an unsigned 64-bit integer";
}

// Reads the whole text as a number. A number the type cannot hold (too large, or too
// small to tell from 0) is refused as out of range, not as a malformed value.
template <typename T>
bool ParseNumber(const std::string& option, const std::string& text, T& out, std::string& rangeError) {
  // from_chars ignores the locale and skips neither leading spaces nor a plus sign, so " 5" and
  // "+5" are malformed, as is empty text.
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  // Even for a number out of range, ptr stops after the last character that belongs to it. With an
  // int, "9999999999" ends at the end of the text and gets the range message, while "9999999999x"
  // does not and counts as malformed.
  if (ec == std::errc::result_out_of_range && ptr == end) {
    rangeError = option + " " + text + " is outside the range of " + RangeName<T>();
    return false;
  }
  // The whole text must have been used: "10abc" converts to 10 but leaves ptr short of the end, so
  // it is refused.
  return ec == std::errc() && ptr == end;
}
}  // namespace

// Parse does not read this text, so an option added, renamed or given another default there has to
// be changed here by hand as well.
std::string CommandLine::Usage() {
  return "usage: comboforge [options]\n"
         "  --headless          no window; fixed time step (--dt); without it the game opens a\n"
         "                      window, or runs headless when there is no display\n"
         "  --dt SECONDS        fixed step of a headless run (default 1/60)\n"
         "  --frames N          stop after N frames\n"
         "  --seconds S         stop after S seconds of game time\n"
         "  --levels N          stop after N level results (complete or failed)\n"
         "  --seed S            seed of every random draw (a run is reproducible)\n"
         "  --data-dir DIR      preferences, save files, log.txt, sdk-events.jsonl\n"
         "                      (default $XDG_DATA_HOME/comboforge, else ~/.local/share/comboforge)\n"
         "  --assets DIR        the content root (default: the installed assets/)\n"
         "  --scene NAME        start this scene instead of the boot scene\n"
         "  --input FILE        replay a scripted timeline of pointer and touch actions\n"
         "  --record FILE       write every input of the run (window, --input, the bot) as a\n"
         "                      timeline that --input replays\n"
         "  --autoplay          a bot plays (start, merges, casts, next level, retry) through\n"
         "                      the pointer, as a person would; one summary line per result\n"
         "  --buy-upgrades      with --autoplay: the bot buys an upgrade whenever it can afford one\n"
         "  --balance N         autoplay every level with N seeds, without and with upgrades,\n"
         "                      in child processes, and print a table per level\n"
         "  --sdk-delay S       seconds until the publisher SDK reports ready (default 0)\n"
         "  --screenshot FILE@FRAME  save frame FRAME (the first is 1) as a PNG, in a window or\n"
         "                      headless (drawn offscreen); may be given several times\n"
         "  --overlay           show the frame-time overlay\n"
         "  --profile           time each part of the frames (physics, animation, game code, UI,\n"
         "                      render, other) and print the figures and the peak memory at the end\n"
         "  --help              this text\n";
}

// A single-valued option given twice keeps the later value, while screenshots add up. Callers must
// look at error before using the rest, since the other fields are filled in as far as they could
// be.
AppSettings CommandLine::Parse(const std::vector<std::string>& args) {
  AppSettings s;
  // Only the first message is kept, because later ones are often a consequence of it: a mistyped
  // option leaves its value behind, which is then reported as an unknown option itself.
  auto fail = [&s](std::string message) {
    if (s.error.empty()) s.error = std::move(message);
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string rangeError;
    // Prefers the range message when ParseNumber left one, and otherwise uses the option's own
    // wording. rangeError is new for each argument, so a message from an earlier option cannot
    // leak into this one.
    auto failWith = [&](std::string message) { fail(rangeError.empty() ? std::move(message) : rangeError); };
    // Advances the loop's index, so the value is not read again as an option. The next argument is
    // taken as it stands, even when it begins with a dash: "--frames -3" reaches the check for
    // negatives instead of being reported as a missing value.
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        fail(a + " needs " + what);
        return std::nullopt;
      }
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
      s.help = true;
    } else if (a == "--headless") {
      s.headless = true;
    } else if (a == "--dt") {
      if (auto v = value("a number of seconds")) {
        // The number is written straight into the settings, so a refused one such as 2 stays in dt
        // with error set. from_chars also accepts "nan" and "inf"; the negated comparison catches
        // NaN, for which every ordering test is false.
        if (!ParseNumber(a, *v, s.dt, rangeError) || !(s.dt > 0.0f) || !std::isfinite(s.dt) || s.dt > 1.0f)
          failWith("--dt must be a number of seconds above 0 and at most 1, got '" + *v + "'");
      }
    } else if (a == "--frames") {
      if (auto v = value("a count")) {
        std::int64_t n = 0;
        // Read into a local first, so that a refused count leaves frames unset, or at the value of
        // an earlier --frames. Zero is accepted here, unlike for --levels and --balance.
        if (!ParseNumber(a, *v, n, rangeError) || n < 0) failWith("--frames must be a whole number >= 0, got '" + *v + "'");
        else s.frames = n;
      }
    } else if (a == "--seconds") {
      if (auto v = value("a number of seconds")) {
        double n = 0;
        if (!ParseNumber(a, *v, n, rangeError) || n < 0 || !std::isfinite(n)) failWith("--seconds must be a number >= 0, got '" + *v + "'");
        else s.seconds = n;
      }
    } else if (a == "--levels") {
      if (auto v = value("a count")) {
        int n = 0;
        if (!ParseNumber(a, *v, n, rangeError) || n < 1) failWith("--levels must be a whole number >= 1, got '" + *v + "'");
        else s.levels = n;
      }
    } else if (a == "--seed") {
      if (auto v = value("a number")) {
        // The seed is unsigned, and from_chars takes no minus sign for an unsigned type, so "-1"
        // is refused without a check of its own.
        if (!ParseNumber(a, *v, s.seed, rangeError)) failWith("--seed must be a whole number >= 0, got '" + *v + "'");
      }
    } else if (a == "--data-dir") {
      if (auto v = value("a folder")) s.dataDir = *v;
    } else if (a == "--assets") {
      if (auto v = value("a folder")) s.assets = *v;
    } else if (a == "--scene") {
      if (auto v = value("a scene name")) s.scene = *v;
    } else if (a == "--input") {
      if (auto v = value("a file")) s.inputFile = *v;
    } else if (a == "--record") {
      if (auto v = value("a file")) s.recordFile = *v;
    } else if (a == "--autoplay") {
      s.autoplay = true;
    } else if (a == "--buy-upgrades") {
      s.buyUpgrades = true;
    } else if (a == "--balance") {
      if (auto v = value("a number of seeds")) {
        int n = 0;
        if (!ParseNumber(a, *v, n, rangeError) || n < 1) failWith("--balance must be a whole number >= 1, got '" + *v + "'");
        else s.balance = n;
      }
    } else if (a == "--sdk-delay") {
      if (auto v = value("a number of seconds")) {
        if (!ParseNumber(a, *v, s.sdkReadyDelay, rangeError) || s.sdkReadyDelay < 0 || !std::isfinite(s.sdkReadyDelay))
          failWith("--sdk-delay must be a number of seconds >= 0, got '" + *v + "'");
      }
    } else if (a == "--screenshot") {
      if (auto v = value("FILE@FRAME")) {
        const auto at = v->rfind('@');
        std::int64_t frame = 0;
        if (at == std::string::npos || at == 0 || !ParseNumber(a, v->substr(at + 1), frame, rangeError) || frame < 1)
          failWith("--screenshot must be FILE@FRAME with a file name and a frame number >= 1, got '" + *v + "'");
        else
          s.screenshots.push_back({v->substr(0, at), frame});
      }
    } else if (a == "--overlay") {
      s.overlay = true;
    } else if (a == "--profile") {
      s.profile = true;
    } else {
      fail("unknown option '" + a + "'");
    }
  }
  // Two players at once would fight over the one pointer.
  if (s.autoplay && s.inputFile) fail("--autoplay and --input cannot be used together");
  // --balance is enough too, since it autoplays the levels itself.
  if (s.buyUpgrades && !s.autoplay && !s.balance) fail("--buy-upgrades needs --autoplay");
  return s;
}

}  // namespace Engine
