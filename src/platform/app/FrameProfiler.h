#pragma once
// Where a run's frames spend their time (comboforge --profile). The frame loop laps it at the
// end of each of its parts, so a loop without a profiler pays one branch per part. The
// behaviour phases are split between UI behaviours (canvases, layout groups, the event
// system) and game code as they are walked; the time between two frames counts as other, so
// the phases add up to the wall time of the run.
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/object/FramePhase.h"

namespace Engine {

class Behaviour;
class World;

class FrameProfiler {
 public:
  enum class Part : std::uint8_t { Physics, Animation, GameCode, UI, Render, Other };
  static constexpr std::size_t kPartCount = 6;
  static const char* Name(Part part);

  // At the start of a frame that advances unscaledDelta seconds of (simulated) time.
  void BeginFrame(float unscaledDelta);
  // The time since the last lap goes to `part`.
  void Lap(Part part);
  // Walks a behaviour phase of `world`, its time split between UI and game code.
  void RunPhase(World& world, FramePhase phase);

  std::int64_t frames() const { return frames_; }
  double simulatedSeconds() const { return simulated_; }
  double wallSeconds() const;
  double seconds(Part part) const { return std::chrono::duration<double>(spent_[static_cast<std::size_t>(part)]).count(); }

  // The figures, one per line: cores, frames, simulated and wall seconds, their ratio, each
  // part's mean cost per frame in microseconds and its share, and the peak memory.
  std::string Report() const;
  static int CoreCount();  // the cores this process may run on
  static double PeakMemoryMB();

 private:
  using Clock = std::chrono::steady_clock;
  static void BeforeBehaviour(void* self, const Behaviour& next);
  bool IsUi(const Behaviour& b);

  std::array<Clock::duration, kPartCount> spent_{};
  Clock::time_point last_{};
  bool started_ = false;
  Part walking_ = Part::GameCode;
  std::int64_t frames_ = 0;
  double simulated_ = 0;
  // Kinds of behaviour seen so far and whether each is UI; a handful, so a short scan.
  std::vector<std::pair<const std::type_info*, bool>> kinds_;
};

}  // namespace Engine
