#pragma once
// An event of the simulated advertising service. Listeners may be added and
// removed from any thread; raise calls a snapshot of them, so a listener may
// remove itself or others, or destroy the ad, while it runs. A listener that
// throws is logged as an exception entry and the others still run.

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

template <class... Args>
class AdEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for remove; an empty function is ignored (id 0).
  int add(Listener listener) {
    if (!listener) return 0;
    std::lock_guard<std::mutex> hold(mutex_);
    const int id = nextId_++;
    listeners_.emplace_back(id, std::make_shared<const Listener>(std::move(listener)));
    return id;
  }
  void remove(int id) {
    std::lock_guard<std::mutex> hold(mutex_);
    std::erase_if(listeners_, [id](const Entry& e) { return e.first == id; });
  }
  void clear() {
    std::vector<Entry> gone;
    std::lock_guard<std::mutex> hold(mutex_);
    gone.swap(listeners_);
  }
  int count() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return static_cast<int>(listeners_.size());
  }

  void raise(Args... args) const {
    std::vector<Entry> snapshot;
    {
      std::lock_guard<std::mutex> hold(mutex_);
      snapshot = listeners_;
    }
    for (const Entry& e : snapshot) {
      try {
        (*e.second)(args...);
      } catch (const std::exception& ex) {
        log::exception(ex);
      } catch (...) {
        log::exception("Unknown exception in an ad listener");
      }
    }
  }

 private:
  using Entry = std::pair<int, std::shared_ptr<const Listener>>;
  mutable std::mutex mutex_;
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
