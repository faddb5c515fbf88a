#pragma once
// Writes down every input a run was fed (the window's events, a replayed timeline, an input
// driver such as the autoplay bot) as an input timeline that --input replays, frame by frame.
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/input/Input.h"

namespace Engine {

// The file is rewritten whole through a temporary file beside it and a rename, so it is a
// complete timeline at every moment: at the start (empty), after every level result, every
// few seconds of wall time while input comes in, and at the end of the run. A path that
// cannot be written is reported once and the run goes on without recording.
class InputRecorder {
 public:
  // Starts listening to Input in the current context.
  explicit InputRecorder(std::string path);
  // Stops listening and writes the file a last time.
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  bool recording() const { return recording_; }
  void Record(std::int64_t frame, const InputFeed& feed);
  // A frame run with a length of its own (a window's real time), so a replay runs it alike.
  void RecordStep(std::int64_t frame, float dt);
  void Flush();

 private:
  std::string path_;
  std::string temporary_;
  std::string entries_;
  bool recording_ = true;
  std::chrono::steady_clock::time_point lastFlush_;
};

}  // namespace Engine
