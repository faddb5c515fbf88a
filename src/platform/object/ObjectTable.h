#pragma once
// The slot table of one context: every live object holds a slot; a handle names the slot
// and its generation. Slot 0 stays empty: it is "none".
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Object;

struct ObjectTable {
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots = std::vector<Slot>(1);
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
};

}  // namespace Engine
