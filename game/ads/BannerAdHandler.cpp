/*
 * Sets the banner's identifier and screen edge; an existing view keeps its old identifier until
 * CreateBannerView builds another.
 */
#include "game/ads/BannerAdHandler.h"

#include "engine/core/Log.h"

namespace game {

void BannerAdHandler::SetAdUnitId(const std::string& id) {
  engine::log::info("Setting banner Ad Unit ID to: " + id);
  adUnitId = id;
}

void BannerAdHandler::changeBannerPositionToTop() {
  if (_bannerView) _bannerView->setPosition(engine::AdPosition::Top);
}

// Lasts only for this view: CreateBannerView places the next one at the top.
void BannerAdHandler::changeBannerPositionToBottom() {
  if (_bannerView) _bannerView->setPosition(engine::AdPosition::Bottom);
}

}  // namespace game
