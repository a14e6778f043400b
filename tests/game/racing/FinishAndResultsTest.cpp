// The finish recording and the results panel: places, medals, award,
// unlock, coins, the time text, the list order and the scroll to the player.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RaceFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/racing/race/Car_AI.h"
#include "game/racing/race/Car_Position.h"
#include "game/racing/race/RaceTimeText.h"
#include "game/racing/race/Race_Manager.h"
#include "game/racing/race/Start_Finish_UI.h"
#include "game/racing/vehicle/InputSystem.h"

namespace {

using engine::GameObject;
using race_test::loadRace;
using race_test::Race;
using race_test::RaceSetup;
using vehicle_test::TestEngine;
namespace prefs = engine::SavedPrefs;

// The tests compare sprites by identity, so one pixel is enough; what counts is that each picture
// is a separate object.
std::shared_ptr<engine::Texture2D> texture(const char* name) {
  auto t = engine::Texture2D::create(1, 1);
  t->setName(name);
  return t;
}

engine::Text* text(const std::string& name, GameObject* parent) {
  return engine::createUiObject(name, parent)->addComponent<engine::Text>();
}

// A results panel with rows in a scroll view, icons, labels and pictures.
struct Panel {
  game::Start_Finish_UI* ui = nullptr;
  GameObject* menu = nullptr;
  engine::ScrollRect* scroll = nullptr;
  // Indexed by row, so entry r is the medal picture of row r.
  std::vector<GameObject*> rewardImages;
};

// Needs a running engine, so callers create a TestEngine first. The returned pointers are plain
// handles to scene objects and own nothing.
Panel makePanel(int rows) {
  Panel p;
  GameObject* canvas = engine::createUiObject("Results Canvas", static_cast<GameObject*>(nullptr));
  canvas->addComponent<engine::Canvas>();
  GameObject* root = engine::createUiObject("Results", canvas);
  p.ui = root->addComponent<game::Start_Finish_UI>();
  p.menu = engine::createUiObject("Finish Menu", root);
  // Starts hidden, so a later activeSelf() of true shows that the finish opened it.
  p.menu->setActive(false);
  GameObject* view = engine::createUiObject("List", p.menu);
  view->getComponent<engine::RectTransform>()->setSizeDelta({400, 200});
  p.scroll = view->addComponent<engine::ScrollRect>();
  p.scroll->setHorizontal(false);
  GameObject* content = engine::createUiObject("Rows", view);
  auto* contentRect = content->getComponent<engine::RectTransform>();
  // Rows of 60 in a view 200 high leave something to scroll: 5 rows make 300, 11 rows make 660.
  // With content shorter than the view the scroll checks would mean nothing.
  contentRect->setSizeDelta({400, 60.0f * static_cast<float>(rows)});
  p.scroll->setContent(contentRect);
  game::Start_Finish_UI& ui = *p.ui;
  ui.finishRaceMenu = p.menu;
  for (int r = 0; r < rows; ++r) {
    GameObject* row = engine::createUiObject("Row " + std::to_string(r), content);
    ui.playerRanks.push_back(row->addComponent<engine::Image>());
    engine::Text* place = text("Place", row);
    // No field of ui is given this object. The panel can reach it only through the hierarchy under
    // the place label, so keep its name and its parent.
    GameObject* reward = engine::createUiObject("reward image", &place->gameObject());
    reward->addComponent<engine::Image>();
    p.rewardImages.push_back(reward);
    ui.positions.push_back(place);
    ui.driversName.push_back(text("Name", row));
    ui.timers.push_back(text("Time", row));
  }
  ui.goldmedal = texture("gold");
  ui.silvermedal = texture("silver");
  ui.bronzemedal = texture("bronze");
  ui.firstPlaceSprite = texture("first");
  ui.otherPlaceSprite = texture("other");
  for (auto* icon : {&ui.goldIcon, &ui.silverIcon, &ui.bronzeIcon, &ui.noAward})
    *icon = engine::createUiObject("Icon", root);
  ui.positionVal = text("Place Value", root);
  ui.positionDescription = text("Verdict", root);
  ui.CoinTextTotalScores = text("Coins", root);
  // The null second entry makes each name update on this panel step over an unset label.
  ui.playerNameTMPTexts = {text("Player Name", root), nullptr};
  return p;
}

// Each case gets its own engine and panel. Traced for the first: place 0 on track 2 brings 150
// coins for a total of 1150, stores 0 under Award_Level_2 and writes 3 under Level3.
TEST(Results, EachPlaceGivesItsIconCoinsAwardAndUnlock) {
  struct Case {
    int position, level, storedAward;  // storedAward -1: none saved
    const char* icon;                  // gold, silver (object), bronze (object), none
    int coins, award;
    bool unlocks;
  } cases[] = {
      {0, 2, -1, "gold", 150, 0, true},
      {0, 8, 1, "gold", 150, 0, false},  // no track after the ninth
      {1, 2, 0, "bronze", 100, 0, false},  // a better award stays
      {1, 2, -1, "bronze", 100, 1, false},
      {2, 2, -1, "silver", 75, 2, false},
      {4, 2, -1, "none", 50, 3, false},  // fourth and later are never stored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.position) + " on track " + std::to_string(c.level));
    TestEngine t;
    // A total above zero tells adding coins apart from overwriting the total.
    prefs::setInt("TotalScores", 1000);
    if (c.storedAward >= 0) prefs::setInt("Award_Level_" + std::to_string(c.level), c.storedAward);
    Panel p = makePanel(5);
    game::Start_Finish_UI& ui = *p.ui;
    ui.Update_Award(c.position, c.level);

    // Places are counted from 0 in the code and from 1 on screen.
    EXPECT_EQ(ui.positionVal->text(), "No # " + std::to_string(c.position + 1));
    EXPECT_EQ(ui.positionDescription->text(), c.position == 0 ? "Great Race, You took 1st place!"
                                                              : "Bad luck, Finish 1st position to unlock next level ");
    EXPECT_EQ(ui.playerRanks[static_cast<std::size_t>(c.position)]->sprite(),
              c.position == 0 ? ui.firstPlaceSprite : ui.otherPlaceSprite);
    // All four icons are checked in each case, so an icon left on beside the right one fails too.
    EXPECT_EQ(ui.goldIcon->activeSelf(), std::string(c.icon) == "gold");
    EXPECT_EQ(ui.bronzeIcon->activeSelf(), std::string(c.icon) == "bronze");
    EXPECT_EQ(ui.silverIcon->activeSelf(), std::string(c.icon) == "silver");
    EXPECT_EQ(ui.noAward->activeSelf(), std::string(c.icon) == "none");
    EXPECT_EQ(prefs::getInt("TotalScores", 0), 1000 + c.coins);
    // The default of 3 stands for "nothing stored", which is how the case for place 4 can expect 3
    // without a saved key.
    EXPECT_EQ(prefs::getInt("Award_Level_" + std::to_string(c.level), 3), c.award);
    // Tests for the key itself, since reading a value would not tell a missing key from one saved
    // with the default.
    EXPECT_EQ(prefs::hasKey("Level" + std::to_string(c.level + 1)), c.unlocks);
    if (c.unlocks) {
      EXPECT_EQ(prefs::getInt("Level" + std::to_string(c.level + 1), 0), 3);
    }
    EXPECT_FALSE(prefs::store().dirty());  // flushed
  }
}

TEST(Results, MedalsGoWithTheFirstThreeRowsAndTheNameFallsBack) {
  TestEngine t;
  Panel p = makePanel(5);
  p.ui->silvermedal = nullptr;  // a missing picture hides its row's medal
  p.ui->UpdatePositionRewards();
  // Row 1 is off because of the missing silver picture, rows 3 and 4 because medals end after the
  // third row.
  const bool shown[] = {true, false, true, false, false};
  for (int r = 0; r < 5; ++r) EXPECT_EQ(p.rewardImages[static_cast<std::size_t>(r)]->activeSelf(), shown[r]) << r;
  EXPECT_EQ(p.rewardImages[0]->getComponent<engine::Image>()->sprite(), p.ui->goldmedal);
  EXPECT_EQ(p.rewardImages[2]->getComponent<engine::Image>()->sprite(), p.ui->bronzemedal);

  // A given name wins once trimmed; a blank one falls back to the saved name, and a blank or
  // missing saved name to "Player". The last case is cut to 16 characters, counted as letters and
  // not as UTF-8 bytes, since ë, ú and ñ take two bytes each. The cut comes after the trimming, so
  // its trailing space stays.
  struct Case {
    const char* given;
    const char* saved;  // nullptr: none
    const char* shown;
  } names[] = {{"  Mia ", "Zed", "Mia"}, {" ", " Zed ", "Zed"}, {"", "  ", "Player"}, {"", nullptr, "Player"},
                 {"", "Zoë Núñez de la Fuente", "Zoë Núñez de la "}};
  for (const auto& c : names) {
    // The saved name carries over between rounds of this loop, so a case without one has to delete
    // the key.
    if (c.saved)
      prefs::setString("PlayerName", c.saved);
    else
      prefs::deleteKey("PlayerName");
    p.ui->Update_PlayerName(c.given);
    EXPECT_EQ(p.ui->playerNameTMPTexts[0]->text(), c.shown) << c.given;
  }
}

// Minutes, seconds and hundredths, cut off and not rounded: 83.456 s is 1 min, 23 s and 45
// hundredths, and 59.999 s stays at 99 hundredths. There is no hours field, so 3600 s reads 60
// minutes and the minutes may grow to three digits.
TEST(Results, RaceTimeText) {
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {{83.456f, "01 : 23 : 45"}, {59.999f, "00 : 59 : 99"}, {3600, "60 : 00 : 00"},
               {0, "00 : 00 : 00"},      {6000.5f, "100 : 00 : 50"}};
  for (const Case& c : cases) EXPECT_EQ(game::FormatRaceTime(c.seconds), c.text) << c.seconds;
}

TEST(Results, ScrollFocusesThePlayersRowAndWaitsForAHiddenPanel) {
  TestEngine t;
  // Eleven rows have indices 0 to 10, which makes the scroll fraction of a row its index over 10.
  Panel p = makePanel(11);
  t.eng.step();
  // The panel is hidden: the request is kept for when it shows.
  p.ui->gameObject().setActive(false);
  p.ui->Update_Award(5, 0);
  // The place is recorded at once even while the panel is inactive; the scrolling is what waits.
  EXPECT_EQ(p.ui->playerResultPosition, 5);
  p.menu->setActive(true);
  // Put at the top first, so the 0.5 below can only come from the kept request.
  p.scroll->setVerticalNormalizedPosition(1);
  p.ui->gameObject().setActive(true);
  t.eng.step();
  t.eng.step();
  EXPECT_NEAR(p.scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);  // 1 - 5/10

  // A first place scrolls to the top; a place past the rows is ignored.
  p.ui->Update_Award(0, 0);
  t.eng.step();
  t.eng.step();
  EXPECT_NEAR(p.scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
  p.ui->Update_Award(11, 0);
  // The 0 is left from the first-place call above: index 11 is one past the last row and must not
  // replace it.
  EXPECT_EQ(p.ui->playerResultPosition, 0);
}

struct RaceWithPanel {
  Race race;
  Panel panel;
};

// The lap count is saved before the load, and the panel is built by the setup's hook. The hook
// writes into the local r by reference, so it has to run before this function returns.
RaceWithPanel raceWithPanel(TestEngine& t, int rows) {
  RaceWithPanel r;
  prefs::setInt("RaceLapCount", 2);
  RaceSetup setup;
  setup.extra = [&](Race&) { r.panel = makePanel(rows); };
  r.race = loadRace(t, setup);
  t.eng.runSeconds(4.5f);  // past the start signal
  return r;
}

// One crossing starts the first lap and two driven laps end the race, which matches the
// RaceLapCount of 2 saved in raceWithPanel. Change both together. The closing second puts time
// between one finisher and the next.
void finish(TestEngine& t, const Race& race, int slot) {
  race.cross(slot, 0);
  race.driveLap(slot);
  race.driveLap(slot);
  t.eng.runSeconds(1);
}

TEST(Results, ThePlayersFinishFillsTheListAndLateFinishersJoinIt) {
  TestEngine t;
  prefs::setInt("TotalScores", 500);
  auto [race, panel] = raceWithPanel(t, 5);
  Tervane::Race_Manager& rm = *race.manager;
  finish(t, race, 2);  // Ben first
  finish(t, race, 0);  // the player second
  game::Start_Finish_UI& ui = *panel.ui;
  EXPECT_TRUE(panel.menu->activeSelf());
  EXPECT_FALSE(race.input->canControl);
  EXPECT_EQ(ui.driversName[0]->text(), "Ben");
  EXPECT_EQ(ui.driversName[1]->text(), "Red");
  // Finish times are keyed by the racer's slot while the rows go by place, so row 0 shows the time
  // of slot 2.
  EXPECT_EQ(ui.timers[0]->text(), game::FormatRaceTime(rm.racerFinishTimes.at(2)));
  // This row belongs to a racer still on the track, who is listed with a zero time until the
  // finish.
  EXPECT_EQ(ui.timers[2]->text(), "00 : 00 : 00");
  EXPECT_EQ(ui.timers[4]->text(), "00 : 00 : 00");  // no racer in this row
  EXPECT_EQ(ui.driversName[4]->text(), "");
  EXPECT_EQ(ui.positionVal->text(), "No # 2");
  // The 500 saved at the start plus 100 for second place.
  EXPECT_EQ(prefs::getInt("TotalScores", 0), 600);
  EXPECT_EQ(ui.CoinTextTotalScores->text(), "600");
  EXPECT_EQ(ui.playerNameTMPTexts[0]->text(), "Red");

  // Cleo finishes later: pushed in after the earlier finishers, with her
  // time; the player's place, the medals and the coins stay.
  finish(t, race, 3);
  EXPECT_EQ(rm.GetOrderedResultNames()[2], "Cleo");
  EXPECT_EQ(ui.driversName[2]->text(), "Cleo");
  EXPECT_EQ(ui.timers[2]->text(), game::FormatRaceTime(rm.racerFinishTimes.at(3)));
  EXPECT_EQ(ui.positionVal->text(), "No # 2");
  EXPECT_EQ(prefs::getInt("TotalScores", 0), 600);

  // Calling the finish again gives nothing more.
  rm.Finish_Race();
  EXPECT_EQ(prefs::getInt("TotalScores", 0), 600);
}

TEST(Results, APlayerMissingFromTheResultsIsLoggedAndGetsNothing) {
  TestEngine t;
  // Created before the race loads so that it covers the whole run; the count below picks out one
  // message by its text.
  engine::LogCapture log;
  prefs::setInt("TotalScores", 500);
  auto [race, panel] = raceWithPanel(t, 5);
  Tervane::Race_Manager& rm = *race.manager;
  // Drops only the manager's link to the player and leaves the racers in place, so the result list
  // still exists but holds no match for the player.
  rm.playerPosition = nullptr;
  rm.Finish_Race();
  EXPECT_EQ(log.count(engine::LogLevel::Error, "not among the race's results"), 1);
  EXPECT_EQ(prefs::getInt("TotalScores", 0), 500);
  // These two keys are the ones Update_Award writes for an unlock and an award.
  EXPECT_FALSE(prefs::hasKey("Level" + std::to_string(rm.levelID + 1)));
  EXPECT_FALSE(prefs::hasKey("Award_Level_" + std::to_string(rm.levelID)));
  // makePanel gives this label no text, so an empty string shows that no place was written.
  EXPECT_EQ(panel.ui->positionVal->text(), "");
  EXPECT_TRUE(panel.menu->activeSelf());  // the panel still opens
}

}  // namespace
