#pragma once
// The engine's log. One line per message, prefixed by the frame number and the level:
// information goes to stdout, warnings and errors to stderr, and every line to the file
// sink when one is open (log.txt in the data folder). Texts pass through unchanged.
// Process-wide by design, not part of an engine context: lines come before the first
// context exists (command-line errors), after the last one, and from worker threads. Each
// part has its owner: Runtime opens and closes the file sink, a listener is removed by
// whoever added it (LogCapture does on destruction), and the frame loop sets the frame.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogRecord {
  LogLevel level;
  std::int64_t frame;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Opens (appends to) the file sink, cutting off a torn last line first (with a warning).
  // Returns false, with a warning on the console, if it cannot. A line the file refuses
  // (a full disk) is left out of it whole, and the first such failure is said once.
  static bool OpenFile(const std::string& path);
  static void CloseFile();

  // Console output on or off (tests turn it off and read a capture instead).
  static void SetConsole(bool enabled);

  // The frame number printed before each line; the frame loop keeps it current.
  static void SetFrame(std::int64_t frame);

  // A listener sees every record; returns a token for RemoveListener.
  using Listener = std::function<void(const LogRecord&)>;
  static int AddListener(Listener listener);
  static void RemoveListener(int token);

  static const char* LevelName(LogLevel level);
};

// Records every line written while it lives; for tests that assert on log output.
class LogCapture {
 public:
  explicit LogCapture(bool silenceConsole = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogRecord>& Records() const { return records_; }
  std::vector<std::string> Texts() const;
  std::vector<std::string> Texts(LogLevel level) const;
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  std::size_t Count(std::string_view fragment) const;
  void Clear() { records_.clear(); }

 private:
  std::vector<LogRecord> records_;
  int token_;
  bool restoreConsole_;
};

}  // namespace Engine
