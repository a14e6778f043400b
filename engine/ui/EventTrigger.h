#pragma once
// Calls entries bound to pointer and selection events of its object. Entries
// can be added at run time; the entry list may be missing (a scene that
// bound nothing) and is made by entries() or setTriggers().
//
//   auto* t = obj->addComponent<engine::EventTrigger>();
//   engine::EventTriggerEntry e;
//   e.eventID = engine::EventTriggerType::PointerDown;
//   e.callback.addListener([](engine::BaseEventData& d) { ... });
//   t->entries().push_back(std::move(e));

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class EventTriggerType {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  Drag,
  Drop,
  Scroll,
  Select,
  Deselect,
  InitializePotentialDrag,
  BeginDrag,
  EndDrag
};

struct EventTriggerEntry {
  EventTriggerType eventID = EventTriggerType::PointerClick;
  // Pointer events pass a PointerEventData.
  UiEvent<BaseEventData&> callback;
};

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler {
 public:
  // The entry list, or null while there is none.
  std::vector<EventTriggerEntry>* triggers() { return triggers_.get(); }
  void setTriggers(std::vector<EventTriggerEntry> entries);
  // The entry list, made when missing.
  std::vector<EventTriggerEntry>& entries();

  void onPointerEnter(PointerEventData& e) override { run(EventTriggerType::PointerEnter, e); }
  void onPointerExit(PointerEventData& e) override { run(EventTriggerType::PointerExit, e); }
  void onPointerDown(PointerEventData& e) override { run(EventTriggerType::PointerDown, e); }
  void onPointerUp(PointerEventData& e) override { run(EventTriggerType::PointerUp, e); }
  void onPointerClick(PointerEventData& e) override { run(EventTriggerType::PointerClick, e); }
  void onInitializePotentialDrag(PointerEventData& e) override {
    run(EventTriggerType::InitializePotentialDrag, e);
  }
  void onBeginDrag(PointerEventData& e) override { run(EventTriggerType::BeginDrag, e); }
  void onDrag(PointerEventData& e) override { run(EventTriggerType::Drag, e); }
  void onEndDrag(PointerEventData& e) override { run(EventTriggerType::EndDrag, e); }
  void onDrop(PointerEventData& e) override { run(EventTriggerType::Drop, e); }
  void onScroll(PointerEventData& e) override { run(EventTriggerType::Scroll, e); }
  void onSelect(BaseEventData& e) override { run(EventTriggerType::Select, e); }
  void onDeselect(BaseEventData& e) override { run(EventTriggerType::Deselect, e); }

 private:
  void run(EventTriggerType type, BaseEventData& e);
  std::unique_ptr<std::vector<EventTriggerEntry>> triggers_;
};

}  // namespace engine
