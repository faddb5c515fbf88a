#include "platform/object/Object.h"

#include <cassert>

namespace Engine {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct SlotTable {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty: it is "none"
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
  std::int64_t nextId = 1;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

Object::Object() {
  SlotTable& t = Table();
  std::uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[index].object = this;
  handle_ = {index, t.slots[index].generation};
  instanceId_ = t.nextId++;
  ++t.live;
}

Object::~Object() { MarkDestroyed(); }

void Object::MarkDestroyed() {
  if (destroyed_) return;
  destroyed_ = true;
  SlotTable& t = Table();
  Slot& s = t.slots[handle_.slot];
  assert(s.object == this);
  s.object = nullptr;
  ++s.generation;  // every outstanding handle now reads as empty
  t.free.push_back(handle_.slot);
  --t.live;
}

bool Object::IsAlive() const { return !destroyed_; }

Object* Object::Resolve(ObjectHandle handle) {
  const SlotTable& t = Table();
  if (handle.slot == 0 || handle.slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[handle.slot];
  return s.generation == handle.generation ? s.object : nullptr;
}

std::size_t Object::LiveCount() { return Table().live; }

}  // namespace Engine
