#include "game/startup/MainThreadDispatcher.h"

#include <atomic>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {

namespace {

struct ActionQueue {
  // Re-entrant so that a queued action can queue another during the drain.
  std::recursive_mutex lock;
  std::deque<MainThreadDispatcher::Action> actions;
  // Mirrors actions.size() for the unlocked empty test at the head of a drain.
  std::atomic<std::size_t> count{0};
};

// Made on first use, so enqueuing works before any instance exists.
ActionQueue& queue() {
  static ActionQueue q;
  return q;
}

}  // namespace

engine::Ref<MainThreadDispatcher> MainThreadDispatcher::instance;

void MainThreadDispatcher::Enqueue(Action action) {
  if (!action) return;
  ActionQueue& q = queue();
  std::lock_guard<std::recursive_mutex> hold(q.lock);
  q.actions.push_back(std::move(action));
  q.count.store(q.actions.size(), std::memory_order_release);
}

void MainThreadDispatcher::awake() {
  if (!instance) {
    instance = this;
    engine::dontDestroyOnLoad(&gameObject());
    return;
  }
  engine::destroy(&gameObject());
}

void MainThreadDispatcher::update() { drain(); }

void MainThreadDispatcher::drain() {
  ActionQueue& q = queue();
  // May be out of date; an action appended right now runs next frame.
  if (q.count.load(std::memory_order_acquire) == 0) return;
  // Held for the whole drain: other threads wait, the main thread re-enters.
  std::lock_guard<std::recursive_mutex> hold(q.lock);
  while (!q.actions.empty()) {
    Action action = std::move(q.actions.front());
    q.actions.pop_front();
    q.count.store(q.actions.size(), std::memory_order_release);
    try {
      action();
    } catch (const std::exception& e) {
      engine::log::exception(e, this);
    } catch (...) {
      engine::log::exception("Unknown exception in a main-thread action", this);
    }
  }
}

}  // namespace game
