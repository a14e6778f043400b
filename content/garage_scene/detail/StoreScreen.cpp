/*
 * Builds the garage's store screen: a full cover with a header, a coin count and two offer cards
 * side by side. One card's button asks the StoreMenu on the screen's root to show a rewarded ad;
 * the other's opens the multiplier screen as a child of that root. Both handlers run long after
 * the builder has returned, so they reach their targets through Refs that are checked on each
 * press.
 */
#include "content/garage_scene/detail/ScreenParts.h"
#include "content/garage_scene/detail/Screens.h"
#include "content/widgets/FadeIn.h"
#include "content/widgets/Icons.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/garage/StoreMenu.h"

namespace content::detail {
namespace {

using namespace widgets;
using engine::GameObject;
using engine::Vector2;

constexpr Vector2 kOfferSize{440, 380};

// A card with a heading and a line of text; the picture goes in the
// middle and the button at its foot.
GameObject* offer(const std::string& name, GameObject* parent, float x, const std::string& heading,
                  const std::string& line) {
  GameObject* root = card(name, parent, kCentre, {x, -30}, kOfferSize, theme::kCard).root;
  text("Heading", root, heading, {0.5f, 1}, {0, -50}, {400, 56}, {.size = 38, .bold = true, .wrap = false});
  text("Line", root, line, kCentre, {0, -60}, {380, 70}, {.size = theme::kBodySize, .colour = theme::kTextDim});
  return root;
}

}  // namespace

StoreScreen buildStoreScreen(GameObject* canvas, const MenuRef& menu) {
  StoreScreen s;
  s.root = cover("Store Screen", canvas);
  panel(s.root, theme::kShade);
  s.root->addComponent<FadeIn>();
  s.back = screenHeader(s.root, "STORE");
  auto* store = s.root->addComponent<game::StoreMenu>();
  store->CoinTextTotalScores = coinChip("Store Coins", s.root, {1, 1}, {-160, -60});

  // Cards are 440 wide and centred at x -240 and 240, so they span -460 to -20 and 20 to 460,
  // leaving a gap of 40 between them.
  GameObject* coins = offer("Free Coins", s.root, -240, "FREE COINS", "Watch a short video for 1,000 coins.");
  icon("Coin", coins, kCentre, {0, 40}, {110, 110}, coinIcon());
  engine::Button* watch = adButton("Store Ad", coins, {0.5f, 0}, {0, 62}, {260, 76});
  const engine::Ref<game::StoreMenu> storeRef(store);
  bind(watch, menu, [storeRef] {
    if (game::StoreMenu* st = storeRef.get()) st->ShowRewardedCoints();
  });

  GameObject* spin = offer("Multiplier", s.root, 240, "MULTIPLIER", "Stop the needle on x2, x3 or x4.");
  text("Best", spin, "x4", kCentre, {0, 40}, {200, 110},
       {.size = 96, .colour = theme::kGold, .bold = true, .wrap = false});
  engine::Button* open = styledButton("Open Multiplier", spin, {0.5f, 0}, {0, 62}, {260, 76}, ButtonKind::Primary, "SPIN");
  // A fresh screen each time, so its needle starts again.
  auto multiplier = std::make_shared<engine::Prefab>(rewardMultiplierScreen(menu));
  const engine::Ref<GameObject> root(s.root);
  // Capturing the shared pointer keeps the prefab alive for as long as the button's handler is.
  bind(open, menu, [multiplier, root] {
    if (GameObject* r = root.get()) engine::instantiate(*multiplier, &r->transform());
  });
  // The screen starts hidden; nothing shows until its root is activated.
  s.root->setActive(false);
  return s;
}

}  // namespace content::detail
