#pragma once
// A named thing in a scene: tag, layer, own and effective active flags, a
// Transform with parent and children, and an ordered list of components.
// The scene owns its objects; an object owns its components. Destroying an
// object destroys its children.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MainThread.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kUiLayer = 5;

class GameObject final : public Object {
 public:
  // A new active object at the origin, in the scene under construction or
  // else the active scene.
  static GameObject* create(std::string name = "GameObject");
  ~GameObject() override;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  // 0..31; other values are refused with an error.
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  // Destroy was called on it (or a parent); it gets no further calls.
  bool destroying() const { return destroying_; }

  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    if (!mainThreadCall("GameObject::addComponent")) return nullptr;
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    raw->Component::hooks_ = Component::hooksOf<T>();
    attach(std::move(c));
    return raw;
  }
  // Attaches a component made elsewhere (clones); wakes it like addComponent.
  Component* addExisting(std::unique_ptr<Component> c) {
    if (!mainThreadCall("GameObject::addExisting")) return nullptr;
    Component* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && isLive(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> r;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && isLive(c.get())) r.push_back(t);
    return r;
  }
  // Self first, then children depth-first in sibling order.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    visit(includeInactive, [&](const GameObject& g) {
      found = g.getComponent<T>();
      return found != nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> r;
    visit(includeInactive, [&](const GameObject& g) {
      for (T* t : g.getComponents<T>()) r.push_back(t);
      return false;
    });
    return r;
  }
  // Self first, then up the parents.
  template <class T>
  T* getComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      const GameObject& g = t->gameObject();
      if (!includeInactive && !g.activeInHierarchy()) continue;
      if (T* c = g.getComponent<T>()) return c;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInParent(bool includeInactive = false) const {
    std::vector<T*> r;
    for (const Transform* t = &transform_; t; t = t->parent()) {
      const GameObject& g = t->gameObject();
      if (!includeInactive && !g.activeInHierarchy()) continue;
      for (T* c : g.getComponents<T>()) r.push_back(c);
    }
    return r;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Depth-first walk of this object and its descendants (inactive ones only
  // when asked); the visitor returns true to stop.
  template <class F>
  bool visit(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy_) return false;
    if (f(*this)) return true;
    for (Transform* c : transform_.children())
      if (c->gameObject().visit(includeInactive, f)) return true;
    return false;
  }

  // Scene-wide lookups over the active scene, then the persistent objects.
  // Active objects only, by exact name.
  static GameObject* find(std::string_view name);
  static GameObject* findWithTag(std::string_view tag);
  static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);

 private:
  friend class Scene;
  friend class Engine;
  friend class Transform;
  friend class Component;
  explicit GameObject(std::string name, Scene* scene);
  void attach(std::unique_ptr<Component> c);
  static bool isLive(const Component* c);
  void refreshActive(bool parentActive);

  Transform transform_;
  Scene* scene_;
  std::string tag_ = "Untagged";
  int layer_ = kDefaultLayer;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;   // follows activeSelf and the parents
  bool constructing_ = false;       // built in a construction scope, not yet woken
  bool destroying_ = false;
  bool persistent_ = false;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

namespace engine {
template <class T>
T* Component::getComponent() const {
  return gameObject_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
  return gameObject_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent(bool includeInactive) const {
  return gameObject_->getComponentInParent<T>(includeInactive);
}
}  // namespace engine
