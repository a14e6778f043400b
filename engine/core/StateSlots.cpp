#include "engine/core/StateSlots.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

int StateSlots::nextIndex() {
  static std::atomic<int> next{0};
  const int i = next.fetch_add(1);
  if (i >= kCapacity) {
    // A fixed program property, met by the first run that uses the new type.
    std::fprintf(stderr, "engine: more than %d kinds of engine state; raise StateSlots::kCapacity\n",
                 kCapacity);
    std::abort();
  }
  return i;
}

StateSlots::Slot& StateSlots::make(int index, Factory factory) {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  auto& slot = slots_[static_cast<std::size_t>(index)];
  if (Slot* s = slot.load(std::memory_order_acquire)) return *s;
  std::unique_ptr<Slot> made = factory();
  Slot* raw = made.get();
  owned_.emplace_back(index, std::move(made));
  slot.store(raw, std::memory_order_release);
  return *raw;
}

void StateSlots::clear() {
  for (;;) {
    std::unique_ptr<Slot> victim;
    {
      std::lock_guard<std::recursive_mutex> hold(mutex_);
      if (owned_.empty()) return;
      auto& [index, value] = owned_.back();
      slots_[static_cast<std::size_t>(index)].store(nullptr, std::memory_order_release);
      victim = std::move(value);
      owned_.pop_back();
    }
    // Outside the lock: a service joins its worker here, and the worker may
    // still look states up.
    victim.reset();
  }
}

}  // namespace engine
