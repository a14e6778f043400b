#pragma once
// Runs, on the main thread and once per frame, the actions that any thread
// hands over. The queue is shared by every instance and outlives them all:
// actions queued while no instance exists wait for the first one. The first
// instance is kept across scene loads; later ones remove their own object.
// Nothing creates an instance, so the boot scene must hold one.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class MainThreadDispatcher : public engine::Component {
 public:
  using Action = std::function<void()>;

  // Any thread. A null action is ignored. The action runs in a later frame on
  // the main thread, or later in the current drain when queued by a queued
  // action. Blocks while the main thread is draining.
  static void Enqueue(Action action);

  void awake() override;
  void update() override;

 private:
  // The kept instance; reads as empty once that one is destroyed, so a later
  // instance can take over instead of leaving the queue undrained.
  static engine::Ref<MainThreadDispatcher> instance;

  void drain();
};

}  // namespace game
