/*
 * Keeps a scene's objects in two structures: owned_ holds ownership by address, and roots_ lists
 * the top-level objects in order. Changes to the hierarchy are reported through
 * Transform::hierarchyChanged().
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
  // Objects left here were never woken or were already torn down by the
  // engine; free children before parents' lists go away.
  roots_.clear();
  owned_.clear();
}

GameObject* Scene::createObject(std::string name) {
  auto g = std::unique_ptr<GameObject>(new GameObject(std::move(name), this));
  // Taken before the move below, which leaves g empty.
  GameObject* raw = g.get();
  owned_.emplace(raw, std::move(g));
  roots_.push_back(raw);
  Transform::hierarchyChanged();
  if (Engine* e = Engine::current(); e && e->constructing()) {
    raw->constructing_ = true;
    e->constructed_.push_back(raw);
  }
  return raw;
}

void Scene::addRoot(GameObject* g) {
  roots_.push_back(g);
  Transform::hierarchyChanged();
}

void Scene::removeRoot(GameObject* g) {
  Transform::hierarchyChanged();
  roots_.erase(std::remove(roots_.begin(), roots_.end(), g), roots_.end());
}

// Gives up ownership without destroying the object; null when this scene does not own it.
std::unique_ptr<GameObject> Scene::release(GameObject* g) {
  auto it = owned_.find(g);
  if (it == owned_.end()) return nullptr;
  auto p = std::move(it->second);
  owned_.erase(it);
  return p;
}

// Moves ownership only: neither scene's roots_ changes here. The objects stay at the same address,
// so pointers to them remain valid.
void Scene::transferTo(GameObject* root, Scene& other) {
  Transform::hierarchyChanged();
  root->visit(true, [&](const GameObject& cg) {
    auto* g = const_cast<GameObject*>(&cg);
    if (auto p = release(g)) {
      g->scene_ = &other;
      other.owned_.emplace(g, std::move(p));
    }
    return false;
  });
}

}  // namespace engine
