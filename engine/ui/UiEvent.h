#pragma once
// The change and click events of the widgets. Two kinds of listener:
//   persistent  bound by the scene that builds the widget (its wiring);
//   run-time    added by code while the game runs.
// invoke() calls the persistent listeners, then the run-time ones, each kind
// in the order added, on a snapshot of the lists (listeners added or removed
// during a call take effect at the next one). A listener that throws is
// logged as an exception entry and the others still run.

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

class Object;

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for removeListener. An empty function is ignored (id 0).
  int addListener(Listener listener) { return add(runtime_, std::move(listener)); }
  void removeListener(int id) { remove(runtime_, id); }
  // Removes the run-time listeners only; the scene's bindings stay.
  void removeAllListeners() { runtime_.clear(); }

  int addPersistentListener(Listener listener) { return add(persistent_, std::move(listener)); }
  void removePersistentListener(int id) { remove(persistent_, id); }

  int listenerCount() const { return static_cast<int>(runtime_.size()); }
  int persistentListenerCount() const { return static_cast<int>(persistent_.size()); }

  // The object named in the log when a listener throws (the widget).
  void setContext(const Object* context) { context_ = context; }

  void invoke(Args... args) const {
    std::vector<std::shared_ptr<const Listener>> calls;
    calls.reserve(persistent_.size() + runtime_.size());
    for (const auto& e : persistent_) calls.push_back(e.second);
    for (const auto& e : runtime_) calls.push_back(e.second);
    const Object* context = context_;
    for (const auto& call : calls) {
      try {
        (*call)(args...);
      } catch (const std::exception& e) {
        log::exception(e, context);
      } catch (...) {
        log::exception("unknown exception in a UI event listener", context);
      }
    }
  }

 private:
  using Entry = std::pair<int, std::shared_ptr<const Listener>>;
  int add(std::vector<Entry>& list, Listener listener) {
    if (!listener) return 0;
    int id = ++nextId_;
    list.emplace_back(id, std::make_shared<const Listener>(std::move(listener)));
    return id;
  }
  static void remove(std::vector<Entry>& list, int id) {
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->first == id) {
        list.erase(it);
        return;
      }
  }

  std::vector<Entry> persistent_;
  std::vector<Entry> runtime_;
  int nextId_ = 0;
  const Object* context_ = nullptr;
};

}  // namespace engine
