/*
 * Builds the track selection screen and wires it to one LevelSelect component. The component
 * receives the labels, icons and dialogs it works with, and the buttons call its methods through
 * Refs that are tested at the press, so a handler does nothing once its target is gone. Track data
 * goes over as parallel lists, which makes a track's place in kLevelList its identity in the
 * lists, on its card and in SelectLevel. The background and the screen are both returned hidden,
 * for the caller to show.
 */
#include <string>

#include "content/garage_scene/detail/LiveText.h"
#include "content/garage_scene/detail/ScreenParts.h"
#include "content/garage_scene/detail/Screens.h"
#include "content/garage_scene/detail/TrackPictures.h"
#include "content/tracks/LevelList.h"
#include "content/widgets/FadeIn.h"
#include "content/widgets/Icons.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/garage/LevelSelect.h"
#include "game/settings/Load_Settings.h"

namespace content::detail {
namespace {

using namespace widgets;
using engine::GameObject;
using engine::Vector2;

// Sets both the column and the row of a card, but gridSize counts three rows on its own. A tenth
// level (index 9) would land in row 3, below the grid's box.
constexpr int kColumns = 3;
constexpr Vector2 kCardSize{250, 152};
// Must leave room for the chosen frame, which reaches 6 units beyond its card on each side.
constexpr float kGap = 20;

// What the tracks cost, in level-list order.
const int kTrackPrices[] = {0, 800, 1500, 2500, 3500, 5000, 6500, 8000, 10000};

// Carries one card's parts from trackCard to the loop that hands them to LevelSelect; the pointers
// do not own anything.
struct TrackCard {
  engine::Button* button = nullptr;
  GameObject* lock = nullptr;
  engine::Text* price = nullptr;
  engine::Text* name = nullptr;
  engine::Image* medal = nullptr;
};

// Positions count from the grid's top left corner, with y going down as negative. Index 4 gives
// column 1, row 1: x = 125 + 270 = 395 and y = -76 - 172 = -248.
TrackCard trackCard(GameObject* grid, int i) {
  const int col = i % kColumns, row = i / kColumns;
  const Vector2 at{kCardSize.x * 0.5f + col * (kCardSize.x + kGap), -kCardSize.y * 0.5f - row * (kCardSize.y + kGap)};
  TrackCard c;
  c.button = styledButton("Track " + std::to_string(i), grid, {0, 1}, at, kCardSize, ButtonKind::Ghost, "");
  GameObject* g = &c.button->gameObject();
  icon("Picture", g, {0.5f, 1}, {0, -62}, {234, 112}, trackPictures()[static_cast<std::size_t>(i)]);
  // The coin and the price are children of this cover, so hiding it removes them together. The
  // name and the medal are added to the card afterwards, outside the cover, so they do not depend
  // on the lock being shown.
  c.lock = cover("Lock", g);
  image(c.lock, {0.02f, 0.03f, 0.05f, 0.62f}, roundedRect(kCardSize, theme::kRadius));
  icon("Lock Icon", c.lock, kCentre, {0, 26}, {54, 54}, lockIcon());
  icon("Coin Icon", c.lock, kCentre, {-36, -24}, {30, 30}, coinIcon());
  c.price = text("Price", c.lock, "", kCentre, {36, -24}, {96, 34},
                 {.size = 26, .colour = theme::kGold, .align = engine::TextAnchor::MiddleLeft, .bold = true, .wrap = false});
  c.name = text("Name", g, "", {0.5f, 0}, {0, 20}, {234, 32},
                {.size = 24, .align = engine::TextAnchor::MiddleCenter, .bold = true, .wrap = false});
  c.medal = icon("Medal", g, {1, 1}, {-30, -30}, {46, 46}, medalIcon(Medal::None));
  return c;
}

// One row of the race options: its name, minus, the count and plus.
engine::Text* countRow(GameObject* box, const MenuRef& menu, const std::string& caption, const std::string& prefix,
                       float y, game::LevelSelect* select, void (game::LevelSelect::*less)(),
                       void (game::LevelSelect::*more)()) {
  text(prefix + "_Caption", box, caption, {0, 0.5f}, {105, y}, {170, 40},
       {.size = 24, .colour = theme::kTextDim, .align = engine::TextAnchor::MiddleLeft, .bold = true, .wrap = false});
  // The handlers capture this Ref and the method pointers by value, since they run long after
  // countRow has returned.
  const engine::Ref<game::LevelSelect> ref(select);
  engine::Button* minus =
      styledButton(prefix + "_Minus_Button", box, {1, 0.5f}, {-180, y}, {60, 54}, ButtonKind::Secondary, "-", 34);
  engine::Button* plus =
      styledButton(prefix + "_Plus_Button", box, {1, 0.5f}, {-48, y}, {60, 54}, ButtonKind::Secondary, "+", 34);
  bind(minus, menu, [ref, less] {
    if (game::LevelSelect* l = ref.get()) (l->*less)();
  });
  bind(plus, menu, [ref, more] {
    if (game::LevelSelect* l = ref.get()) (l->*more)();
  });
  // The count sits between the buttons: measured from the right edge, minus covers -210 to -150,
  // the count -146 to -82 and plus -78 to -18. The label starts empty and is returned so that the
  // caller can hand it to LevelSelect.
  return text(prefix + "_Count_Text", box, "", {1, 0.5f}, {-114, y}, {64, 54}, {.size = 32, .bold = true, .wrap = false});
}

}  // namespace

// The background is created before the root and as its sibling, not its child, so the two have to
// be shown and hidden separately.
LevelSelectScreen buildLevelSelectScreen(GameObject* canvas, const MenuRef& menu) {
  LevelSelectScreen s;
  s.background = cover("Level Background", canvas);
  image(s.background, {0.02f, 0.03f, 0.05f, 0.78f});
  s.background->setActive(false);
  s.root = cover("Level Select", canvas);
  s.root->addComponent<FadeIn>();
  auto* select = s.root->addComponent<game::LevelSelect>();
  s.select = select;
  const engine::Ref<game::LevelSelect> ref(select);

  s.back = screenHeader(s.root, "CHOOSE A TRACK");
  select->CoinTextTotalScores = coinChip("Coin Chip", s.root, {1, 1}, {-140, -60});
  engine::Button* ad = adButton("Watch Ad", s.root, {1, 1}, {-365, -60}, {200, 64});
  bind(ad, menu, [ref] {
    if (game::LevelSelect* l = ref.get()) l->WatchAdForCoins();
  });

  // The nine tracks, three by three.
  const Vector2 gridSize{kColumns * kCardSize.x + (kColumns - 1) * kGap, 3 * kCardSize.y + 2 * kGap};
  // The box is 790 by 496. Half its size is added to the margins because the position given is its
  // centre, which puts the left edge at 40 and the top at -122, level with the top of the right
  // column.
  GameObject* grid = uiObject("Tracks", s.root, {0, 1}, {40 + gridSize.x * 0.5f, -122 - gridSize.y * 0.5f}, gridSize);
  // The frame round the pressed track.
  GameObject* chosen = uiObject("Chosen Frame", grid, {0, 1}, {0, 0}, kCardSize + Vector2{12, 12});
  // Growing the radius by the same 6 units as each side keeps the frame's corners parallel to the
  // card's.
  image(chosen, theme::kAccent, roundedOutline(kCardSize + Vector2{12, 12}, theme::kRadius + 6, 4));
  chosen->setActive(false);
  const engine::Ref<GameObject> frame(chosen);
  for (int i = 0; i < static_cast<int>(kLevelList.size()); ++i) {
    // kTrackPrices and trackPictures are indexed by the same i without a range check, so both need
    // an entry for every name in kLevelList.
    TrackCard c = trackCard(grid, i);
    // Each list gets one entry per pass, so index i means the same track in all of them. Skipping
    // a push for one track would shift the later ones.
    select->levelNames.emplace_back(kLevelList[static_cast<std::size_t>(i)]);
    select->levelPrices.push_back(kTrackPrices[i]);
    select->levelLocks.push_back(c.lock);
    select->CoinTextLevelPriceText.push_back(c.price);
    select->levelNameTexts.push_back(c.name);
    select->awardIcons.push_back(c.medal);
    select->levelDifficultyIcons.push_back(trackPictures()[static_cast<std::size_t>(i)]);
    // The frame has the same parent and anchor as the cards, so a card's position fits it
    // unchanged. It is read once, at build time: cards moved later would leave the frame going to
    // the old place.
    const Vector2 at = c.button->gameObject().getComponent<engine::RectTransform>()->anchoredPosition();
    bind(c.button, menu, [ref, frame, i, at] {
      if (GameObject* f = frame.get()) {
        f->setActive(true);
        f->getComponent<engine::RectTransform>()->setAnchoredPosition(at);
      }
      if (game::LevelSelect* l = ref.get()) l->SelectLevel(i);
    });
  }
  // The frame was created before the cards; as the last sibling it is drawn over them.
  chosen->transform().setAsLastSibling();
  // Second place shows the picture set as bronzeAward and third silverAward.
  select->goldAward = medalIcon(Medal::Gold);
  select->bronzeAward = medalIcon(Medal::Silver);
  select->silverAward = medalIcon(Medal::Bronze);
  select->noneAward = medalIcon(Medal::None);

  // The right column: the pressed track, the race options, the difficulty.
  constexpr float kColumnX = -220;
  constexpr Vector2 kColumn{400, 0};
  Card hint = card("Hint", s.root, {1, 1}, {kColumnX, -205}, {kColumn.x, 166}, theme::kPanel);
  text("Hint Text", hint.root, "Pick a track to race", kCentre, {0, 0}, {360, 60},
       {.size = 26, .colour = theme::kTextDim, .wrap = false});
  // Has the same place and size as the hint card and is created after it, so it covers the hint
  // once it is active. Until then the hint shows.
  Card preview = card("Track Preview", s.root, {1, 1}, {kColumnX, -205}, {kColumn.x, 166}, theme::kPanel);
  select->levelDifficultyImage = icon("Picture", preview.root, {0, 0.5f}, {100, 0}, {176, 110}, nullptr);
  select->lapNameTMPText = text("Track Name", preview.root, "", {1, 0.5f}, {-105, 0}, {190, 110},
                                {.size = 28, .align = engine::TextAnchor::MiddleLeft, .bold = true});
  preview.root->setActive(false);
  select->backTrackDefaultBtn = preview.root;

  Card race = card("Race_Settings_Controls", s.root, {1, 1}, {kColumnX, -395}, {kColumn.x, 178}, theme::kPanel);
  select->lapCountTMPText = countRow(race.root, menu, "LAPS", "Lap", 40, select, &game::LevelSelect::Decrease_LapCount,
                                     &game::LevelSelect::Increase_LapCount);
  select->opponentCountTMPText =
      countRow(race.root, menu, "RIVALS", "Opponent", -40, select, &game::LevelSelect::Decrease_OpponentCount,
               &game::LevelSelect::Increase_OpponentCount);

  Card difficulty = card("Difficulty_Settings", s.root, {1, 1}, {kColumnX, -583}, {kColumn.x, 174}, theme::kPanel);
  text("Caption", difficulty.root, "DIFFICULTY", {0, 1}, {100, -36}, {170, 36},
       {.size = 22, .colour = theme::kTextDim, .align = engine::TextAnchor::MiddleLeft, .bold = true, .wrap = false});
  Card choice = card("Difficulty", difficulty.root, {1, 1}, {-110, -38}, {190, 52}, theme::kSecondary, 14, false);
  auto* dropdown = choice.root->addComponent<engine::Dropdown>();
  dropdown->setTargetGraphic(choice.face);
  dropdown->setCaptionText(text("Label", choice.root, "", kCentre, {-12, 0}, {150, 48},
                                {.size = 24, .bold = true, .wrap = false}));
  icon("Open", choice.root, {1, 0.5f}, {-18, 0}, {18, 18}, arrowIcon(ArrowDirection::Right), theme::kTextDim)
      ->rectTransform()
      .setLocalRotation(engine::Quaternion::euler(0, 0, -90));
  // The dropdown's value is a position in this list: Normal is 0, Easy 1 and Drift 2. Reordering
  // the entries changes what a stored or compared value means.
  dropdown->setOptions({{"Normal", nullptr}, {"Easy", nullptr}, {"Drift", nullptr}});
  select->difficultyLevel = dropdown;
  engine::Button* next =
      styledButton("Next", difficulty.root, {0.5f, 0}, {0, 50}, {360, 70}, ButtonKind::Primary, "CHOOSE CAR", 30);
  bind(next, menu, [ref] {
    if (game::LevelSelect* l = ref.get()) l->ConfirmDifficultySelection();
  });
  difficulty.root->setActive(false);

  // The purchase and shortfall dialogs.
  Dialog buy = dialog("Track Purchase", s.root, {560, 300}, "UNLOCK TRACK", "");
  // The question is given as a function because the track and its price are not known while the
  // screen is built. It reads them from LevelSelect when called, and gives an empty string if the
  // component is gone.
  buy.message->gameObject().addComponent<LiveText>()->source = [ref] {
    const game::LevelSelect* l = ref.get();
    if (!l) return std::string();
    return "Unlock " + l->currentLevelName + " for " + game::Load_Settings::FormatCoinText(l->GetLevelPrice(l->currentSelectedLevel)) +
           " coins?";
  };
  engine::Button* confirm =
      styledButton("Unlock", buy.box, {0.5f, 0}, {125, 62}, {220, 76}, ButtonKind::Primary, "UNLOCK");
  engine::Button* cancel =
      styledButton("Cancel Unlock", buy.box, {0.5f, 0}, {-125, 62}, {220, 76}, ButtonKind::Secondary, "CANCEL");
  // Cancelling needs only the dialog object, so its handler holds a Ref to that and leaves
  // LevelSelect's state alone.
  const engine::Ref<GameObject> buyRoot(buy.root);
  bind(confirm, menu, [ref] {
    if (game::LevelSelect* l = ref.get()) l->BuyLevel();
  });
  bind(cancel, menu, [buyRoot] {
    if (GameObject* g = buyRoot.get()) g->setActive(false);
  });
  select->purchaseUI = buy.root;

  Dialog shortfall = dialog("Track Shortfall", s.root, {560, 300}, "NOT ENOUGH COINS",
                            "Win races or watch an ad for more coins.");
  engine::Button* watch = adButton("Shortfall Ad", shortfall.box, {0.5f, 0}, {125, 62}, {220, 76});
  // Calls the same method as the ad button in the header, so a change to WatchAdForCoins affects
  // both places.
  bind(watch, menu, [ref] {
    if (game::LevelSelect* l = ref.get()) l->WatchAdForCoins();
  });
  engine::Button* ok = styledButton("Shortfall OK", shortfall.box, {0.5f, 0}, {-125, 62}, {220, 76}, ButtonKind::Secondary, "OK");
  const engine::Ref<GameObject> shortRoot(shortfall.root);
  bind(ok, menu, [shortRoot] {
    if (GameObject* g = shortRoot.get()) g->setActive(false);
  });
  select->unsufficientCoinsUI = shortfall.root;
  // The same object goes to LevelSelect and to the caller, so either of them can switch the
  // background.
  select->backgroundUI = s.background;
  s.root->setActive(false);
  return s;
}

}  // namespace content::detail
