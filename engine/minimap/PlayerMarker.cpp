/*
 * Keeps enabled markers in a shared list, the newest last, so that disabling the current one hands
 * the role back to the one enabled before it.
 */
#include "engine/minimap/PlayerMarker.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<PlayerMarker*>& markers() {
  static std::vector<PlayerMarker*> list;
  return list;
}
}  // namespace

PlayerMarker* PlayerMarker::current() { return markers().empty() ? nullptr : markers().back(); }

void PlayerMarker::onEnable() {
  std::erase(markers(), this);
  markers().push_back(this);
}

void PlayerMarker::onDisable() { std::erase(markers(), this); }

}  // namespace engine
