#pragma once
// The command line of comboforge. Parse() never exits: it reports errors in `error`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// --screenshot FILE@FRAME: the frame numbered FRAME (the first frame is 1) saved as a PNG.
struct ScreenshotRequest {
  std::string file;
  std::int64_t frame = 1;
  bool operator==(const ScreenshotRequest&) const = default;
};

struct AppSettings {
  bool headless = false;
  float dt = 1.0f / 60.0f;
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;
  std::optional<int> levels;
  std::uint64_t seed = 0x5EEDC0DEull;
  std::optional<std::string> dataDir;
  std::optional<std::string> assets;
  std::optional<std::string> scene;
  std::optional<std::string> inputFile;
  std::optional<std::string> recordFile;  // every input of the run, as a timeline --input replays
  bool autoplay = false;     // the bot plays, through the input path
  bool buyUpgrades = false;  // the bot also buys an upgrade whenever it can afford one
  std::optional<int> balance;  // --balance N: N seeds per level, then a table
  float sdkReadyDelay = 0;
  std::vector<ScreenshotRequest> screenshots;
  bool overlay = false;
  bool profile = false;  // time the frames' parts and print the figures at the end
  bool help = false;
  std::string error;  // empty when the command line is fine
};

class CommandLine {
 public:
  static AppSettings Parse(const std::vector<std::string>& args);
  static std::string Usage();
};

}  // namespace Engine
