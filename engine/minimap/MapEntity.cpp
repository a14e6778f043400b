/*
 * Keeps a shared list of enabled entities for the map to walk, and works out which transform an
 * entity follows and whether its icon may show yet.
 */
#include "engine/minimap/MapEntity.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
std::vector<MapEntity*>& entities() {
  static std::vector<MapEntity*> list;
  return list;
}
}  // namespace

MapEntity::MapEntity() {
  setName("MapEntity");
  onClick.setContext(this);
}

const std::vector<MapEntity*>& MapEntity::all() { return entities(); }

Transform* MapEntity::target() const {
  // Separates "no target was set", which falls back to the own transform, from "the target is
  // gone", which gives null.
  if (hadTarget_) {
    GameObject* g = target_.get();
    return g ? &g->transform() : nullptr;
  }
  return &transform();
}

void MapEntity::setTarget(Transform* t) {
  target_ = t ? &t->gameObject() : nullptr;
  hadTarget_ = t != nullptr;
}

bool MapEntity::readyToShow() const {
  Transform* t = target();
  if (!t || !t->gameObject().alive()) return false;
  return Time::time() - enabledAt_ >= renderDelay_;
}

void MapEntity::onEnable() {
  // Erasing first keeps the entity from being listed twice and moves it to the end.
  std::erase(entities(), this);
  entities().push_back(this);
  enabledAt_ = Time::time();
}

void MapEntity::onDisable() { std::erase(entities(), this); }

void MapEntity::update() {
  if (destroyWithTarget_ && hadTarget_ && !target_) destroy(this);
}

}  // namespace engine
