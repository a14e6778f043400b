/*
 * Attaches components to objects, keeps each object's effective active flag in step with its
 * parents, and looks objects up by name or tag. Wake-up callbacks run in one order, awake,
 * onEnable, then a queued start, whether they come from attach or from a later activation in
 * refreshActive. The flags awoken_ and enabledCalled_ on each component record how far it has got,
 * so both paths share them. An exception from a callback is logged and the work goes on.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene)
    : Object(std::move(name)), transform_(this), scene_(scene) {}

GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name) {
  if (!mainThreadCall("GameObject::create")) return nullptr;
  Engine* e = Engine::current();
  if (!e) {
    log::error("No engine is running: cannot create an object");
    return nullptr;
  }
  return e->creationScene().createObject(std::move(name));
}

void GameObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    log::error("A layer must be between 0 and 31", this);
    return;
  }
  layer_ = layer;
}

bool GameObject::isLive(const Component* c) { return c->alive() && !c->destroyed_; }

// Registration comes before the early return, so a component added during construction or to an
// inactive object is known to the engine although no callback has run.
void GameObject::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  Engine* e = Engine::current();
  if (!e) return;
  if (scene_ && scene_->buildIndex() == -2) return;  // template copies never run
  e->registerComponent(raw);
  if (constructing_ || destroying_ || !activeInHierarchy_) return;
  // Set before the call, so that a refreshActive triggered from inside awake does not call awake
  // again.
  raw->awoken_ = true;
  try {
    raw->awake();
  } catch (const std::exception& ex) {
    log::exception(ex, raw);
  }
  // awake may have destroyed or deactivated things; onEnable then has to wait for a later
  // activation.
  if (destroying_ || !activeInHierarchy_ || !isLive(raw)) return;
  if (raw->enabled_) {
    raw->enabledCalled_ = true;
    try {
      raw->onEnable();
    } catch (const std::exception& ex) {
      log::exception(ex, raw);
    }
    e->queueStart(raw);
  }
}

void GameObject::setActive(bool active) {
  if (!mainThreadCall("GameObject::setActive")) return;
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* p = transform_.parent();
  // A root has no parent and counts as being under an active one.
  refreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::refreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // Children depend on this flag and their own, so an unchanged result ends the walk: an object
  // with activeSelf_ false ignores its parent's switching.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Engine* e = Engine::current();
  if (!constructing_ && !destroying_ && e) {
    // Iterate by index: a callback may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (!isLive(c)) continue;
      if (now) {
        if (!c->awoken_) {
          c->awoken_ = true;
          try {
            c->awake();
          } catch (const std::exception& ex) {
            log::exception(ex, c);
          }
          if (destroying_ || !activeInHierarchy_) return;
        }
        if (c->enabled_ && !c->enabledCalled_ && isLive(c)) {
          c->enabledCalled_ = true;
          try {
            c->onEnable();
          } catch (const std::exception& ex) {
            log::exception(ex, c);
          }
          e->queueStart(c);
          if (destroying_ || !activeInHierarchy_) return;
        }
      } else {
        // Sequences stop even on a disabled component, while onDisable below runs only to pair an
        // earlier onEnable.
        c->stopAllSequences();
        if (c->enabledCalled_) {
          c->enabledCalled_ = false;
          try {
            c->onDisable();
          } catch (const std::exception& ex) {
            log::exception(ex, c);
          }
        }
      }
    }
  }
  // Flags reach the children even during construction, when callbacks are held back. The size is
  // read again each round because callbacks can change the hierarchy.
  for (size_t i = 0; i < transform_.children().size(); ++i)
    transform_.children()[i]->gameObject().refreshActive(activeInHierarchy_);
}

namespace {
template <class F>
void forEachObject(F&& f) {
  Engine* e = Engine::current();
  if (!e) return;
  // A true result from f ends the whole search, so a match in the active scene hides one among the
  // persistent objects.
  for (Scene* s : {&e->activeScene(), &e->persistentScene()})
    for (GameObject* r : s->roots())
      if (r->visit(false, f)) return;
}
}  // namespace

GameObject* GameObject::find(std::string_view name) {
  GameObject* found = nullptr;
  forEachObject([&](const GameObject& g) {
    if (g.alive() && g.name() == name) {
      found = const_cast<GameObject*>(&g);
      return true;
    }
    return false;
  });
  return found;
}

GameObject* GameObject::findWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  forEachObject([&](const GameObject& g) {
    if (g.alive() && g.tag() == tag) {
      found = const_cast<GameObject*>(&g);
      return true;
    }
    return false;
  });
  return found;
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> r;
  forEachObject([&](const GameObject& g) {
    if (g.alive() && g.tag() == tag) r.push_back(const_cast<GameObject*>(&g));
    // Returning false keeps the walk going through both scenes.
    return false;
  });
  return r;
}

}  // namespace engine
