#pragma once
// An object template: a named builder that makes a fresh object tree with its
// references wired. The builder creates objects with GameObject::create (they
// wake only once the whole tree is built) and returns the root.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

class Prefab {
 public:
  using Builder = std::function<GameObject*()>;
  Prefab() = default;
  Prefab(std::string name, Builder builder);
  ~Prefab();
  Prefab(Prefab&&) noexcept;
  Prefab& operator=(Prefab&&) noexcept;

  const std::string& name() const { return name_; }
  bool valid() const { return static_cast<bool>(builder_); }
  const Builder& builder() const { return builder_; }

  // The inactive template copy, built on first ask outside every scene; its
  // components can be read but never run.
  GameObject* templateRoot() const;
  template <class T>
  T* templateComponent() const {
    GameObject* r = templateRoot();
    return r ? r->getComponent<T>() : nullptr;
  }

 private:
  std::string name_;
  Builder builder_;
  mutable std::unique_ptr<class Scene> templateScene_;
  mutable GameObject* templateRoot_ = nullptr;
};

}  // namespace engine
