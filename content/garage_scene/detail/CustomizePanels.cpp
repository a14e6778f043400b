/*
 * Fills the customisation cards with buttons and a slider that call the game's part components,
 * which are added to the same card. Spoilers, rims and roof parts have priced slots: their price,
 * lock and "OWNED" widgets go into the panel's parallel lists, and an unlock dialog is built for
 * the panel to open. Neon, paint, decals and suspension are free and pass the choice straight on.
 * Handlers capture a Ref to the component and an item number by value, so a click after the
 * component has gone does nothing.
 */
#include "content/garage_scene/detail/CustomizePanels.h"

#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "content/cars/CarBuilder.h"
#include "content/garage_scene/detail/LiveText.h"
#include "content/garage_scene/detail/PaletteSwatches.h"
#include "content/garage_scene/detail/ScreenParts.h"
#include "content/widgets/Icons.h"
#include "content/widgets/Styled.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/garage/CustomizationEconomy.h"
#include "game/garage/CustomizationPanels.h"

namespace content::detail {
namespace {

using namespace widgets;
using engine::GameObject;
using engine::Vector2;

// Width and height of a normal slot; rows follow this height plus a gap of 10.
constexpr Vector2 kSlot{176, 80};
constexpr float kColumn = 92;  // slot centres either side of the card's middle

// Two columns, filled left to right. The integer division gives the row: i = 3 with top -110 lands
// in the right column of the second row, at (92, -200).
Vector2 slotAt(int i, float top) {
  return {(i % 2 == 0 ? -kColumn : kColumn), top - static_cast<float>(i / 2) * (kSlot.y + 10)};
}

// For an unpriced part the price, lock and owned pointers stay null.
struct Slot {
  engine::Button* button = nullptr;
  engine::Text* price = nullptr;
  GameObject* lock = nullptr;
  GameObject* owned = nullptr;
};

// A part's button: its name, and for a priced part its price, the lock while
// locked and "OWNED" once bought.
Slot slot(GameObject* parent, const std::string& name, Vector2 at, bool priced, Vector2 size = kSlot) {
  Slot s;
  // The position given is the slot's top edge, while the button is placed by its centre: top -110
  // with height 80 gives -150.
  s.button = styledButton("Slot " + name, parent, {0.5f, 1}, {at.x, at.y - size.y * 0.5f}, size, ButtonKind::Secondary,
                          "");
  GameObject* b = &s.button->gameObject();
  // A priced slot moves the caption up to leave the bottom strip for coin, price and lock;
  // otherwise the caption is centred.
  text("Caption", b, name, {0.5f, 1}, {0, priced ? -26.0f : -size.y * 0.5f}, {size.x - 12, 34},
       {.size = 28, .bold = true, .wrap = false});
  if (!priced) return s;
  icon("Coin", b, {0, 0}, {24, 20}, {22, 22}, coinIcon());
  s.price = text("Price", b, "", {0, 0}, {78, 20}, {80, 26},
                 {.size = 20, .colour = theme::kGold, .align = engine::TextAnchor::MiddleLeft, .bold = true,
                  .wrap = false});
  // Lock and "OWNED" share the bottom right corner and are both created here. Which of them shows
  // is for the panel to decide once it has them.
  s.lock = &icon("Lock", b, {1, 0}, {-24, 21}, {22, 22}, lockIcon())->gameObject();
  s.owned = &text("Owned", b, "OWNED", {1, 0}, {-44, 20}, {80, 26},
                  {.size = 18, .colour = theme::kTextDim, .align = engine::TextAnchor::MiddleRight, .bold = true,
                   .wrap = false})
                 ->gameObject();
  return s;
}

// The three lists run in parallel, one entry per priced slot in display order. A free slot must
// not be added, or the entries after it would shift by one against their items.
template <class Panel>
void addSlot(Panel& panel, const Slot& s) {
  panel.prices.push_back(s.price);
  panel.locks.push_back(s.lock);
  panel.names.push_back(s.owned);
}

// The confirmation a priced panel opens for a locked part.
template <class Panel>
GameObject* unlockDialog(GameObject* dialogs, const std::string& name, const MenuRef& menu, Panel& panel,
                         std::function<int(const Panel&)> pending, std::vector<std::string> partNames) {
  Dialog d = dialog(name, dialogs, {620, 300}, "UNLOCK PART", "");
  const engine::Ref<Panel> ref(&panel);
  // The pending function and the names are copied into the source, so it keeps working after the
  // builder returns.
  d.message->gameObject().addComponent<LiveText>()->source = [ref, pending, partNames] {
    const Panel* p = ref.get();
    // A missing panel and a negative pending ID both mean that nothing is waiting to be unlocked,
    // and the message is blank.
    const int id = p ? pending(*p) : -1;
    if (id < 0) return std::string();
    // Names are indexed by item ID, so the list must include the free part at 0: for rims, ID 2
    // gives "DISH". An ID past the end falls back to "PART" and its number.
    const std::string part = id < static_cast<int>(partNames.size()) ? partNames[static_cast<std::size_t>(id)]
                                                                       : "PART " + std::to_string(id);
    return "Unlock the " + part + " for " + std::to_string(game::CustomizationEconomy::GetUnlockCost(id)) +
           " coins? It stays yours on this car.";
  };
  // Both buttons leave the outcome to the panel, which holds the pending item; the dialog does not
  // close itself here.
  bind(styledButton(name + " Confirm", d.box, {0.5f, 0}, {135, 62}, {240, 76}, ButtonKind::Primary, "UNLOCK"), menu,
       [ref] {
         if (Panel* p = ref.get()) p->ConfirmUnlock();
       });
  bind(styledButton(name + " Cancel", d.box, {0.5f, 0}, {-135, 62}, {240, 76}, ButtonKind::Secondary, "CANCEL"), menu,
       [ref] {
         if (Panel* p = ref.get()) p->CancelUnlockPanel();
       });
  return d.root;
}

}  // namespace

void buildSpoilerPanel(GameObject* card, GameObject* dialogs, const MenuRef& menu) {
  auto* panel = card->addComponent<game::Car_Spoiler>();
  const std::vector<std::string> names{"NONE", "LIP", "DUCKTAIL", "WING", "TWIN WING"};
  const engine::Ref<game::Car_Spoiler> ref(panel);
  // NONE goes through a priced slot like the rest, so it too has an entry in the panel's lists.
  for (int i = 0; i < kCarSpoilerChoices; ++i) {
    Slot s = slot(card, names[static_cast<std::size_t>(i)], slotAt(i, -110), true);
    addSlot(*panel, s);
    // The number the panel expects is its first displayed ID plus the slot's position. It is
    // copied per button, since i is gone by the time of a click.
    const int item = panel->firstDisplayedSpoilerID + i;
    bind(s.button, menu, [ref, item] {
      if (game::Car_Spoiler* p = ref.get()) p->Select_Spoiler(item);
    });
  }
  panel->unlockScreen = unlockDialog<game::Car_Spoiler>(
      dialogs, "Spoiler Unlock", menu, *panel, [](const game::Car_Spoiler& p) { return p.pendingSpoilerID; }, names);
}

void buildRimPanel(GameObject* card, GameObject* dialogs, const MenuRef& menu) {
  auto* panel = card->addComponent<game::Car_Ring>();
  const std::vector<std::string> names{"STOCK", "MESH", "DISH", "TURBINE", "TRIPLE"};
  const engine::Ref<game::Car_Ring> ref(panel);
  // The stock rims are free and always there; the slots show the priced ones.
  Slot stock = slot(card, names[0], slotAt(0, -110), false);
  // Selects item 0 directly. This slot is left out of the panel's lists, which begin at the first
  // displayed ID.
  bind(stock.button, menu, [ref] {
    if (game::Car_Ring* p = ref.get()) p->Select_Ring(0);
  });
  // Runs from the first displayed ID to the last rim. The grid position is one ahead of i because
  // the stock rims hold place 0: starting at ID 1, item 1 goes to place 1.
  for (int i = 0; i + panel->firstDisplayedRingID < kCarRimChoices; ++i) {
    const int item = panel->firstDisplayedRingID + i;
    Slot s = slot(card, names[static_cast<std::size_t>(item)], slotAt(i + 1, -110), true);
    addSlot(*panel, s);
    bind(s.button, menu, [ref, item] {
      if (game::Car_Ring* p = ref.get()) p->Select_Ring(item);
    });
  }
  panel->unlockScreen = unlockDialog<game::Car_Ring>(
      dialogs, "Rim Unlock", menu, *panel, [](const game::Car_Ring& p) { return p.pendingRingID; }, names);
}

void buildRoofPanel(GameObject* card, GameObject* dialogs, const MenuRef& menu) {
  auto* panel = card->addComponent<game::Car_Roof>();
  const std::vector<std::string> names{"NONE", "SCOOP", "RACK", "LIGHT BAR"};
  const engine::Ref<game::Car_Roof> ref(panel);
  // The same scheme as the rims: a free slot at place 0, then the priced parts. The grid starts 10
  // higher, so that two rows end at -270 and leave room for the decals.
  Slot none = slot(card, names[0], slotAt(0, -100), false);
  bind(none.button, menu, [ref] {
    if (game::Car_Roof* p = ref.get()) p->Select_Roof(0);
  });
  for (int i = 0; i + panel->firstDisplayedRoofID < kCarRoofChoices; ++i) {
    const int item = panel->firstDisplayedRoofID + i;
    Slot s = slot(card, names[static_cast<std::size_t>(item)], slotAt(i + 1, -100), true);
    addSlot(*panel, s);
    bind(s.button, menu, [ref, item] {
      if (game::Car_Roof* p = ref.get()) p->Select_Roof(item);
    });
  }
  panel->unlockScreen = unlockDialog<game::Car_Roof>(
      dialogs, "Roof Unlock", menu, *panel, [](const game::Car_Roof& p) { return p.pendingRoofID; }, names);

  // The free decals below the roof parts.
  text("Decals Caption", card, "DECALS", {0.5f, 1}, {-92, -290}, {176, 30},
       {.size = 20, .colour = theme::kTextDim, .align = engine::TextAnchor::MiddleLeft, .bold = true, .wrap = false});
  // Decals have their own component on this card, separate from the roof parts, and need no unlock
  // dialog.
  auto* items = card->addComponent<game::Custume_Item>();
  const engine::Ref<game::Custume_Item> itemsRef(items);
  // Needs a name for each choice. Raising kCarDecalChoices alone would leave a null entry, which
  // cannot be turned into a std::string.
  const char* decals[kCarDecalChoices] = {"NONE", "STRIPES", "FLANK", "ROUNDEL"};
  for (int i = 0; i < kCarDecalChoices; ++i) {
    // Four slots centred at -135, -45, 45 and 135; at 86 wide they stand 4 apart.
    const float x = (static_cast<float>(i) - 1.5f) * 90;
    Slot s = slot(card, decals[i], {x, -312}, false, {86, 56});
    // slot() names its text "Caption", and this lookup relies on that. The smaller size suits the
    // 74 units a narrow slot leaves for it.
    s.button->gameObject().transform().find("Caption")->gameObject().getComponent<engine::Text>()->setFontSize(18);
    bind(s.button, menu, [itemsRef, i] {
      if (game::Custume_Item* p = itemsRef.get()) p->Select_Item(i);
    });
  }
}

void buildNeonPanel(GameObject* card, const MenuRef& menu) {
  auto* panel = card->addComponent<game::Car_Neon>();
  const engine::Ref<game::Car_Neon> ref(panel);
  // These paint the buttons and nothing else; the panel is told just the index. The order must
  // therefore follow the neon numbering, with 0 as off.
  const engine::Color colours[kCarNeonChoices] = {{0.12f, 0.13f, 0.16f}, {0.1f, 0.9f, 1.0f}, {1.0f, 0.15f, 0.85f},
                                                  {0.4f, 1.0f, 0.2f},    {1.0f, 0.5f, 0.05f}, {0.2f, 0.35f, 1.0f},
                                                  {1.0f, 0.1f, 0.1f}};
  for (int i = 0; i < kCarNeonChoices; ++i) {
    // Four to a row, centred on the card: i = 5 is the second button of the second row, at (-43,
    // -246).
    const Vector2 at{(static_cast<float>(i % 4) - 1.5f) * 86, -150 - static_cast<float>(i / 4) * 96};
    engine::Button* b =
        styledButton("Neon " + std::to_string(i), card, {0.5f, 1}, at, {76, 76}, ButtonKind::Secondary, "");
    icon("Swatch", &b->gameObject(), kCentre, {0, 0}, {58, 58}, roundedRect({58, 58}, 12), colours[i]);
    if (i == 0) text("Off", &b->gameObject(), "OFF", kCentre, {0, 0}, {70, 40}, {.size = 20, .bold = true, .wrap = false});
    bind(b, menu, [ref, i] {
      if (game::Car_Neon* p = ref.get()) p->Select_Neon(i);
    });
  }
  text("Neon Note", card, "Glows under the car on the track.", {0.5f, 1}, {0, -370}, {350, 30},
       {.size = 20, .colour = theme::kTextDim, .wrap = false});
}

void buildPaintPanel(GameObject* card, const MenuRef& menu) {
  auto* panel = card->addComponent<game::Select_CarColor>();
  auto* swatches = card->addComponent<PaletteSwatches>();
  const engine::Ref<game::Select_CarColor> ref(panel);
  for (int i = 0; i < 8; ++i) {
    const Vector2 at{(static_cast<float>(i % 4) - 1.5f) * 86, -150 - static_cast<float>(i / 4) * 96};
    engine::Button* b = styledButton("Paint " + std::to_string(i), card, {0.5f, 1}, at, {76, 76}, ButtonKind::Secondary,
                                     "");
    swatches->swatches.push_back(
        icon("Swatch", &b->gameObject(), kCentre, {0, 0}, {58, 58}, roundedRect({58, 58}, 12)));
    swatches->buttons.push_back(&b->gameObject());
    bind(b, menu, [ref, i] {
      if (game::Select_CarColor* p = ref.get()) p->Select_Color(i);
    });
  }
}

// Takes no menu reference because there is no button here to bind; the slider reports changes
// through its own event.
void buildSuspensionPanel(GameObject* card) {
  GameObject* g = uiObject("Suspension Slider", card, {0.5f, 1}, {0, -200}, {320, 40});
  image(uiObject("Background", g, kCentre, {0, 0}, {320, 12}), {1, 1, 1, 0.15f}, roundedRect({320, 12}, 6));
  GameObject* fillArea = uiObject("Fill Area", g, kCentre, {0, 0}, {320, 12});
  engine::Image* fill = image(uiObject("Fill", fillArea, kCentre, {0, 0}, {0, 0}), theme::kAccent,
                              roundedRect({320, 12}, 6));
  // Narrower than the 320 track by 30, which keeps the round handle close to the track's ends.
  GameObject* handleArea = uiObject("Handle Slide Area", g, kCentre, {0, 0}, {290, 40});
  engine::Image* handle = image(uiObject("Handle", handleArea, kCentre, {0, 0}, {34, 34}), theme::kText,
                                roundedRect({34, 34}, 17));
  auto* slider = g->addComponent<engine::Slider>();
  slider->setTargetGraphic(handle);
  slider->setFillRect(fill->getComponent<engine::RectTransform>());
  slider->setHandleRect(handle->getComponent<engine::RectTransform>());
  // The range is uneven, so the neutral 0 lies about 43% along the slider (0.06 of 0.14) and not
  // in the middle.
  slider->setMinValue(-0.06f);
  slider->setMaxValue(0.08f);
  // Set silently and before the listener is added, so building the panel does not trigger a
  // suspension change.
  slider->setValueWithoutNotify(0.0f);
  for (auto [label, x, align] : {std::tuple{"LOW", -110.0f, engine::TextAnchor::MiddleLeft},
                                 std::tuple{"HIGH", 110.0f, engine::TextAnchor::MiddleRight}})
    text(label, card, label, {0.5f, 1}, {x, -250}, {100, 30},
         {.size = 22, .colour = theme::kTextDim, .align = align, .bold = true, .wrap = false});
  text("Suspension Note", card, "Drag to lower or raise the body.", {0.5f, 1}, {0, -140}, {350, 30},
       {.size = 20, .colour = theme::kTextDim, .wrap = false});
  auto* panel = card->addComponent<game::Car_Suspension>();
  // The listener below ignores the value it is passed. Set_Suspension takes no argument, so the
  // panel needs this reference to get at the slider.
  panel->suspensionDistance = slider;
  const engine::Ref<game::Car_Suspension> ref(panel);
  slider->onValueChanged.addPersistentListener([ref](float) {
    if (game::Car_Suspension* p = ref.get()) p->Set_Suspension();
  });
}

}  // namespace content::detail
