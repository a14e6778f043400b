/*
 * Builds the car selection screen and registers its pieces with the CarSelect component, which
 * drives them afterwards. Two sibling groups share the screen, one for browsing cars and one for
 * customising, and the garage receives them as carSwitchingOptions and customizationOptions.
 * Simple buttons call a garage method through a weak lookup, while buttons bound to nullptr get
 * their action from the garage itself. Texts that depend on the garage's state are LiveText
 * sources that work out their string from the current car or mode. Two dialogs, for buying and for
 * too few coins, complete the screen.
 */
#include <string>

#include "content/cars/CarData.h"
#include "content/garage_scene/detail/CarSheet.h"
#include "content/garage_scene/detail/CustomizePanels.h"
#include "content/garage_scene/detail/LiveText.h"
#include "content/garage_scene/detail/ScreenParts.h"
#include "content/garage_scene/detail/Screens.h"
#include "content/widgets/FadeIn.h"
#include "content/widgets/Icons.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/garage/CarSelect.h"
#include "game/settings/Load_Settings.h"

namespace content::detail {
namespace {

using namespace widgets;
using engine::GameObject;
using engine::Vector2;

using Garage = engine::Ref<game::CarSelect>;

// Binds a button to a garage method given as a member pointer. The garage is looked up at click
// time, so a click after it has gone does nothing.
void call(engine::Button* b, const MenuRef& menu, const Garage& garage, void (game::CarSelect::*op)()) {
  bind(b, menu, [garage, op] {
    if (game::CarSelect* g = garage.get()) (g->*op)();
  });
}

// The name, the drive, three figures with bars and the price tag.
GameObject* infoCard(GameObject* parent, game::CarSelect& garage) {
  Card info = card("Car Info", parent, {0, 0.5f}, {230, -30}, {400, 470}, theme::kPanel);
  auto* sheet = info.root->addComponent<CarSheet>();
  // CarSheet reads the chosen car from this garage and writes the texts and bars created below,
  // which is why they start out empty.
  sheet->garage = &garage;
  sheet->carName = text("Car Name", info.root, "", {0.5f, 1}, {0, -52}, {350, 60},
                        {.size = 46, .align = engine::TextAnchor::MiddleLeft, .bold = true, .wrap = false});
  sheet->drive = text("Drive", info.root, "", {0.5f, 1}, {0, -96}, {350, 30},
                      {.size = 20, .colour = theme::kAccent, .align = engine::TextAnchor::MiddleLeft, .bold = true,
                       .wrap = false});
  // The order must match the figures in CarSheet::show, which writes to values[i] and bars[i] by
  // position: top speed, torque, mass.
  const char* captions[3] = {"TOP SPEED", "ENGINE", "WEIGHT"};
  for (int i = 0; i < 3; ++i) {
    // Rows are 76 apart, at y -150, -226 and -302, with the bar 32 below its caption.
    const float y = -150 - static_cast<float>(i) * 76;
    text(std::string(captions[i]) + " Caption", info.root, captions[i], {0.5f, 1}, {-50, y}, {250, 30},
         {.size = 20, .colour = theme::kTextDim, .align = engine::TextAnchor::MiddleLeft, .bold = true, .wrap = false});
    sheet->values[i] = text(std::string(captions[i]) + " Value", info.root, "", {0.5f, 1}, {80, y}, {190, 30},
                            {.size = 24, .align = engine::TextAnchor::MiddleRight, .bold = true, .wrap = false});
    icon("Bar Track", info.root, {0.5f, 1}, {0, y - 32}, {350, 12}, roundedRect({350, 12}, 6), {1, 1, 1, 0.12f});
    engine::Image* bar = icon("Bar", info.root, {0.5f, 1}, {0, y - 32}, {350, 12}, roundedRect({350, 12}, 6),
                              theme::kAccent);
    // A horizontal fill from origin 0 lets CarSheet set the bar with a single fraction and leaves
    // its rectangle alone.
    bar->setType(engine::ImageType::Filled);
    bar->setFillMethod(engine::FillMethod::Horizontal);
    bar->setFillOrigin(0);
    sheet->bars[i] = bar;
  }
  // An owned car says so where a car to buy shows its price tag.
  const engine::Ref<game::CarSelect> ref(&garage);
  // Sits at the same place as the price tag. The text is blank for a car not yet owned, so it does
  // not show through the tag.
  text("Owned", info.root, "", {0.5f, 0}, {0, 52}, {350, 50},
       {.size = 30, .colour = theme::kTextDim, .bold = true, .wrap = false})
      ->gameObject()
      .addComponent<LiveText>()
      ->source = [ref] {
    const game::CarSelect* g = ref.get();
    return g && g->IsOwned(g->ID) ? std::string("OWNED") : std::string();
  };
  Card tag = card("Price Tag", info.root, {0.5f, 0}, {0, 52}, {360, 64}, theme::kCard, 14, false);
  icon("Lock", tag.root, {0, 0.5f}, {36, 0}, {40, 40}, lockIcon());
  icon("Coin", tag.root, {0, 0.5f}, {140, 0}, {36, 36}, coinIcon());
  garage.CoinTextCarPriceText = text("Price", tag.root, "", {0, 0.5f}, {248, 0}, {170, 56},
                                     {.size = 34, .colour = theme::kGold, .align = engine::TextAnchor::MiddleLeft,
                                      .bold = true, .wrap = false});
  // The garage gets the whole tag here, not the small lock picture, so hiding its lockIcon takes
  // the coin and the price away too.
  garage.lockIcon = tag.root;
  return info.root;
}

// The customisation tabs, their part panels and save.
GameObject* customizeRoot(GameObject* parent, const MenuRef& menu, const Garage& garage) {
  GameObject* root = cover("Customize", parent);
  struct Part {
    const char* option;
    const char* label;
    const char* menu;
    const char* heading;
  };
  // Fields are the tab's object name, its visible label, the panel's object name and the panel's
  // heading. The row order fixes the index into cards, which the panel builders below rely on.
  const Part parts[] = {{"Spoiler", "SPOILER", "Spoiler_List", "SPOILERS"},
                        {"Rims", "RIMS", "Ring_List", "RIMS"},
                        {"Neon", "NEON", "Neon_List", "NEON"},
                        {"hood", "HOOD", "Roof_List", "HOODS"},
                        {"ColorPicker", "PAINT", "ColorPicker", "PAINT"},
                        {"Suspension", "HEIGHT", "Suspension slider", "SUSPENSION"}};
  GameObject* menus = cover("Menu", root);
  GameObject* cards[6] = {};
  constexpr float kTab = 160, kTabGap = 12;
  for (int i = 0; i < 6; ++i) {
    // Centres the six tabs on the screen: with a step of 172 they stand at -430, -258, -86, 86,
    // 258 and 430.
    const float x = (static_cast<float>(i) - 2.5f) * (kTab + kTabGap);
    engine::Button* tab =
        styledButton(parts[i].option, root, {0.5f, 0}, {x, 56}, {kTab, 68}, ButtonKind::Secondary, parts[i].label, 28);
    bind(tab, menu, nullptr);  // the garage adds the option's selection
    // A thin strip along the tab's bottom edge, inset 20 from either side.
    GameObject* status = uiObject("Status", &tab->gameObject(), {0.5f, 0}, {0, 8}, {kTab - 40, 6});
    image(status, theme::kAccent, roundedRect({kTab - 40, 6}, 3));
    // The six cards share one position, so two that are active together overlap.
    Card panelCard = card(parts[i].menu, menus, {0, 0.5f}, {230, 20}, {400, 420}, theme::kPanel);
    text("Heading", panelCard.root, parts[i].heading, {0.5f, 1}, {0, -52}, {350, 60},
         {.size = 44, .align = engine::TextAnchor::MiddleLeft, .bold = true, .wrap = false});
    cards[i] = panelCard.root;
  }
  // The parts of each tab; the unlock dialogs over the tabs.
  buildSpoilerPanel(cards[0], root, menu);
  buildRimPanel(cards[1], root, menu);
  // Neon, paint and suspension are given no dialog parent because their builders open no unlock
  // dialog.
  buildNeonPanel(cards[2], menu);
  buildRoofPanel(cards[3], root, menu);
  buildPaintPanel(cards[4], menu);
  buildSuspensionPanel(cards[5]);
  engine::Button* save =
      styledButton("Save", root, {1, 1}, {-170, -150}, {260, 72}, ButtonKind::Primary, "SAVE");
  bind(save, menu, nullptr);  // the garage adds the save
  garage->saveCustomizationButton = save;
  return root;
}

}  // namespace

// Fills in the garage's fields as a side effect, so it is meant to run once per garage. The back
// button is returned unbound; the caller decides where it leads.
CarSelectScreen buildCarSelectScreen(GameObject* canvas, const MenuRef& menu, game::CarSelect& garage) {
  CarSelectScreen s;
  const Garage ref(&garage);
  s.root = cover("Car Select", canvas);
  s.root->addComponent<FadeIn>();
  s.back = screenHeader(s.root, "CHOOSE YOUR CAR");
  // Finds the text that screenHeader made by its name "Heading". The source then picks the wording
  // from the garage's mode, so one header serves browsing and customising.
  s.root->transform().find("Heading")->gameObject().addComponent<LiveText>()->source = [ref] {
    const game::CarSelect* g = ref.get();
    return g && g->garageMode == game::CarSelect::GarageMode::Customization ? std::string("CUSTOMIZE")
                                                                           : std::string("CHOOSE YOUR CAR");
  };
  garage.CoinTextTotalScores = coinChip("Coin Chip", s.root, {1, 1}, {-140, -60});
  call(adButton("Watch Ad", s.root, {1, 1}, {-365, -60}, {200, 64}), menu, ref, &game::CarSelect::WatchAdForCoins);

  // What car selection shows and customisation hides.
  GameObject* browse = cover("Car Switching", s.root);
  infoCard(browse, garage);
  call(iconButton("Previous Car", browse, {0, 0.5f}, {486, -40}, {84, 124}, ButtonKind::Secondary,
                  arrowIcon(ArrowDirection::Left), 44),
       menu, ref, &game::CarSelect::PrevCar);
  call(iconButton("Next Car", browse, {1, 0.5f}, {-64, -40}, {84, 124}, ButtonKind::Secondary,
                  arrowIcon(ArrowDirection::Right), 44),
       menu, ref, &game::CarSelect::NextCar);
  engine::Button* select =
      styledButton("Select", browse, {1, 0}, {-190, 66}, {320, 88}, ButtonKind::Primary, "RACE!", 40);
  call(select, menu, ref, &game::CarSelect::SelectCar);
  // Over select while the car is not owned, so an unbought car is never raced.
  engine::Button* buy = styledButton("Buy", browse, {1, 0}, {-190, 66}, {320, 88}, ButtonKind::Primary, "", 40);
  // The button's own label is left empty so that coin and word can be placed side by side, the
  // coin left of centre and the text right of it.
  icon("Coin", &buy->gameObject(), kCentre, {-62, 0}, {44, 44}, coinIcon());
  text("Label", &buy->gameObject(), "BUY", kCentre, {30, 0}, {140, 80},
       {.size = 40, .colour = theme::kTextOnAccent, .bold = true, .wrap = false});
  // This button calls Buy_CurrentCar, while the dialog's confirm button calls BuyCar. They are
  // different garage operations, so keep the two bindings apart.
  call(buy, menu, ref, &game::CarSelect::Buy_CurrentCar);
  garage.buyButton = &buy->gameObject();
  engine::Button* customize =
      styledButton("Customize", browse, {1, 0}, {-530, 66}, {300, 76}, ButtonKind::Secondary, "CUSTOMIZE");
  bind(customize, menu, nullptr);  // the garage adds the opening
  garage.customizationButton = customize;
  garage.carSwitchingOptions = {browse};

  GameObject* custom = customizeRoot(s.root, menu, ref);
  garage.customizationOptions = {custom};

  Dialog buyDialog = dialog("Car Purchase", s.root, {600, 300}, "BUY CAR", "");
  buyDialog.message->gameObject().addComponent<LiveText>()->source = [ref] {
    const game::CarSelect* g = ref.get();
    // The ID is checked against the car list before it is used as an index: with three cars, 2
    // passes while 3 or -1 gives an empty message.
    if (!g || g->ID < 0 || g->ID >= static_cast<int>(carList().size())) return std::string();
    const auto id = static_cast<std::size_t>(g->ID);
    // Prices live in a separate list, so a car without an entry there reads as 0 instead of
    // running past the end.
    const int price = id < g->carPrices.size() ? g->carPrices[id] : 0;
    return "Buy the " + carList()[id].name + " for " + game::Load_Settings::FormatCoinText(price) + " coins?";
  };
  call(styledButton("Confirm Buy", buyDialog.box, {0.5f, 0}, {135, 62}, {240, 76}, ButtonKind::Primary, "BUY"), menu, ref,
       &game::CarSelect::BuyCar);
  // Cancel closes the dialog directly and makes no call on the garage, so no purchase state is
  // touched.
  const engine::Ref<GameObject> buyRoot(buyDialog.root);
  bind(styledButton("Cancel Buy", buyDialog.box, {0.5f, 0}, {-135, 62}, {240, 76}, ButtonKind::Secondary, "CANCEL"), menu,
       [buyRoot] {
         if (GameObject* g = buyRoot.get()) g->setActive(false);
       });
  garage.purchaseUI = buyDialog.root;

  Dialog shortfall = dialog("Car Shortfall", s.root, {600, 300}, "NOT ENOUGH COINS",
                            "Win races or watch an ad for more coins.");
  call(adButton("Shortfall Ad", shortfall.box, {0.5f, 0}, {135, 62}, {240, 76}), menu, ref,
       &game::CarSelect::WatchAdForCoins);
  const engine::Ref<GameObject> shortRoot(shortfall.root);
  bind(styledButton("Shortfall OK", shortfall.box, {0.5f, 0}, {-135, 62}, {240, 76}, ButtonKind::Secondary, "OK"), menu,
       [shortRoot] {
         if (GameObject* g = shortRoot.get()) g->setActive(false);
       });
  // Each dialog is registered twice: by its own field, so the garage can open the right one, and
  // in purchasePanels as a group.
  garage.noEnoughScores = shortfall.root;
  garage.purchasePanels = {buyDialog.root, shortfall.root};
  // Starts hidden. The scene hands this root to the level select as carSelectUI.
  s.root->setActive(false);
  return s;
}

}  // namespace content::detail
