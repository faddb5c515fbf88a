#include "platform/object/Object.h"

#include "platform/context/Context.h"
#include "platform/object/ObjectTable.h"

namespace Engine {
namespace {
// Instance ids are unique for the whole process (not per context), as their contract says.
std::int64_t g_nextInstanceId = 1;
}  // namespace

Object::Object() {
  ObjectTable& t = *Context::Main("an engine object is created with no live engine context, or off its main thread").objects;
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
  instanceId_ = g_nextInstanceId++;
  ++t.live;
}

Object::~Object() { MarkDestroyed(); }

void Object::MarkDestroyed() {
  if (destroyed_) return;
  destroyed_ = true;
  Context* c = Context::Current();
  ENGINE_ASSERT(c && c->objects, "an engine object outlives the context it was created in");
  ObjectTable& t = *c->objects;
  ENGINE_ASSERT(handle_.slot < t.slots.size() && t.slots[handle_.slot].object == this,
                "an engine object is destroyed while another context than its own is current");
  ObjectTable::Slot& s = t.slots[handle_.slot];
  s.object = nullptr;
  ++s.generation;  // every outstanding handle now reads as empty
  t.free.push_back(handle_.slot);
  --t.live;
}

bool Object::IsAlive() const { return !destroyed_; }

Object* Object::Resolve(ObjectHandle handle) {
  // No context: nothing is alive, so every handle reads as empty.
  const Context* c = Context::Current();
  if (!c || !c->objects) return nullptr;
  const ObjectTable& t = *c->objects;
  if (handle.slot == 0 || handle.slot >= t.slots.size()) return nullptr;
  const ObjectTable::Slot& s = t.slots[handle.slot];
  return s.generation == handle.generation ? s.object : nullptr;
}

std::size_t Object::LiveCount() {
  const Context* c = Context::Current();
  return c && c->objects ? c->objects->live : 0;
}

}  // namespace Engine
