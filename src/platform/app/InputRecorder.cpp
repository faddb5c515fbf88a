/*
 * Keeps the whole timeline as one growing string of JSON objects and writes that string out in
 * full at each flush. The constructor first writes an empty array, and registers its two listeners
 * only if that worked: one appends an entry for each input fed, the other flushes when a level
 * result comes in. The first failed write turns recording_ off for good, after which the recording
 * methods and the destructor return at once.
 */
#include "platform/app/InputRecorder.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace Engine {

namespace {
// Checked only when an input arrives, so during a quiet stretch the newest entries stay in memory
// until the next input, result or shutdown.
constexpr auto kFlushEvery = std::chrono::seconds(2);

// A float widened to double is exact and the shortest double text reads back to it, so a
// replayed position is the recorded one to the bit.
std::string Number(float value) {
  // The shortest text of a double has at most 24 characters, so 32 bytes cannot run out.
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value)).ptr;
  return std::string(buffer, end);
}

const char* PhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Canceled: return "cancelled";
  }
  return "began";
}
}  // namespace

InputRecorder::InputRecorder(std::string path) : path_(std::move(path)), temporary_(path_ + ".tmp") {
  Flush();
  if (!recording_) return;
  Input::SetFeedListener([this](const InputFeed& feed) { Record(Time::frameCount(), feed); });
  Application::SetResultListener([this] { Flush(); });
}

// The listeners capture this, so they must be gone before the object is. When recording_ is false,
// Flush has already removed them.
InputRecorder::~InputRecorder() {
  if (!recording_) return;
  Input::SetFeedListener(nullptr);
  Application::SetResultListener(nullptr);
  Flush();
}

void InputRecorder::RecordStep(std::int64_t frame, float dt) {
  if (!recording_) return;
  // The separator goes in front of an entry, and not before the first, so the array never ends in
  // a comma.
  entries_ += std::string(entries_.empty() ? "" : ",\n") + "{\"frame\": " + std::to_string(frame) +
              ", \"action\": \"step\", \"dt\": " + Number(dt) + "}";
}

void InputRecorder::Record(std::int64_t frame, const InputFeed& feed) {
  if (!recording_) return;
  std::string e = std::string(entries_.empty() ? "" : ",\n") + "{\"frame\": " + std::to_string(frame);
  const std::string at = ", \"x\": " + Number(feed.x) + ", \"y\": " + Number(feed.y);
  switch (feed.kind) {
    case InputFeed::Move: e += ", \"action\": \"move\"" + at; break;
    case InputFeed::Button:
      e += std::string(", \"action\": \"") + (feed.down ? "down" : "up") + "\"" + at;
      // Button 0 is left out because the timeline reader assumes it when the key is absent.
      if (feed.button != 0) e += ", \"button\": " + std::to_string(feed.button);
      break;
    case InputFeed::TouchEvent:
      e += ", \"action\": \"touch\", \"id\": " + std::to_string(feed.fingerId) + ", \"phase\": \"" +
           PhaseName(feed.phase) + "\"" + at;
      break;
  }
  entries_ += e + "}";
  if (std::chrono::steady_clock::now() - lastFlush_ >= kFlushEvery) Flush();
}

void InputRecorder::Flush() {
  if (!recording_) return;
  lastFlush_ = std::chrono::steady_clock::now();
  std::FILE* f = std::fopen(temporary_.c_str(), "wb");
  bool ok = f != nullptr;
  // errno is saved after each step because later calls, such as the remove below, may overwrite it
  // before it is logged.
  int error = errno;
  if (f) {
    const std::string text = "[\n" + entries_ + (entries_.empty() ? "]\n" : "\n]\n");
    ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The file is closed even after a short write, and the result counts because buffered bytes
    // may fail only at this point.
    ok = (std::fclose(f) == 0) && ok;
    error = errno;
    if (ok) {
      ok = std::rename(temporary_.c_str(), path_.c_str()) == 0;
      error = errno;
    }
    if (!ok) std::remove(temporary_.c_str());
  }
  if (ok) return;
  recording_ = false;
  Input::SetFeedListener(nullptr);
  Application::SetResultListener(nullptr);
  Log::Error("--record " + path_ + ": the input cannot be written there (" + std::strerror(error) +
             "); the run goes on without recording");
}

}  // namespace Engine
