/*
 * Stores the identifier that the inherited LoadAd uses for its next request.
 */
#include "game/ads/AppOpenAdHandler.h"

#include "engine/core/Log.h"

namespace game {

void AppOpenAdHandler::SetAdUnitId(const std::string& id) {
  engine::log::info("Setting appopen Ad Unit ID to: " + id);
  adUnitId = id;
}

}  // namespace game
