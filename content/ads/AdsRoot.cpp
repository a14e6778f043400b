/*
 * Builds the object tree for ads and returns the three pointers the boot scene may need.
 * buildAdsRoot makes the safety manager as a separate object, then an inactive root that holds the
 * facade, the manager with its handlers, and a canvas with three panels. The panels are handed to
 * the facade through its fields. The root must stay inactive until this wiring is done, and
 * switching it on is left to the caller.
 */
#include "content/ads/AdsRoot.h"

#include <string>
#include <utility>

#include "content/ads/AdsConfigurationAsset.h"
#include "content/widgets/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/services/AdTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdMobAdsManager.h"
#include "game/ads/AdSafetyManager.h"
#include "game/ads/AdsAdapter.h"
#include "game/ads/AppOpenAdHandler.h"
#include "game/ads/BannerAdHandler.h"
#include "game/ads/CountdownController.h"
#include "game/ads/InterstitialAdHandler.h"
#include "game/ads/RewardedAdHandler.h"

namespace content {

namespace {

using namespace widgets;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Color kPanel{0.05f, 0.06f, 0.09f, 0.86f};
const Color kShade{0, 0, 0, 0.55f};
const Color kBannerStrip{0.05f, 0.06f, 0.09f, 1.0f};
const Color kGold{1.0f, 0.80f, 0.25f, 1};
// Over every screen and HUD; under the test ad itself.
constexpr int kSortingOrder = 20000;

GameObject* child(const std::string& name, GameObject* parent) {
  GameObject* g = GameObject::create(name);
  g->transform().setParent(&parent->transform(), false);
  return g;
}

// The manager sits on a holder, and each handler gets a child object of its own below it. The
// configuration may be null when it could not be read; it is stored as it comes.
void addManager(GameObject* root) {
  GameObject* holder = child("AdMobAdsManager", root);
  auto* manager = holder->addComponent<game::AdMobAdsManager>();
  manager->adsConfig = storedAdsConfiguration();
  child("Banner", holder)->addComponent<game::BannerAdHandler>();
  const std::pair<const char*, game::AdPlacement> interstitials[] = {
      {"Interstitial", game::AdPlacement::InterstitialDefault},
      {"Game Over Interstitial", game::AdPlacement::InterstitialGameOver},
      {"Pause Interstitial", game::AdPlacement::InterstitialPause},
      {"Level Complete Interstitial", game::AdPlacement::InterstitialLevelComplete},
  };
  // One handler class serves all four interstitials; only the placement tells them apart, so each
  // must be set to a different value.
  for (const auto& [name, placement] : interstitials)
    child(name, holder)->addComponent<game::InterstitialAdHandler>()->placement = placement;
  child("Rewarded", holder)->addComponent<game::RewardedAdHandler>();
  // The only handler given to the manager through a field here.
  manager->appOpenAdHandler = child("App Open", holder)->addComponent<game::AppOpenAdHandler>();
}

// A full-screen shade with the count in the middle: the heading while the
// ad is on its way, the seconds under it.
game::CountdownController* countdownPanel(GameObject* canvas) {
  // The controller sits on the outer holder and is given the inner panel to show or hide. Were it
  // on the panel itself, hiding the panel would switch off the controller's own object.
  GameObject* holder = cover("Ads Loading Panel", canvas);
  auto* countdown = holder->addComponent<game::CountdownController>();
  GameObject* panelRoot = cover("Panel", holder);
  panel(panelRoot, kShade);
  GameObject* box = uiObject("Box", panelRoot, kCentre, {0, 0}, {460, 220});
  image(box, kPanel, roundedTexture(0.2f));
  GameObject* heading = uiObject("Heading", box, kCentre, {0, 50}, {420, 60});
  label(heading, "Ad starting in", {.size = 32, .bold = true});
  GameObject* count = uiObject("Count", box, kCentre, {0, -35}, {200, 100});
  countdown->legacyLabel = label(count, "", {.size = 72, .colour = kGold, .bold = true});
  countdown->panel = panelRoot;
  countdown->loadingHeading = heading;
  return countdown;
}

GameObject* failurePanel(GameObject* canvas) {
  GameObject* holder = uiObject("Ad Failed Panel", canvas, kCentre, {0, 0}, {560, 160});
  panel(holder, kPanel, roundedTexture(0.2f));
  caption(holder, "No ad available right now.\nPlease try again later.", {.size = 28});
  // Hidden until something switches it on; the facade receives the pointer for that.
  holder->setActive(false);
  return holder;
}

// Where the banner sits: its own size at the top centre, so the screens'
// corners stay in sight.
GameObject* bannerBackground(GameObject* canvas) {
  const engine::AdSize size = engine::AdSize::banner();
  const Vector2 extent{static_cast<float>(size.width), static_cast<float>(size.height)};
  // Anchored to the middle of the top edge and moved down by half its height, so the strip's upper
  // edge meets the canvas's. A height of 50 gives an offset of -25.
  GameObject* strip = uiObject("Banner Background", canvas, {0.5f, 1}, {0, -extent.y / 2}, extent);
  image(strip, kBannerStrip);
  strip->setActive(false);
  return strip;
}

}  // namespace

AdsRoot buildAdsRoot() {
  AdsRoot out;
  out.safety = GameObject::create("AdSafetyManager")->addComponent<game::AdSafetyManager>();

  out.root = GameObject::create("Ads Root");
  // Switched off before any component is added, so the components below do not start before their
  // fields are set.
  out.root->setActive(false);
  out.facade = out.root->addComponent<game::AdsAdapter>();
  addManager(out.root);
  GameObject* canvas = engine::createUiObject("Ads Canvas", out.root);
  canvas->addComponent<engine::Canvas>()->setSortingOrder(kSortingOrder);
  out.facade->bannerBg = bannerBackground(canvas);
  out.facade->adsLoadingPanel = countdownPanel(canvas);
  out.facade->adFailedToShowPanel = failurePanel(canvas);
  return out;
}

}  // namespace content
