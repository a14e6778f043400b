#pragma once
// Base of everything the scene holds (game objects and components): a name, an
// instance id that is never reused within a run, and a liveness flag that
// handles (Ref) read after the object is destroyed.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint64_t instanceId() const { return id_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  // False once destroyed (the memory may still be there until the frame ends).
  bool alive() const { return *life_; }
  const std::shared_ptr<bool>& lifeFlag() const { return life_; }

 protected:
  friend class Engine;
  explicit Object(std::string name);
  void markDead() { *life_ = false; }

 private:
  std::uint64_t id_;
  std::string name_;
  std::shared_ptr<bool> life_;
};

// Weak handle to an Object. Reads as empty once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) life_ = static_cast<const Object*>(p)->lifeFlag();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

  T* get() const { return (ptr_ && life_ && *life_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }
  // Compares targets; two handles to destroyed objects are equal to null.
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<bool> life_;
};

}  // namespace engine
