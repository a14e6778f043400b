#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::setTriggers(std::vector<EventTriggerEntry> entries) {
  triggers_ = std::make_unique<std::vector<EventTriggerEntry>>(std::move(entries));
}

std::vector<EventTriggerEntry>& EventTrigger::entries() {
  if (!triggers_) triggers_ = std::make_unique<std::vector<EventTriggerEntry>>();
  return *triggers_;
}

void EventTrigger::run(EventTriggerType type, BaseEventData& e) {
  if (!triggers_) return;
  // A copy, so entries added by a callback wait for the next event.
  std::vector<UiEvent<BaseEventData&>> calls;
  for (const auto& entry : *triggers_)
    if (entry.eventID == type) calls.push_back(entry.callback);
  for (auto& c : calls) {
    c.setContext(this);
    c.invoke(e);
  }
}

}  // namespace engine
