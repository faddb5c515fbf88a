/*
 * Measures where the time of a run goes by keeping one timestamp and handing each interval since
 * it to exactly one part. BeginFrame starts the clock on the first frame, Lap closes an interval,
 * and RunPhase closes further ones during a behaviour walk, wherever UI and game code alternate.
 * Because no interval is counted twice or left out, the sum of the parts is the wall time up to
 * the last lap. Report turns these sums into text.
 */
#include "platform/app/FrameProfiler.h"

#include <sched.h>
#include <sys/resource.h>

#include <cstdio>
#include <thread>

#include "platform/object/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutGroup.h"

namespace Engine {

const char* FrameProfiler::Name(Part part) {
  switch (part) {
    case Part::Physics: return "physics";
    case Part::Animation: return "animation";
    case Part::GameCode: return "game code";
    case Part::UI: return "UI";
    case Part::Render: return "render";
    case Part::Other: return "other";
  }
  return "?";
}

void FrameProfiler::BeginFrame(float unscaledDelta) {
  // On the first frame there is no earlier lap to measure from, so the clock is only started.
  // Later on, the time since the last frame's final lap goes to Other.
  if (started_) {
    Lap(Part::Other);
  } else {
    started_ = true;
    last_ = Clock::now();
  }
  ++frames_;
  simulated_ += unscaledDelta;
}

void FrameProfiler::Lap(Part part) {
  const Clock::time_point now = Clock::now();
  spent_[static_cast<std::size_t>(part)] += now - last_;
  last_ = now;
}

// Time before the walk goes to Other, and the last lap closes whichever kind was running at the
// end. For behaviours in the order game, game, UI, UI, game the walk makes three laps, not five.
void FrameProfiler::RunPhase(World& world, FramePhase phase) {
  Lap(Part::Other);
  walking_ = Part::GameCode;
  world.RunPhase(phase, &FrameProfiler::BeforeBehaviour, this);
  Lap(walking_);
}

void FrameProfiler::BeforeBehaviour(void* self, const Behaviour& next) {
  auto& p = *static_cast<FrameProfiler*>(self);
  // The clock is read only where the kind changes: runs of game code or of UI are one lap.
  const Part part = p.IsUi(next) ? Part::UI : Part::GameCode;
  if (part != p.walking_) {
    p.Lap(p.walking_);
    p.walking_ = part;
  }
}

// The answer depends only on the dynamic type, so the casts run once per type and later calls find
// it by pointer. Should one type have two type_info objects, it merely gets a second entry with
// the same answer.
bool FrameProfiler::IsUi(const Behaviour& b) {
  const std::type_info* type = &typeid(b);
  for (const auto& [kind, ui] : kinds_)
    if (kind == type) return ui;
  const bool ui = dynamic_cast<const Canvas*>(&b) || dynamic_cast<const UI::EventSystem*>(&b) ||
                  dynamic_cast<const UI::LayoutGroup*>(&b);
  kinds_.emplace_back(type, ui);
  return ui;
}

double FrameProfiler::wallSeconds() const {
  Clock::duration total{};
  for (const auto& d : spent_) total += d;
  return std::chrono::duration<double>(total).count();
}

int FrameProfiler::CoreCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // The affinity mask counts only the cores this process may use, which can be fewer than the
  // machine has. If it cannot be read, the fallback is the library's figure, which may be 0 when
  // unknown.
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
  return static_cast<int>(std::thread::hardware_concurrency());
}

double FrameProfiler::PeakMemoryMB() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

std::string FrameProfiler::Report() const {
  std::string out;
  char line[160];
  auto add = [&](int n) {
    // snprintf returns the length the full text would have had, so a cut line of 200 characters
    // gives 200 while the buffer holds 159. The limit keeps append inside the buffer, and a
    // negative result adds nothing.
    if (n > 0) out.append(line, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof line - 1));
  };
  const double wall = wallSeconds();
  add(std::snprintf(line, sizeof line, "profile: cores %d\n", CoreCount()));
  add(std::snprintf(line, sizeof line, "profile: frames %lld\n", static_cast<long long>(frames_)));
  add(std::snprintf(line, sizeof line, "profile: simulated seconds %.3f\n", simulated_));
  add(std::snprintf(line, sizeof line, "profile: wall seconds %.3f\n", wall));
  add(std::snprintf(line, sizeof line, "profile: simulated per wall second %.1fx\n", wall > 0 ? simulated_ / wall : 0.0));
  // The index is cast straight to Part, so the enum must stay numbered from 0 without gaps and
  // kPartCount must match it.
  for (std::size_t i = 0; i < kPartCount; ++i) {
    const Part part = static_cast<Part>(i);
    const double s = seconds(part);
    // For example, 0.3 s in one part over 600 frames is 500 us per frame, and with 1.2 s of wall
    // time its share is 0.25. Both divisions give 0 when no frame was run.
    add(std::snprintf(line, sizeof line, "profile: phase %-9s %10.2f us/frame  share %.4f\n", Name(part),
                      frames_ > 0 ? s * 1e6 / static_cast<double>(frames_) : 0.0, wall > 0 ? s / wall : 0.0));
  }
  add(std::snprintf(line, sizeof line, "profile: peak memory %.1f MB\n", PeakMemoryMB()));
  return out;
}

}  // namespace Engine
