/*
 * Shared building blocks for the garage screens, put together from the styled widgets. The layout
 * helpers create their objects under the parent they are given and return the handles a screen
 * needs later, such as a label or a button. They attach no click actions themselves; bind does
 * that, adding the menu's click sound in front of the action.
 */
#include "content/garage_scene/detail/ScreenParts.h"

#include "content/widgets/Icons.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/garage/MainUtility.h"

namespace content::detail {

using namespace widgets;
using engine::GameObject;
using engine::Vector2;

engine::Text* coinChip(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position) {
  Card chip = card(name, parent, anchor, position, {210, 64}, theme::kPanel, 32);
  icon("Coin Icon", chip.root, {0, 0.5f}, {34, 0}, {46, 46}, coinIcon());
  // The label starts empty and covers 77 to 207 of the 210 units, clear of the coin, which ends at
  // 57.
  return text("Coins", chip.root, "", {0, 0.5f}, {142, 0}, {130, 56},
              {.size = 32, .colour = theme::kGold, .align = engine::TextAnchor::MiddleLeft, .bold = true, .wrap = false});
}

engine::Button* screenHeader(GameObject* screen, const std::string& heading) {
  engine::Button* back =
      iconButton("Back", screen, {0, 1}, {72, -60}, {84, 72}, ButtonKind::Secondary, arrowIcon(ArrowDirection::Left), 34);
  text("Heading", screen, heading, {0, 1}, {460, -60}, {640, 72},
       {.size = theme::kHeadingSize, .align = engine::TextAnchor::MiddleLeft, .bold = true, .wrap = false});
  return back;
}

Dialog dialog(const std::string& name, GameObject* parent, Vector2 size, const std::string& heading,
              const std::string& message) {
  Dialog d;
  d.root = cover(name, parent);
  panel(d.root, theme::kShade);
  Card box = card("Box", d.root, kCentre, {0, 0}, size, theme::kPanel, 24);
  d.box = box.root;
  text("Heading", d.box, heading, {0.5f, 1}, {0, -52}, {size.x - 60, 60},
       {.size = 40, .bold = true, .wrap = false});
  d.message = text("Message", d.box, message, {0.5f, 1}, {0, -118}, {size.x - 80, 64},
                   {.size = theme::kBodySize, .colour = theme::kTextDim});
  // Hiding the root hides the shade and the box together; showing the dialog means activating
  // d.root, not d.box.
  d.root->setActive(false);
  return d;
}

engine::Button* adButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  engine::Button* b = styledButton(name, parent, anchor, position, size, ButtonKind::Secondary, "");
  icon("Play", &b->gameObject(), {0, 0.5f}, {30, 0}, {26, 26}, playIcon(), theme::kText);
  icon("Coin", &b->gameObject(), {0, 0.5f}, {62, 0}, {30, 30}, coinIcon());
  // The amount fills what the two icons leave: for a 280 wide button it is 188 wide and centred at
  // 176, covering 82 to 270. The button must be wider than 92.
  text("Amount", &b->gameObject(), "+1000", {0, 0.5f}, {62 + 20 + (size.x - 92) * 0.5f, 0}, {size.x - 92, size.y},
       {.size = 28, .colour = theme::kGold, .bold = true, .wrap = false});
  return b;
}

void bind(engine::Button* button, const engine::Ref<game::MainUtility>& menu, std::function<void()> action) {
  // Both captures are copies owned by the listener, so they outlive this call; the button itself
  // must not be null.
  button->onClick.addPersistentListener([menu, action = std::move(action)] {
    // A missing menu costs only the sound: the action below still runs.
    if (game::MainUtility* m = menu.get()) m->Click_Sound();
    // An empty function is allowed and gives a button that only clicks; calling it unchecked would
    // throw.
    if (action) action();
  });
}

}  // namespace content::detail
