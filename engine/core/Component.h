#pragma once
// Behaviour attached to a game object. The engine calls the lifecycle hooks:
//   awake       when its object first becomes active (inside that call, also
//               inside Instantiate and addComponent), even when disabled
//   onEnable    on every enable while its object is active
//   start       once, before its first update, after all awake calls of its scene
//   fixedUpdate every fixed step, before physics
//   update, lateUpdate every frame
//   onDisable, onDestroy
//   trigger and collision callbacks from physics
// A disabled component gets no per-frame or contact calls, but its operations
// still work when called.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled, alive, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Lifecycle hooks.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionStay(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}

  // Copy of this component for cloning an object tree; components that do not
  // override it are left out of the clone with a warning.
  virtual std::unique_ptr<Component> clone() const { return nullptr; }

  // Step sequences. Starting on an inactive object logs an error and does nothing.
  SequenceHandle startSequence(Sequence sequence);
  void stopSequence(SequenceHandle& handle) { handle.stop(); }
  void stopAllSequences();

  // Delayed calls in scaled time, cancelled with the component.
  template <class T>
  void invoke(void (T::*method)(), float delaySeconds) {
    scheduleInvoke(keyOf(method), [this, method] { (static_cast<T*>(this)->*method)(); },
                   delaySeconds, -1.0f);
  }
  template <class T>
  void invokeRepeating(void (T::*method)(), float delaySeconds, float repeatSeconds) {
    scheduleInvoke(keyOf(method), [this, method] { (static_cast<T*>(this)->*method)(); },
                   delaySeconds, repeatSeconds);
  }
  template <class T>
  void cancelInvoke(void (T::*method)()) {
    cancelInvokeKey(keyOf(method));
  }
  void cancelInvoke() { cancelInvokeKey({}); }
  template <class T>
  bool isInvoking(void (T::*method)()) const {
    return isInvokingKey(keyOf(method));
  }
  bool isInvoking() const { return isInvokingKey({}); }

  // Shortcuts to the object's lookups.
  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent(bool includeInactive = false) const;
  const std::string& tag() const;
  bool compareTag(std::string_view tag) const;

 private:
  friend class GameObject;
  friend class Engine;
  friend struct SequenceRunner;
  template <class M>
  static std::string keyOf(M method) {
    std::string k(sizeof(M), '\0');
    std::memcpy(k.data(), &method, sizeof(M));
    return k;
  }
  void scheduleInvoke(std::string key, std::function<void()> fn, float delay, float repeat);
  void cancelInvokeKey(const std::string& key);
  bool isInvokingKey(const std::string& key) const;

  // The per-step hooks its class overrides; the engine calls only those.
  // Classes added by type are looked at when compiled; others get all three.
  enum Hook : std::uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kAllHooks = 7 };
  template <class T>
  static constexpr std::uint8_t hooksOf();

  GameObject* gameObject_ = nullptr;
  std::uint8_t hooks_ = kAllHooks;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;  // onEnable ran and onDisable has not
  bool destroyed_ = false;
  std::vector<std::shared_ptr<SequenceRunner>> sequences_;
};

// A hook counts as overridden unless the class's member is plainly
// Component's own; one that cannot be named from here (private, overloaded)
// counts as overridden.
template <class T>
constexpr std::uint8_t Component::hooksOf() {
  std::uint8_t h = 0;
  if constexpr (requires { &T::fixedUpdate; }) {
    if (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) h |= kFixedUpdateHook;
  } else {
    h |= kFixedUpdateHook;
  }
  if constexpr (requires { &T::update; }) {
    if (!std::is_same_v<decltype(&T::update), void (Component::*)()>) h |= kUpdateHook;
  } else {
    h |= kUpdateHook;
  }
  if constexpr (requires { &T::lateUpdate; }) {
    if (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) h |= kLateUpdateHook;
  } else {
    h |= kLateUpdateHook;
  }
  return h;
}

}  // namespace engine

// The shortcuts above are defined at the end of GameObject.h.
#include "engine/core/GameObject.h"
