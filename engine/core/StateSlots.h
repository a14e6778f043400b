#pragma once
// The state an engine holds for its libraries, one value per type: made on
// first use (from any thread), destroyed newest first when the engine goes.
// Lookups after the first take no lock.

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

class StateSlots {
 public:
  // Distinct state types in the whole program; raise it when a library adds more.
  static constexpr int kCapacity = 32;

  StateSlots() = default;
  ~StateSlots() { clear(); }
  StateSlots(const StateSlots&) = delete;
  StateSlots& operator=(const StateSlots&) = delete;

  template <class T>
  T& get() {
    const int i = indexOf<T>();
    Slot* s = slots_[static_cast<std::size_t>(i)].load(std::memory_order_acquire);
    if (!s) s = &make(i, [] { return std::unique_ptr<Slot>(new Holder<T>()); });
    return static_cast<Holder<T>*>(s)->value;
  }

  // Destroys every value, newest first. A value made while another is being
  // destroyed goes too.
  void clear();

 private:
  struct Slot {
    virtual ~Slot() = default;
  };
  template <class T>
  struct Holder final : Slot {
    T value{};
  };
  using Factory = std::unique_ptr<Slot> (*)();

  static int nextIndex();
  template <class T>
  static int indexOf() {
    static const int i = nextIndex();
    return i;
  }
  Slot& make(int index, Factory factory);

  std::array<std::atomic<Slot*>, kCapacity> slots_{};
  // Recursive: a state's constructor may reach for another state.
  std::recursive_mutex mutex_;
  std::vector<std::pair<int, std::unique_ptr<Slot>>> owned_;  // creation order
};

}  // namespace engine
