/*
 * Keeps a list of registered scene objects and walks it twice per ad, once to switch them off or
 * destroy them and once to bring them back. The inAd flag pairs the passes: a second prepare does
 * nothing until a restore has run, and the reverse. Each pass goes through a snapshot of ids,
 * while removals and re-created entries are gathered in dropped and added and applied at its end.
 */
#include "game/ads/AdSafetyManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Canvas.h"

namespace game {

namespace {

struct State {
  engine::Ref<AdSafetyManager> instance;
};

State& state() { return engine::engineState<State>(); }

// The object while it lives and is not on its way out.
engine::GameObject* existing(const engine::Ref<engine::GameObject>& ref) {
  engine::GameObject* g = ref.get();
  return g && !g->destroying() ? g : nullptr;
}

// Room reserved up front, not a limit: the lists can grow past it, and entries then move in
// memory.
constexpr std::size_t kRoom = 256;

}  // namespace

AdSafetyManager* AdSafetyManager::Instance() { return state().instance.get(); }

void AdSafetyManager::awake() {
  AdSafetyManager* current = Instance();
  // A later manager leaves before it touches the shared instance or reserves anything.
  if (current && current != this) {
    engine::destroy(&gameObject());
    return;
  }
  state().instance = this;
  entries.reserve(kRoom);
  snapshot.reserve(kRoom);
  if (Persistent) engine::dontDestroyOnLoad(&gameObject());
}

void AdSafetyManager::onDestroy() {
  // A rejected duplicate is not the instance, so its destruction leaves the first manager in
  // place.
  if (Instance() == this) state().instance.reset();
}

AdSafetyManager::Entry* AdSafetyManager::find(std::uint64_t id) {
  // The pointer returned holds only until the list next changes.
  for (Entry& e : entries)
    if (e.originalId == id) return &e;
  return nullptr;
}

void AdSafetyManager::Register(engine::GameObject* go, bool disableAsCanvasIfPossible, bool destroyDuringAd,
                               bool destroyIfSceneWillChange, bool reinstantiateAfterAd,
                               std::shared_ptr<const engine::Prefab> templateForReinstantiate) {
  if (!go || !go->alive() || find(go->instanceId())) return;
  Entry e;
  e.originalId = go->instanceId();
  if (disableAsCanvasIfPossible) e.canvasComponent = go->getComponent<engine::Canvas>();
  e.mode = disableAsCanvasIfPossible ? Mode::DisableCanvasOnly
           : destroyDuringAd         ? Mode::DestroyObject
                                     : Mode::DisableObject;
  e.currentObject = go;
  e.destroyIfSceneWillChange = destroyIfSceneWillChange;
  e.reinstantiateAfterAd = reinstantiateAfterAd;
  e.templateForReinstantiate = std::move(templateForReinstantiate);
  // For a root object this stays empty, and its re-created copy is not moved under a parent.
  if (engine::Transform* parent = go->transform().parent()) e.originalParent = &parent->gameObject();
  e.siblingIndex = go->transform().siblingIndex();
  // Taken at registration. A restore applies this value, whatever state the object was in when the
  // ad began.
  e.originalActive = go->activeSelf();
  entries.push_back(std::move(e));
}

void AdSafetyManager::Unregister(engine::GameObject* go) {
  if (!go) return;
  const std::uint64_t id = go->instanceId();
  auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.originalId == id; });
  if (it == entries.end()) return;
  // The object's own assigner unregisters it when the manager destroys it
  // for an ad; its re-creation must not go with it.
  if (!it->currentObject && it->reinstantiateAfterAd && it->templateForReinstantiate) return;
  entries.erase(it);
}

void AdSafetyManager::takeSnapshot() {
  snapshot.clear();
  for (const Entry& e : entries) snapshot.push_back(e.originalId);
  dropped.clear();
}

void AdSafetyManager::removeDropped() {
  // Ids whose entries scene code has already unregistered simply match nothing.
  std::erase_if(entries, [this](const Entry& e) {
    return std::find(dropped.begin(), dropped.end(), e.originalId) != dropped.end();
  });
  dropped.clear();
}

