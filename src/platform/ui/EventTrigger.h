#pragma once
// Calls back for pointer events on its object: each entry names an event kind and holds a
// callback taking the event data. Entries are shared handles, so code that added one can
// remove exactly that one later.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/object/Component.h"
#include "platform/ui/PointerEventData.h"

namespace Engine::UI {

enum class EventTriggerType : std::uint8_t { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

class EventTrigger : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerDown;
    std::function<void(PointerEventData&)> callback;
  };
  using EntryHandle = std::shared_ptr<Entry>;

  std::vector<EntryHandle>& triggers() { return triggers_; }
  // Appends an entry and returns it.
  EntryHandle Add(EventTriggerType eventID, std::function<void(PointerEventData&)> callback);
  // Removes this very entry; false when it is not there.
  bool Remove(const EntryHandle& entry);

  void OnPointerDown(PointerEventData& eventData) override { Dispatch(EventTriggerType::PointerDown, eventData); }
  void OnPointerUp(PointerEventData& eventData) override { Dispatch(EventTriggerType::PointerUp, eventData); }
  void OnPointerClick(PointerEventData& eventData) override { Dispatch(EventTriggerType::PointerClick, eventData); }

  template <class D>
  static void Describe(D&) {}

 private:
  void Dispatch(EventTriggerType type, PointerEventData& eventData);
  std::vector<EntryHandle> triggers_;
};

}  // namespace Engine::UI
