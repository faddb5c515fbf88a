#include "platform/log/Log.h"

#include <cstdio>
#include <mutex>

namespace Engine {
namespace {

struct LogState {
  std::mutex mutex;  // lines may come from a worker thread (prefs, web); keep them whole
  std::FILE* file = nullptr;
  bool console = true;
  std::int64_t frame = 0;
  int nextToken = 1;
  std::vector<std::pair<int, Log::Listener>> listeners;
};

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
  {
    std::lock_guard lock(s.mutex);
    record.frame = s.frame;
    const char* name = LevelName(level);
    if (s.console) {
      std::FILE* out = level == LogLevel::Info ? stdout : stderr;
      std::fprintf(out, "[%6lld] %-5s %.*s\n", static_cast<long long>(record.frame), name,
                   static_cast<int>(text.size()), text.data());
      if (level != LogLevel::Info) std::fflush(out);
    }
    if (s.file) {
      std::fprintf(s.file, "[%6lld] %-5s %.*s\n", static_cast<long long>(record.frame), name,
                   static_cast<int>(text.size()), text.data());
      std::fflush(s.file);
    }
    toCall.reserve(s.listeners.size());
    for (auto& [token, listener] : s.listeners) toCall.push_back(listener);
  }
  // Listeners run outside the lock so that they may log or remove themselves.
  for (auto& listener : toCall) listener(record);
}

bool Log::OpenFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = std::fopen(path.c_str(), "a");
  if (!s.file) {
    std::fprintf(stderr, "[%6lld] WARN  Cannot open the log file %s; logging to the console only\n",
                 static_cast<long long>(s.frame), path.c_str());
    return false;
  }
  return true;
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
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

LogCapture::LogCapture(bool silenceConsole) : restoreConsole_(false) {
  if (silenceConsole) {
    std::lock_guard lock(State().mutex);
    restoreConsole_ = State().console;
    State().console = false;
  }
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

std::size_t LogCapture::Count(std::string_view fragment) const {
  std::size_t n = 0;
  for (const auto& r : records_)
    if (r.text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace Engine
