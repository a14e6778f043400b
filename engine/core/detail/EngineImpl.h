#pragma once
// Engine internals shared by the core's own files.

#include <coroutine>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Sequence.h"

namespace engine {

struct SequenceRunner {
  Component* owner = nullptr;
  std::shared_ptr<bool> ownerLife;
  std::weak_ptr<SequenceRunner> self;
  Sequence::Handle top;
  std::coroutine_handle<> leaf;
  bool stopped = false;
  bool done = false;
  int running = 0;

  ~SequenceRunner() { destroyFrame(); }
  void resume();
  void stop();
  void destroyFrame() {
    if (top) {
      auto h = top;
      top = {};
      h.destroy();
    }
  }
};

struct Engine::Impl {
  struct Waiter {
    std::shared_ptr<SequenceRunner> runner;
    WaitRequest request;
    int frame = 0;  // frame it was registered in
    double due = 0;
  };
  struct Invoke {
    Component* owner;
    std::shared_ptr<bool> life;
    std::string key;
    std::function<void()> fn;
    double due;
    float repeat;
    bool cancelled = false;
  };
  struct PendingDestroy {
    Object* object;
    std::shared_ptr<bool> life;
    double due;
  };

  std::vector<Waiter> fixedWaiters, frameWaiters, endWaiters;
  std::vector<Invoke> invokes;
  std::vector<Component*> components;  // every live component, creation order
  // Those with each per-step hook, creation order.
  std::vector<Component*> fixedUpdates, updates, lateUpdates;
  std::vector<Component*> pendingStart;
  std::vector<PendingDestroy> destroyQueue;
  std::vector<std::unique_ptr<GameObject>> deadObjects;
  std::vector<std::unique_ptr<Component>> deadComponents;
  bool componentsDirty = false;
  // Jobs handed over from any thread, run after update.
  std::mutex postedMutex;
  std::vector<std::function<void()>> posted;
};

}  // namespace engine