// Entries are looked up afresh at every step and left before any call that
// can run scene code (switching, destroying, creating), which may register
// or unregister objects and so move the registry.
void AdSafetyManager::PrepareForAdLoad(bool willSwitchScene) {
  if (inAd) return;
  inAd = true;
  takeSnapshot();
  for (const std::uint64_t id : snapshot) {
    Entry* e = find(id);
    if (!e) continue;
    engine::GameObject* go = existing(e->currentObject);
    if (!go) {
      // The object went away outside this pass; its entry is worth keeping only if the restore may
      // re-create it.
      if (!e->reinstantiateAfterAd) dropped.push_back(id);
      continue;
    }
    // Here the entry goes with the object, so nothing is re-created after the scene change, even
    // with reinstantiateAfterAd set.
    if (willSwitchScene && e->destroyIfSceneWillChange) {
      engine::log::info("destroying " + go->name(), this);
      e->currentObject.reset();
      dropped.push_back(id);
      engine::destroy(go);
      continue;
    }
    switch (e->mode) {
      case Mode::DisableCanvasOnly:
        if (engine::Canvas* canvas = e->canvasComponent.get()) {
          canvas->setEnabled(false);
          break;
        }
        go->setActive(false);
        break;
      case Mode::DisableObject:
        go->setActive(false);
        break;
      case Mode::DestroyObject:
        e->currentObject.reset();
        // As above, re-creation applies only when the scene stays.
        if (willSwitchScene) dropped.push_back(id);
        engine::destroy(go);
        break;
    }
  }
  removeDropped();
}

void AdSafetyManager::RestoreAfterAdLoad() {
  if (!inAd) return;
  inAd = false;
  takeSnapshot();
  added.clear();
  for (const std::uint64_t id : snapshot) {
    Entry* e = find(id);
    if (!e) continue;
    if (engine::GameObject* go = existing(e->currentObject)) {
      const bool on = e->originalActive;
      // Mirrors the choice made in PrepareForAdLoad: without a canvas the object was switched as a
      // whole and is switched back the same way.
      engine::Canvas* canvas = e->mode == Mode::DisableCanvasOnly ? e->canvasComponent.get() : nullptr;
      if (canvas)
        canvas->setEnabled(on);
      else
        go->setActive(on);
      continue;
    }
    // The old id is retired even when the object is re-created, because the new object has an id
    // of its own.
    dropped.push_back(id);
    if (!e->reinstantiateAfterAd || !e->templateForReinstantiate) continue;
    // A copy, because creating the object can run its assigner, which may register it and move the
    // list under e.
    Entry made = *e;
    engine::GameObject* g = engine::instantiate(*made.templateForReinstantiate);
    if (!g) continue;
    if (engine::GameObject* parent = existing(made.originalParent)) g->transform().setParent(&parent->transform(), false);
    // Siblings may have gone meanwhile: a saved index of 5 under a parent that now has 3 children,
    // the new one included, becomes 2.
    if (engine::Transform* parent = g->transform().parent())
      g->transform().setSiblingIndex(std::clamp(made.siblingIndex, 0, parent->childCount() - 1));
    g->setActive(made.originalActive);
    made.originalId = g->instanceId();
    made.currentObject = g;
    made.canvasComponent = g->getComponent<engine::Canvas>();
    added.push_back(std::move(made));
  }
  removeDropped();
  for (Entry& e : added) {
    const std::uint64_t id = e.originalId;
    // The new object's assigner may have registered it already under this id. The carried-over
    // entry replaces that one and keeps the original parent, index and active state.
    std::erase_if(entries, [id](const Entry& old) { return old.originalId == id; });
    entries.push_back(std::move(e));
  }
  added.clear();
}

void AdSafetyManager::ForceDestroyAllManaged() {
  for (const Entry& e : entries)
    if (engine::GameObject* go = existing(e.currentObject)) engine::destroy(go);
  entries.clear();
}

}  // namespace game
