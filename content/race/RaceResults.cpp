/*
 * Builds the whole results screen once, hidden, and hands its parts to a Start_Finish_UI component
 * through that component's fields. The race manager receives only the root object; the texts,
 * award icons, row pictures and medals are reached through the component. The result rows are
 * created up front, one per requested row, with their places numbered but names and times empty.
 * The two buttons act on their own by loading a scene.
 */
#include "content/race/RaceResults.h"

#include <memory>
#include <string>

#include "content/widgets/FadeIn.h"
#include "content/widgets/Icons.h"
#include "content/widgets/Styled.h"
#include "content/widgets/Theme.h"
#include "content/widgets/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/racing/race/Race_Manager.h"
#include "game/racing/race/Start_Finish_UI.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace widgets;

// Positions on the card count from its centre, so x runs from -500 to 500. The player's column,
// 320 wide, covers -490 to -170 and the list -145 to 475; widening either needs a check against
// the other and the card's edge.
constexpr Vector2 kCardSize{1000, 620};
constexpr float kLeftX = -330;   // centre of the player's column
constexpr float kListX = 165;    // centre of the list
constexpr float kListWidth = 620;
// At its centre height of 8 the list spans -184 to 200, between the headers above and the buttons,
// whose tops are at -214.
constexpr float kListHeight = 384;
// A row and its gap take 60 units together; the content height and the row positions both rely on
// this sum.
constexpr float kRowHeight = 54, kRowGap = 6;

// A copy of a white picture in one colour, so rows can differ by picture.
std::shared_ptr<engine::Texture2D> tinted(const std::shared_ptr<engine::Texture2D>& white, const Color& c) {
  // Multiplies channel by channel: a white pixel with alpha 0.5 takes the full colour and keeps
  // alpha 0.5 if the colour is opaque, so smooth edges survive.
  return engine::Texture2D::procedural(white->width(), white->height(), [&](int x, int y) {
    const Color p = white->getPixel(x, y);
    return Color(c.r * p.r, c.g * p.g, c.b * p.b, c.a * p.a);
  });
}

// The text starts empty; fixed headings are set by the caller, and the others are left for the
// results component's fields.
engine::Text* textAt(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 at, Vector2 size,
                     const TextStyle& style) {
  return label(uiObject(name, parent, anchor, at, size), "", style);
}

void loadScene(const std::string& name) {
  // The engine is looked up at the click, not when the panel is built. A missing engine and a
  // refused load end in the same logged error.
  engine::Engine* eng = engine::Engine::current();
  if (!eng || !eng->scenes().loadSceneAsync(name))
    engine::log::error("The scene \"" + name + "\" cannot be loaded from the results.");
}

}  // namespace

