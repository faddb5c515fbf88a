/*
 * Turns each message into one record and hands it to the console, the open file and the listeners,
 * in that order. Everything they share sits in one process-wide LogState, whose mutex is held
 * while the two sinks are written and the listener list is copied, and released before listeners
 * run. That mutex is not recursive, so code holding it must not log. LogCapture rests on the same
 * listener mechanism: it stores a copy of each record it is given and searches those copies by
 * substring.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <mutex>

#include "platform/log/AppendFile.h"

namespace Engine {
namespace {

struct LogState {
  std::mutex mutex;  // lines may come from a worker thread (prefs, web); keep them whole
  AppendFile file;
  // Set at the first refused line and cleared by OpenFile, so a full disk gives one report per
  // opening instead of one per line.
  bool reportedFileFailure = false;
  bool console = true;
  std::int64_t frame = 0;
  int nextToken = 1;
  std::vector<std::pair<int, Log::Listener>> listeners;
};

// Built on first use, so a line logged during another file's static initialisation still finds a
// ready state; C++ makes that first construction thread-safe.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "INFO";
    case LogLevel::Warning: return "WARN";
    case LogLevel::Error: return "ERROR";
  }
  return "?";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::vector<Listener> toCall;
  LogRecord record{level, 0, std::string(text)};
  std::string fileFailure;
  {
    std::lock_guard lock(s.mutex);
    record.frame = s.frame;
    const char* name = LevelName(level);
    if (s.console) {
      std::FILE* out = level == LogLevel::Info ? stdout : stderr;
      // Frame 42, Info and "ready" give "[    42] INFO  ready". The explicit length is needed
      // because a string_view need not end in a null character.
      std::fprintf(out, "[%6lld] %-5s %.*s\n", static_cast<long long>(record.frame), name,
                   static_cast<int>(text.size()), text.data());
      if (level != LogLevel::Info) std::fflush(out);
    }
    if (s.file.IsOpen()) {
      // The longest prefix takes 30 bytes with its terminator: 20 for the widest 64-bit number, 9
      // for brackets, level and spaces, and 1 for the null.
      char prefix[40];
      std::snprintf(prefix, sizeof prefix, "[%6lld] %-5s ", static_cast<long long>(record.frame), name);
      std::string error;
      // Unbuffered: a crash keeps every line logged before it.
      if (!s.file.WriteLine(prefix + record.text, error) && !s.reportedFileFailure) {
        // The flag is set before the report is written, so the nested Write below cannot produce
        // another one. The text is only prepared here because calling Write now would lock the
        // mutex twice.
        s.reportedFileFailure = true;
        fileFailure = "Cannot write the log file " + s.file.Path().string() + " (" + error +
                      "); lines that cannot be written are missing from it, the console has them all";
      }
    }
    // Copies the functions themselves, since a listener that adds or removes entries would
    // otherwise change the vector while it is being walked.
    toCall.reserve(s.listeners.size());
    for (auto& [token, listener] : s.listeners) toCall.push_back(listener);
  }
  // Listeners run outside the lock so that they may log or remove themselves.
  for (auto& listener : toCall) listener(record);
  // Said after the line that failed, and only once: the file refuses this one too.
  if (!fileFailure.empty()) Write(LogLevel::Error, fileFailure);
}

bool Log::OpenFile(const std::string& path) {
  LogState& s = State();
  std::size_t cut = 0;
  std::string error;
  bool opened;
  {
    // The scope ends before the warnings below, because Warning takes this same mutex.
    std::lock_guard lock(s.mutex);
    opened = s.file.Open(path, cut, error);
    s.reportedFileFailure = false;
  }
  // After a failed open the previous file is already closed, so the warning cannot land in it; the
  // warning about a cut line is also written to the newly opened file.
  if (!opened)
    Warning("Cannot open the log file " + path + " (" + error + "); logging to the console only");
  else if (cut > 0)
    Warning("Cut a torn last line (" + std::to_string(cut) + " bytes) off the log file " + path +
            ": an earlier run stopped while writing it");
  return opened;
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.file.Close();
}

void Log::SetConsole(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().console = enabled;
}

void Log::SetFrame(std::int64_t frame) {
  std::lock_guard lock(State().mutex);
  State().frame = frame;
}

int Log::AddListener(Listener listener) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int token = s.nextToken++;
  s.listeners.emplace_back(token, std::move(listener));
  return token;
}

void Log::RemoveListener(int token) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.listeners, [token](const auto& entry) { return entry.first == token; });
}

// Only a capture that really turned the console off turns it on again. With nested captures the
// inner one finds it already off and leaves it so, provided they are destroyed in reverse order.
LogCapture::LogCapture(bool silenceConsole) : restoreConsole_(false) {
  if (silenceConsole) {
    std::lock_guard lock(State().mutex);
    restoreConsole_ = State().console;
    State().console = false;
  }
  // The lambda keeps this object's address, which is why captures cannot be copied and the
  // destructor must remove the listener.
  token_ = Log::AddListener([this](const LogRecord& record) { records_.push_back(record); });
}

LogCapture::~LogCapture() {
  Log::RemoveListener(token_);
  if (restoreConsole_) Log::SetConsole(true);
}

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> out;
  for (const auto& r : records_) out.push_back(r.text);
  return out;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& r : records_)
    if (r.level == level) out.push_back(r.text);
  return out;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  for (const auto& r : records_)
    if (r.level == level && r.text.find(fragment) != std::string::npos) return true;
  return false;
}

// Counts matching records, not occurrences: a text holding the fragment twice adds 1. An empty
// fragment matches every record.
std::size_t LogCapture::Count(std::string_view fragment) const {
  std::size_t n = 0;
  for (const auto& r : records_)
    if (r.text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace Engine
