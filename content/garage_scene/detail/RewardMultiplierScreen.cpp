/*
 * Builds the reward multiplier overlay and wires it to a RewardScreenController on its root. The
 * builder creates the panels, labels, needle and buttons, and stores them in the controller's
 * fields; the amounts start as empty strings. Two buttons call the controller, and the OK button
 * on the completion panel destroys the whole overlay. The prefab wraps this builder, so the layout
 * is described once and run when an instance is made.
 */
#include <string>

#include "content/garage_scene/detail/ScreenParts.h"
#include "content/garage_scene/detail/Screens.h"
#include "content/widgets/FadeIn.h"
#include "content/widgets/Icons.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/RewardScreenController.h"
#include "game/ads/ScoreWithCoinAlign.h"

namespace content::detail {
namespace {

using namespace widgets;
using engine::GameObject;
using engine::Vector2;

constexpr Vector2 kBoxSize{760, 520};

// styledButton hands back only the button, so its label is looked up among the children.
engine::Text* captionOf(engine::Button* b) { return b->getComponentInChildren<engine::Text>(true); }

GameObject* build(const MenuRef& menu) {
  GameObject* root = engine::createUiObject("Reward Multiplier Screen", static_cast<engine::Transform*>(nullptr));
  // The root is created without a parent; stretching makes it follow the size of whichever parent
  // it is given.
  root->getComponent<engine::RectTransform>()->stretchToParent();
  panel(root, theme::kShade);
  root->addComponent<FadeIn>();
  auto* screen = root->addComponent<game::RewardScreenController>();
  GameObject* box = card("Box", root, kCentre, {0, 0}, kBoxSize, theme::kPanel, 24).root;

  screen->RewardPanel = cover("Reward Panel", box);
  GameObject* reward = screen->RewardPanel.get();
  text("Heading", reward, "REWARD MULTIPLIER", {0.5f, 1}, {0, -52}, {700, 60}, {.size = 42, .bold = true, .wrap = false});
  text("Base Caption", reward, "REWARD", {0.5f, 1}, {-70, -112}, {160, 36},
       {.size = theme::kSmallSize, .colour = theme::kTextDim, .align = engine::TextAnchor::MiddleRight, .bold = true});
  // The row is spaced by hand: the caption ends at x = 10, the coin covers 14 to 46 and the number
  // starts at 54.
  icon("Base Coin", reward, {0.5f, 1}, {30, -112}, {32, 32}, coinIcon());
  screen->RewardInfoText = text("Base", reward, "", {0.5f, 1}, {104, -112}, {100, 36},
                                {.size = 28, .colour = theme::kGold, .align = engine::TextAnchor::MiddleLeft, .bold = true});

  // The strip of slots the needle sweeps.
  GameObject* strip = card("Slots", reward, kCentre, {0, 50}, {520, 84}, theme::kCard, 16, false).root;
  // Slot i pairs multiplier i with position i, so RewardPositionsX needs at least as many entries
  // as RewardMultipliers. Labels are pushed in the same order, which keeps MultiplierTexts on the
  // same index; only the object names count from 1.
  for (std::size_t i = 0; i < screen->RewardMultipliers.size(); ++i)
    screen->MultiplierTexts.push_back(text("Slot " + std::to_string(i + 1), strip,
                                           "x" + std::to_string(screen->RewardMultipliers[i]), kCentre,
                                           {screen->RewardPositionsX[i], 0}, {90, 60},
                                           {.size = 32, .bold = true, .wrap = false}));
  // The needle starts over the first slot, at the strip's upper edge.
  engine::Image* needle = icon("Needle", strip, kCentre, {screen->RewardPositionsX[0], 50}, {20, 34},
                               arrowIcon(ArrowDirection::Left), theme::kAccent);
  // A quarter turn counter-clockwise makes the left-pointing arrow point down at the slots.
  needle->getComponent<engine::RectTransform>()->setLocalRotation(engine::Quaternion::euler(0, 0, 90));
  screen->HandleTransform = needle->getComponent<engine::RectTransform>();

  // The amount centred, its coin kept just left of it whatever its width.
  engine::Image* amountCoin = icon("Amount Coin", reward, kCentre, {-60, -40}, {48, 48}, coinIcon());
  engine::Text* amount = text("Amount", reward, "", kCentre, {0, -40}, {260, 64},
                              {.size = 52, .colour = theme::kGold, .bold = true, .wrap = false});
  screen->RewardAmountText = amount;
  GameObject* amountObject = &amount->gameObject();
  // The object is inactive while the align component is added, so both references are set before
  // it becomes active.
  amountObject->setActive(false);
  auto* align = amountObject->addComponent<game::ScoreWithCoinAlign>();
  align->scoreText = amount;
  align->coinRect = amountCoin->getComponent<engine::RectTransform>();
  amountObject->setActive(true);

  screen->AdButton = styledButton("Claim", reward, {0.5f, 0}, {-150, 70}, {280, 84}, ButtonKind::Primary, "CLAIM");
  screen->AdButtonText = captionOf(screen->AdButton.get());
  // The button's own caption stays empty because a coin and a separate amount label stand in its
  // place. ContinueButtonText must therefore point at that label, not at what captionOf might
  // find.
  engine::Button* skip = styledButton("Continue", reward, {0.5f, 0}, {150, 70}, {280, 84}, ButtonKind::Secondary, "");
  icon("Coin", &skip->gameObject(), {0, 0.5f}, {100, 0}, {34, 34}, coinIcon());
  screen->ContinueButtonText = text("Amount", &skip->gameObject(), "", {0, 0.5f}, {195, 0}, {140, 60},
                                    {.size = 30, .colour = theme::kText, .align = engine::TextAnchor::MiddleLeft,
                                     .bold = true, .wrap = false});
  screen->ContinueButton = skip;

  screen->CompletePanel = cover("Complete Panel", box);
  GameObject* done = screen->CompletePanel.get();
  text("Heading", done, "ALL DONE", {0.5f, 1}, {0, -120}, {700, 60}, {.size = 44, .bold = true, .wrap = false});
  engine::Button* ok = styledButton("Done", done, {0.5f, 0}, {0, 90}, {280, 84}, ButtonKind::Primary, "OK");
  // The reward panel stays active and this one starts hidden, so a new overlay opens on the
  // reward.
  done->setActive(false);

  // The handlers keep a Ref and test it on each click, so a click does nothing if the controller
  // is gone.
  const engine::Ref<game::RewardScreenController> ref(screen);
  bind(screen->AdButton.get(), menu, [ref] {
    if (game::RewardScreenController* s = ref.get()) s->ShowAdToMultiplyReward();
  });
  bind(skip, menu, [ref] {
    if (game::RewardScreenController* s = ref.get()) s->ContinueWithoutMultiply();
  });
  // Destroying the root takes both panels and the controller with it, since they all hang from it.
  const engine::Ref<GameObject> self(root);
  bind(ok, menu, [self] {
    if (GameObject* r = self.get()) engine::destroy(r);
  });
  return root;
}

}  // namespace

engine::Prefab rewardMultiplierScreen(const MenuRef& menu) {
  // The menu is captured by value because the builder can run after the reference passed in has
  // ended.
  return engine::Prefab("Reward Multiplier Screen", [menu] { return build(menu); });
}

}  // namespace content::detail
