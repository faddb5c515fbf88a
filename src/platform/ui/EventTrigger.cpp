/*
 * Keeps shared entries in a list and, while the component is active and enabled, runs the
 * callbacks of those matching an event's kind, in list order.
 */
#include "platform/ui/EventTrigger.h"

#include <algorithm>

namespace Engine::UI {

EventTrigger::EntryHandle EventTrigger::Add(EventTriggerType eventID, std::function<void(PointerEventData&)> callback) {
  auto entry = std::make_shared<Entry>();
  entry->eventID = eventID;
  entry->callback = std::move(callback);
  triggers_.push_back(entry);
  return entry;
}

bool EventTrigger::Remove(const EntryHandle& entry) {
  // Compares handles, not contents, so another entry with the same kind and callback stays.
  auto it = std::find(triggers_.begin(), triggers_.end(), entry);
  if (it == triggers_.end()) return false;
  triggers_.erase(it);
  return true;
}

void EventTrigger::Dispatch(EventTriggerType type, PointerEventData& eventData) {
  if (!isActiveAndEnabled()) return;
  // A copy: a callback may add or remove entries.
  const std::vector<EntryHandle> entries = triggers_;
  // The copied handles keep entries alive: one removed by an earlier callback still runs this
  // time, and one added waits for the next event.
  for (const EntryHandle& e : entries)
    if (e->eventID == type && e->callback) e->callback(eventData);
}

}  // namespace Engine::UI
