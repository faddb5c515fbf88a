#pragma once
// The per-frame hook phases of behaviours, in the order a frame runs them. Each phase is
// one line of ENGINE_FRAME_PHASES (its name is also the name of the Behaviour hook it
// calls); the phase enum, the hook bits, the hook table and the override detection are
// all generated from that list, so a new phase (physics callbacks, animation, UI) is one
// line here plus its virtual hook on Behaviour.
#include <cstddef>
#include <cstdint>

#define ENGINE_FRAME_PHASES(X) \
  X(FixedUpdate)               \
  X(Update)                    \
  X(LateUpdate)

namespace Engine {

enum class FramePhase : std::uint8_t {
#define ENGINE_PHASE_ENUM(name) name,
  ENGINE_FRAME_PHASES(ENGINE_PHASE_ENUM)
#undef ENGINE_PHASE_ENUM
};

#define ENGINE_PHASE_COUNT(name) +1
inline constexpr std::size_t kFramePhaseCount = 0 ENGINE_FRAME_PHASES(ENGINE_PHASE_COUNT);
#undef ENGINE_PHASE_COUNT

constexpr std::uint32_t HookBit(FramePhase phase) { return 1u << static_cast<unsigned>(phase); }

}  // namespace Engine