// Here rows fixes both the number of row objects and the scroll height; with 0 the list stays
// empty but the rest of the panel is still built.
void buildResultsPanel(GameObject* canvas, GameObject* raceUI, Tervane::Race_Manager& race, int rows) {
  GameObject* root = cover(kRaceFinishUIName, canvas);
  auto* results = root->addComponent<game::Start_Finish_UI>();
  results->raceUI = raceUI;
  race.raceFinishUI = root;

  GameObject* menu = cover(kFinishMenuName, root);
  panel(menu, theme::kShade);  // dims the track and takes the pointer
  menu->addComponent<FadeIn>();
  results->finishRaceMenu = menu;
  Card sheet = card("Results Card", menu, kCentre, {0, 0}, kCardSize, theme::kPanel);
  GameObject* c = sheet.root;

  textAt("Heading", c, {0.5f, 1}, {0, -50}, {700, 64},
         {.size = theme::kHeadingSize, .colour = theme::kText, .bold = true, .wrap = false})
      ->setText("RACE RESULTS");

  // The player's column: the award, the name, the place, the verdict, the coins.
  const Vector2 iconSize{150, 150};
  // The four award icons share one spot, so they all start hidden and only one should be shown at
  // a time.
  results->goldIcon = &icon("Gold Award", c, kCentre, {kLeftX, 122}, iconSize, medalIcon(Medal::Gold))->gameObject();
  // Second place lights the object in bronzeIcon, third the one in silverIcon.
  results->bronzeIcon =
      &icon("Second Place Award", c, kCentre, {kLeftX, 122}, iconSize, medalIcon(Medal::Silver))->gameObject();
  results->silverIcon =
      &icon("Third Place Award", c, kCentre, {kLeftX, 122}, iconSize, medalIcon(Medal::Bronze))->gameObject();
  results->noAward = &icon("No Award", c, kCentre, {kLeftX, 122}, iconSize, medalIcon(Medal::None))->gameObject();
  for (GameObject* g : {results->goldIcon.get(), results->bronzeIcon.get(), results->silverIcon.get(),
                        results->noAward.get()})
    g->setActive(false);
  results->playerNameTMPTexts.push_back(textAt("Player Name", c, kCentre, {kLeftX, 24}, {320, 40},
                                               {.size = 28, .colour = theme::kTextDim, .wrap = false}));
  results->positionVal = textAt("Place Value", c, kCentre, {kLeftX, -30}, {320, 70},
                                {.size = 60, .colour = theme::kText, .bold = true, .wrap = false});
  results->positionDescription =
      textAt("Verdict", c, kCentre, {kLeftX, -112}, {320, 90}, {.size = theme::kBodySize, .colour = theme::kText});
  GameObject* coins = uiObject("Coins", c, kCentre, {kLeftX, -190}, {240, 56});
  image(coins, theme::kCard, roundedTexture(0.5f));
  icon("Coin", coins, {0, 0.5f}, {34, 0}, {40, 40}, coinIcon());
  results->CoinTextTotalScores = textAt("Coin Total", coins, {0, 0.5f}, {136, 0}, {160, 50},
                                        {.size = 30, .colour = theme::kGold, .bold = true, .wrap = false});

  // The list: a header over a scroll view of rows.
  const TextStyle head{.size = 20, .colour = theme::kTextDim, .align = engine::TextAnchor::MiddleLeft, .bold = true,
                       .wrap = false};
  // The list's left edge, 165 - 310 = -145. The POS header lands at -105, the same x as the place
  // numbers in the rows.
  const float listLeft = kListX - kListWidth * 0.5f;
  textAt("Place Header", c, kCentre, {listLeft + 40, 218}, {80, 30}, head)->setText("POS");
  textAt("Driver Header", c, kCentre, {listLeft + 250, 218}, {260, 30}, head)->setText("DRIVER");
  // Same look as the other headers, but aligned right like the times beneath it.
  TextStyle timeHead = head;
  timeHead.align = engine::TextAnchor::MiddleRight;
  textAt("Time Header", c, kCentre, {listLeft + kListWidth - 110, 218}, {200, 30}, timeHead)->setText("TIME");

  GameObject* view = uiObject("Results List", c, kCentre, {kListX, 8}, {kListWidth, kListHeight});
  // Clips rows that scroll beyond the view.
  view->addComponent<engine::RectMask>();
  GameObject* content = engine::createUiObject("Rows", view);
  auto* contentRect = content->getComponent<engine::RectTransform>();
  // Anchored along the view's top edge and hung from its own top, the content takes the view's
  // width and grows downwards, so row 0 is at the top.
  contentRect->setAnchors({0, 1}, {1, 1});
  contentRect->setPivot({0.5f, 1});
  contentRect->setAnchoredPosition({0, 0});
  // 10 rows make 600 units in a view of 384, leaving 216 to scroll; 6 rows make 360 and fit.
  contentRect->setSizeDelta({0, static_cast<float>(rows) * (kRowHeight + kRowGap)});
  auto* scroll = view->addComponent<engine::ScrollRect>();
  scroll->setContent(contentRect);
  scroll->setHorizontal(false);
  results->resultsScrollRect = scroll;

  const auto rowShape = roundedTexture(0.35f);
  // The colour is baked into the picture and the row's image is drawn in plain white, so swapping
  // the sprite alone recolours a row without a second tint on top.
  const auto rowPicture = tinted(rowShape, theme::kCard);
  results->firstPlaceSprite = tinted(roundedTexture(0.35f, 0.14f), Color(0.55f, 0.45f, 0.12f, 1));
  results->otherPlaceSprite = tinted(roundedTexture(0.35f, 0.14f), Color(0.5f, 0.28f, 0.08f, 1));
  results->goldmedal = medalIcon(Medal::Gold);
  results->silvermedal = medalIcon(Medal::Silver);
  results->bronzemedal = medalIcon(Medal::Bronze);
  const TextStyle name{.size = 26, .colour = theme::kText, .align = engine::TextAnchor::MiddleLeft, .wrap = false};
  TextStyle time = name;
  time.align = engine::TextAnchor::MiddleRight;
  for (int r = 0; r < rows; ++r) {
    // Row centres lie at -27, -87, -147 and so on: half a row down, then 60 per row.
    GameObject* row = uiObject("Row " + std::to_string(r), content, {0.5f, 1},
                               {0, -(kRowHeight * 0.5f + static_cast<float>(r) * (kRowHeight + kRowGap))},
                               {kListWidth - 12, kRowHeight});
    // Each pass adds one entry to playerRanks, positions, driversName and timers, so the same
    // index means the same row in all four; keep them in step.
    results->playerRanks.push_back(image(row, Color::white(), rowPicture));
    engine::Text* place = textAt("Place", row, {0, 0.5f}, {34, 0}, {50, 44},
                                 {.size = 28, .colour = theme::kText, .bold = true, .wrap = false});
    place->setText(std::to_string(r + 1));
    // A child of the place text, so it moves with the number. Its centre is 80 from the row's left
    // edge and it ends at 100, before the name begins at 120.
    GameObject* medal = uiObject("reward image", &place->gameObject(), kCentre, {46, 0}, {40, 40});
    image(medal, Color::white());
    medal->setActive(false);
    results->positions.push_back(place);
    results->driversName.push_back(textAt("Name", row, {0, 0.5f}, {250, 0}, {260, 44}, name));
    results->timers.push_back(textAt("Time", row, {1, 0.5f}, {-110, 0}, {200, 44}, time));
  }

  auto* restart = styledButton(kRestartButtonName, c, {0.5f, 0}, {kListX - 140, 58}, {250, 76},
                               ButtonKind::Secondary, "RESTART");
  // Reads the active scene's name at the click, so the same code restarts whichever track is
  // loaded.
  restart->onClick.addListener([] {
    if (engine::Engine* eng = engine::Engine::current()) loadScene(eng->scenes().activeSceneName());
  });
  auto* garage =
      styledButton(kGarageButtonName, c, {0.5f, 0}, {kListX + 140, 58}, {250, 76}, ButtonKind::Primary, "GARAGE");
  garage->onClick.addListener([] { loadScene("Garage"); });

  // Hidden last, once everything is built and wired. Menu and root are switched off separately, so
  // activating the root alone does not bring up the card.
  menu->setActive(false);
  root->setActive(false);
}

}  // namespace content
