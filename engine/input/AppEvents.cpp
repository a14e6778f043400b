/*
 * Keeps the application's focus and foreground flags and tells subscribers when one flips. Both
 * kinds of listener share one list and one id sequence, so remove() takes an id from either. A
 * raise compares with the current value, stores the new one and then calls the matching listeners
 * in the order they were added.
 */
#include "engine/input/AppEvents.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::AppEvents {

namespace {

struct Listener {
  int id;
  bool focus;  // else foreground
  std::function<void(bool)> fn;
};

// Engine state.
struct State {
  std::vector<Listener> listeners;
  int nextId = 1;
  bool foreground = true;
};

State& state() { return engineState<State>(); }

int add(bool focus, std::function<void(bool)> fn) {
  State& s = state();
  int id = s.nextId++;
  s.listeners.push_back({id, focus, std::move(fn)});
  return id;
}

void raise(bool focus, bool value) {
  // A listener removed during the round is still called in it, and one added waits for the next
  // change.
  auto listeners = state().listeners;  // listeners may unsubscribe while called
  for (auto& l : listeners) {
    if (l.focus != focus) continue;
    try {
      l.fn(value);
    } catch (const std::exception& e) {
      log::exception(e);
    } catch (...) {
      log::exception(focus ? "unknown exception in a focus listener"
                           : "unknown exception in a foreground listener");
    }
  }
}

}  // namespace

int onFocus(std::function<void(bool)> listener) { return add(true, std::move(listener)); }
int onForeground(std::function<void(bool)> listener) { return add(false, std::move(listener)); }

void remove(int id) {
  std::erase_if(state().listeners, [id](const Listener& l) { return l.id == id; });
}

void raiseFocus(bool focused) {
  if (Application::isFocused() == focused) return;
  // Stored first, so a listener that asks Application::isFocused() gets the new value.
  Application::setFocused(focused);
  raise(true, focused);
}

void raiseForeground(bool foreground) {
  State& s = state();
  if (s.foreground == foreground) return;
  s.foreground = foreground;
  raise(false, foreground);
}

bool isForeground() { return state().foreground; }

}  // namespace engine::AppEvents
