/*
 * Drives the track selection screen through a small hand-built scene and checks what it shows and
 * what it saves. Preferences that matter at start are seeded before build(), because build() runs
 * the frame in which the component starts and reads them. After that the tests call the
 * component's methods or press its buttons, then compare preferences, label texts, active flags
 * and sprites. Preferences last for a whole test, so loops that need a clean slate delete them
 * first. A file-backed store is opened where a test asks about flushes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/garage/FirstRunProfile.h"
#include "game/garage/LevelSelect.h"
#include "GarageTestUtil.h"

using engine::GameObject;
using game::LevelSelect;
using garage_test::kAbsent;
namespace Prefs = engine::SavedPrefs;

namespace {

constexpr int kTracks = 9;
// Indexed by track. The figures cover each label form: nothing for the open track, plain digits
// below a thousand, and whole or half thousands.
const std::vector<int> kPrices = {0, 500, 1000, 1500, 2000, 3000, 4000, 5000, 6000};

struct LevelOptions {
  std::vector<int> prices = kPrices;
  // Fewer than kTracks leaves the later tracks without a picture; with 4, tracks 0 to 3 have one.
  int pictures = kTracks;
  bool picture = true;
  bool backButton = true;
  bool raceLabels = false;  // else the component builds its controls
  int defaultLapCount = 3;
  int defaultOpponentCount = 3;
};

// Handles into a built scene. The raw pointers don't own their objects and are of no use once the
// scene's roots are destroyed; the textures are shared, so comparing them with a sprite stays
// valid.
struct LevelScene {
  LevelSelect* select = nullptr;
  GameObject* purchase = nullptr;
  GameObject* shortfall = nullptr;
  GameObject* difficulty = nullptr;
  GameObject* back = nullptr;
  GameObject* background = nullptr;
  GameObject* carSelect = nullptr;
  engine::Image* picture = nullptr;
  engine::Dropdown* dropdown = nullptr;
  engine::Text* coins = nullptr;
  std::vector<GameObject*> locks;
  std::vector<engine::Text*> prices;
  std::vector<engine::Text*> names;
  std::vector<engine::Image*> awards;
  std::vector<std::shared_ptr<engine::Texture2D>> icons;
  // gold, bronze, silver, none
  std::shared_ptr<engine::Texture2D> medals[4];

  bool shown(const GameObject* g) const { return g->activeSelf(); }
};

class LevelSelectTest : public ::testing::Test {
 protected:
  // The scene as the level select meets it; its start runs on the first frame.
  LevelScene build(const LevelOptions& o = {}) {
    LevelScene s;
    {
      // The enclosing block ends this scope before the frame runs. By then the component has the
      // references that are assigned after addComponent, so its start doesn't meet a half-filled
      // scene.
      engine::ConstructionScope scope;
      GameObject* canvas = engine::createUiObject("Canvas", nullptr);
      GameObject* screen = engine::createUiObject("Level Select", canvas);
      auto child = [](const char* name, GameObject* parent, bool active) {
        GameObject* g = engine::createUiObject(name, parent);
        g->setActive(active);
        return g;
      };
      s.background = child("Background", canvas, true);
      s.carSelect = child("Car Select", canvas, false);
      // The purchase and shortfall panels, like the difficulty and back objects, begin hidden, so
      // a test that finds one active knows the component turned it on.
      s.purchase = child("Purchase", screen, false);
      s.shortfall = child("Shortfall", screen, false);
      // Found by name from the top of the hierarchy.
      s.difficulty = child("Difficulty_Settings", child("Right", canvas, true), false);
      s.dropdown = engine::createUiObject("Dropdown", s.difficulty)->addComponent<engine::Dropdown>();
      s.dropdown->addOptions({"Normal", "Easy", "Drift"});
      if (o.backButton) s.back = child("Back", screen, false);
      if (o.picture) s.picture = engine::createUiObject("Picture", screen)->addComponent<engine::Image>();
      s.coins = engine::createUiObject("Coins", screen)->addComponent<engine::Text>();
      // The component sits on the screen object itself, so hiding its own game object hides the
      // whole track selection.
      s.select = screen->addComponent<LevelSelect>();
      LevelSelect& l = *s.select;
      for (int i = 0; i < kTracks; ++i) {
        GameObject* card = engine::createUiObject("Card " + std::to_string(i), screen);
        // Every lock begins visible, even on the open track, so a hidden lock proves that the
        // component read the unlock state.
        s.locks.push_back(child("Lock", card, true));
        s.prices.push_back(engine::createUiObject("Price", card)->addComponent<engine::Text>());
        s.names.push_back(engine::createUiObject("Name", card)->addComponent<engine::Text>());
        s.awards.push_back(engine::createUiObject("Medal", card)->addComponent<engine::Image>());
        l.levelLocks.push_back(s.locks.back());
        l.CoinTextLevelPriceText.push_back(s.prices.back());
        l.levelNameTexts.push_back(s.names.back());
        l.awardIcons.push_back(s.awards.back());
        l.levelNames.push_back("Track " + std::to_string(i));
      }
      for (int i = 0; i < o.pictures; ++i) s.icons.push_back(engine::Texture2D::create(1, 1));
      // One pixel is enough, as the tests compare which texture is set and never its contents.
      // Each medal needs its own texture to be told apart.
      for (auto& m : s.medals) m = engine::Texture2D::create(1, 1);
      l.goldAward = s.medals[0];
      l.bronzeAward = s.medals[1];
      l.silverAward = s.medals[2];
      l.noneAward = s.medals[3];
      l.levelDifficultyIcons = s.icons;
      l.levelPrices = o.prices;
      l.purchaseUI = s.purchase;
      l.unsufficientCoinsUI = s.shortfall;
      l.backgroundUI = s.background;
      l.carSelectUI = s.carSelect;
      l.backTrackDefaultBtn = s.back;
      l.levelDifficultyImage = s.picture;
      l.difficultyLevel = s.dropdown;
      l.CoinTextTotalScores = s.coins;
      l.defaultLapCount = o.defaultLapCount;
      l.defaultOpponentCount = o.defaultOpponentCount;
      // Without these labels the component makes its own, and the tests read them back through the
      // component's public fields after the first frame.
      if (o.raceLabels) {
        l.lapCountTMPText = engine::createUiObject("Laps", screen)->addComponent<engine::Text>();
        l.opponentCountTMPText = engine::createUiObject("Opponents", screen)->addComponent<engine::Text>();
      }
    }
    eng.runFrames(1);
    return s;
  }

  // Google Test makes a new fixture for each test, so each test begins with its own engine.
  engine::Engine eng;
};

}  // namespace

// The profile stores a 3 for Level0 and for the nine awards, which means unlocked and no medal. Of
// the cards only the first loses its lock and price.
TEST_F(LevelSelectTest, ANewPlayerHasTheFirstTrackOpenAndTheRestLockedWithPrices) {
  game::FirstRunProfile::write(1400);
  LevelScene s = build();
  // Amounts from a thousand up are shortened, with a decimal only where needed: 1500 reads 1.5k,
  // 2000 reads 2k, and 500 stays as it is.
  const char* shownPrices[kTracks] = {"", "500", "1k", "1.5k", "2k", "3k", "4k", "5k", "6k"};
  for (int i = 0; i < kTracks; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.locks[i]->activeSelf(), i != 0);
    EXPECT_EQ(s.prices[i]->text(), shownPrices[i]);
    EXPECT_EQ(s.names[i]->text(), "Track " + std::to_string(i));
    EXPECT_EQ(s.awards[i]->sprite(), s.medals[3]);
  }
  EXPECT_EQ(s.coins->text(), "1.4k");
  EXPECT_EQ(s.dropdown->value(), 0);
}

TEST_F(LevelSelectTest, MedalsFollowTheBestPlacingAndMissingAwardsAreRepairedWithOneFlush) {
  struct Case {
    int stored;  // kAbsent: no key
    int medal;   // index into medals: gold, bronze, silver, none
  };
  // Second place shows the picture set as bronzeAward, third silverAward.
  const Case cases[kTracks] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 3}, {-1, 3}, {kAbsent, 3}, {kAbsent, 3}, {0, 0}};
  // The first round leaves tracks 6 and 7 without an award key, so the start must store a 3 for
  // both and flush. The second stores those 3s beforehand and expects no flush, although the odd
  // values 7 and -1 are still there: they show no medal but don't count as missing.
  for (bool anyMissing : {true, false}) {
    SCOPED_TRACE(anyMissing ? "some missing" : "none missing");
    garage_test::ScopedFileStore file(anyMissing ? "awards-missing" : "awards-complete");
    for (int i = 0; i < kTracks; ++i) {
      int stored = cases[i].stored;
      if (stored == kAbsent && !anyMissing) stored = 3;
      if (stored != kAbsent) Prefs::setInt(game::PrefKeys::awardLevel(i), stored);
    }
    // Race options already saved, so only the awards may flush.
    Prefs::setInt("RaceLapCount", 3);
    Prefs::setInt("RaceOpponentCount", 3);
    Prefs::flush();
    file.markUnflushed();
    LevelScene s = build();
    for (int i = 0; i < kTracks; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(s.awards[i]->sprite(), s.medals[cases[i].medal]);
    }
    EXPECT_EQ(file.flushed(), anyMissing);
    if (anyMissing) file.expectOnDisk({{"Award_Level_6", 3}, {"Award_Level_7", 3}});
    // Clears the scene before the next round. The difficulty panel is looked up by name, and a
    // leftover one from this round could be found instead.
    for (GameObject* root : eng.activeScene().roots()) engine::destroyImmediate(root);
  }
}

TEST_F(LevelSelectTest, SavedRaceCountsAreClampedAndWrittenBackAtStart) {
  struct Case {
    int laps, opponents;  // kAbsent: not saved
    int defaultLaps, defaultOpponents;
    int shownLaps, shownOpponents;
  };
  // Laps are held to 2 through 8 and opponents to 3 through 9. The limits apply to the configured
  // defaults as well: with nothing saved, defaults of 20 and 1 give 8 and 3, while -4 and 50 give
  // 2 and 9.
  const Case cases[] = {
      {kAbsent, kAbsent, 3, 3, 3, 3}, {12, 10, 3, 3, 8, 9},  {1, 2, 3, 3, 2, 3},
      {5, 7, 3, 3, 5, 7},             {kAbsent, kAbsent, 20, 1, 8, 3}, {kAbsent, kAbsent, -4, 50, 2, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.laps << " laps, " << c.opponents << " opponents");
    // Without this, the counts written back by the previous case would stand in for the ones a
    // case leaves unsaved.
    Prefs::deleteAll();
    if (c.laps != kAbsent) Prefs::setInt("RaceLapCount", c.laps);
    if (c.opponents != kAbsent) Prefs::setInt("RaceOpponentCount", c.opponents);
    LevelScene s = build({.defaultLapCount = c.defaultLaps, .defaultOpponentCount = c.defaultOpponents});
    garage_test::expectInts({{"RaceLapCount", c.shownLaps}, {"RaceOpponentCount", c.shownOpponents}});
    EXPECT_EQ(s.select->lapCountTMPText->text(), std::to_string(c.shownLaps));
    EXPECT_EQ(s.select->opponentCountTMPText->text(), std::to_string(c.shownOpponents));
  }
}

TEST_F(LevelSelectTest, CountSettersClampRoundHalvesToEvenAndFlush) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float value;
    int laps, opponents;
  };
  // Rounding comes before clamping and sends halves to the even neighbour: 4.5 gives 4 and 5.5
  // gives 6. 2.5 rounds to 2, which opponents then raise to 3; 9.5 rounds to 10 and is cut to 8
  // and 9. NaN ends at the lower limit, and infinities or huge values at the limit on their side.
  const Case floats[] = {
      {4.5f, 4, 4},   {5.5f, 6, 6},     {2.5f, 2, 3},      {3.5f, 4, 4},   {7.49f, 7, 7},  {8.5f, 8, 8},
      {kNaN, 2, 3},   {1e30f, 8, 9},    {-1e30f, 2, 3},    {kInf, 8, 9},   {-kInf, 2, 3},  {9.5f, 8, 9},
  };
  garage_test::ScopedFileStore file("count-setters");
  LevelScene s = build();
  for (const Case& c : floats) {
    SCOPED_TRACE(c.value);
    file.markUnflushed();
    s.select->Set_LapCount(c.value);
    EXPECT_TRUE(file.flushed());
    file.markUnflushed();
    s.select->Set_OpponentCount(c.value);
    EXPECT_TRUE(file.flushed());
    garage_test::expectInts({{"RaceLapCount", c.laps}, {"RaceOpponentCount", c.opponents}});
    EXPECT_EQ(s.select->lapCountTMPText->text(), std::to_string(c.laps));
  }
  // The value field is a float, but these numbers survive the trip: INT_MIN is a power of two in
  // size, so casting it back gives the same int.
  const Case ints[] = {{12, 8, 9}, {0, 2, 3}, {static_cast<float>(INT_MIN), 2, 3}, {6, 6, 6}};
  for (const Case& c : ints) {
    s.select->Set_LapCount(static_cast<int>(c.value));
    s.select->Set_OpponentCount(static_cast<int>(c.value));
    garage_test::expectInts({{"RaceLapCount", c.laps}, {"RaceOpponentCount", c.opponents}});
  }
  // The steps stop at the ends and write the end again.
  s.select->Set_LapCount(2);
  s.select->Set_OpponentCount(9);
  file.markUnflushed();
  s.select->Decrease_LapCount();
  s.select->Increase_OpponentCount();
  EXPECT_TRUE(file.flushed());
  // Both counts already stood at a limit, so stepping outward changes neither. The steps back
  // inward below then move each by one, to 3 and 8.
  garage_test::expectInts({{"RaceLapCount", 2}, {"RaceOpponentCount", 9}});
  s.select->Increase_LapCount();
  s.select->Decrease_OpponentCount();
  garage_test::expectInts({{"RaceLapCount", 3}, {"RaceOpponentCount", 8}});
}

TEST_F(LevelSelectTest, BuiltControlsStepTheCounts) {
  // Built with the default options, so no labels are supplied and the component has to create the
  // controls looked up next.
  LevelScene s = build();
  engine::Transform* controls = s.select->transform().find("Race_Settings_Controls");
  ASSERT_NE(controls, nullptr);
  // An ASSERT inside a lambda returns from the lambda only. A missing button fails the test
  // without a null dereference, and the remaining presses still run.
  auto press = [&](const char* name) {
    engine::Transform* t = controls->find(name);
    ASSERT_NE(t, nullptr) << name;
    t->gameObject().getComponent<engine::Button>()->onClick.invoke();
  };
  // Nothing was saved, so both counts begin at the default 3. One press makes 4 laps and two make
  // 5 opponents; the minus presses below bring them to 3 and 4.
  press("Lap_Plus_Button");
  press("Opponent_Plus_Button");
  press("Opponent_Plus_Button");
  EXPECT_EQ(s.select->lapCountTMPText->text(), "4");
  EXPECT_EQ(s.select->opponentCountTMPText->text(), "5");
  press("Lap_Minus_Button");
  press("Opponent_Minus_Button");
  garage_test::expectInts({{"RaceLapCount", 3}, {"RaceOpponentCount", 4}});
}

TEST_F(LevelSelectTest, PressingATrackShowsItAndOnlyAnUnlockedOneBecomesTheTrackToRace) {
  game::FirstRunProfile::write(1400);
  // Opens a second track, since the profile unlocks just track 0. Track 1 stays locked for the
  // first half of the test.
  Prefs::setInt("Level3", 3);
  LevelScene s = build();

  // A locked track still updates the picture, the name and the back button, but it offers the
  // purchase instead of the difficulty and must not store LevelID.
  s.select->SelectLevel(1);  // locked
  EXPECT_FALSE(Prefs::hasKey("LevelID"));
  EXPECT_TRUE(s.purchase->activeSelf());
  EXPECT_FALSE(s.difficulty->activeSelf());
  EXPECT_TRUE(s.back->activeSelf());
  EXPECT_EQ(s.picture->sprite(), s.icons[1]);
  EXPECT_EQ(s.select->currentLevelName, "Track 1");

  s.select->SelectLevel(3);  // unlocked
  garage_test::expectInts({{"LevelID", 3}});
  EXPECT_FALSE(s.purchase->activeSelf());
  EXPECT_TRUE(s.difficulty->activeSelf());
  EXPECT_EQ(s.picture->sprite(), s.icons[3]);

  // Confirming saves the difficulty and hands over to the car selection.
  s.dropdown->setValue(2);
  // Saves the dropdown's index as it is, so the third option is stored as 2. The track screen,
  // background and difficulty panel must all go, or they would stay up along with the car
  // selection.
  s.select->ConfirmDifficultySelection();
  garage_test::expectInts({{"Difficulty Level", 2}});
  EXPECT_FALSE(s.select->gameObject().activeSelf());
  EXPECT_FALSE(s.background->activeSelf());
  EXPECT_FALSE(s.difficulty->activeSelf());
  EXPECT_TRUE(s.carSelect->activeSelf());
}

TEST_F(LevelSelectTest, BuyingATrack) {
  struct Case {
    const char* what;
    int track;
    int price;
    int wallet;
    bool unlockedBefore;
    int walletAfter;
    bool unlockedAfter;
    bool shortfall;
    int errors;
  };
  // A price equal to the wallet is enough, leaving 0, while 999 against 1000 changes nothing but
  // the shortfall panel. A price of -500 unlocks the track without adding coins, so 50 stays 50.
  // An unlocked track is not charged again. Track 12 lies beyond the nine tracks and gives one
  // logged error, with wallet and unlock state untouched.
  const Case cases[] = {
      {"exact price", 2, 1000, 1000, false, 0, true, false, 0},
      {"one coin short", 2, 1000, 999, false, 999, false, true, 0},
      {"free", 2, 0, 50, false, 50, true, false, 0},
      {"already unlocked", 2, 1000, 5000, true, 5000, true, false, 0},
      {"negative price", 2, -500, 50, false, 50, true, false, 0},
      {"out of range", 12, 1000, 5000, false, 5000, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs::deleteAll();
    game::FirstRunProfile::write(c.wallet);
    if (c.unlockedBefore) Prefs::setInt(game::PrefKeys::levelUnlocked(c.track), 3);
    std::vector<int> prices = kPrices;
    // The in-range cases all buy track 2, so this is the one price that has to vary. Track 12 has
    // no entry in the list at all.
    prices[2] = c.price;
    LevelScene s = build({.prices = prices});
    // Created after build(), so messages from the component's start don't add to the error count.
    engine::LogCapture log;
    // Set directly rather than through SelectLevel, which would store LevelID for an unlocked
    // track. It also lets the out-of-range index reach BuyLevel.
    s.select->currentSelectedLevel = c.track;
    // Nothing was selected, so the panel has to be opened by hand; otherwise finding it closed
    // after a purchase would prove nothing.
    s.purchase->setActive(true);
    s.select->BuyLevel();
    EXPECT_EQ(Prefs::getInt("TotalScores"), c.walletAfter);
    EXPECT_EQ(Prefs::getInt(game::PrefKeys::levelUnlocked(c.track)) == 3, c.unlockedAfter);
    EXPECT_EQ(s.shortfall->activeSelf(), c.shortfall);
    EXPECT_EQ(log.count(engine::LogLevel::Error), c.errors);
    // Picks the cases where this call did the unlocking: exact price, free and negative price. The
    // card must change at once, without another start.
    if (c.track == 2 && c.unlockedAfter && !c.unlockedBefore) {
      EXPECT_FALSE(s.locks[2]->activeSelf());
      EXPECT_EQ(s.prices[2]->text(), "");
      EXPECT_FALSE(s.purchase->activeSelf());
      // Plain digits are right here because the wallets left over, 0 and 50, are too small for the
      // shortened form.
      EXPECT_EQ(s.coins->text(), std::to_string(c.walletAfter));
      // Bought, not chosen: the track is pressed again to race it.
      EXPECT_FALSE(Prefs::hasKey("LevelID"));
    }
    // Too few coins leaves the purchase panel open under the shortfall notice, so the player is
    // still at the same offer.
    if (c.shortfall) {
      EXPECT_TRUE(s.purchase->activeSelf());
    }
  }
}

TEST_F(LevelSelectTest, MissingPicturesAndReferencesAreLoggedOnceAndSkipped) {
  game::FirstRunProfile::write(1400);
  // Four pictures and no back button: track 0 has its picture but lacks the button, and track 6
  // has no picture to show.
  LevelScene s = build({.pictures = 4, .picture = true, .backButton = false});
  engine::LogCapture log;
  s.select->SelectLevel(0);
  s.select->SelectLevel(0);
  EXPECT_EQ(log.count(engine::LogLevel::Error, "backTrackDefaultBtn"), 1);
  // With no picture for this track, the image keeps the one from track 0 instead of being cleared.
  s.select->SelectLevel(6);
  EXPECT_EQ(log.count(engine::LogLevel::Error, "no picture"), 1);
  EXPECT_EQ(s.picture->sprite(), s.icons[0]);

  // A second scene, this time without the image itself. Selecting two different tracks must still
  // log the missing reference once, so the message is tied to the reference and not to the track.
  LevelScene bare = build({.picture = false});
  engine::LogCapture later;
  bare.select->SelectLevel(0);
  bare.select->SelectLevel(1);
  EXPECT_EQ(later.count(engine::LogLevel::Error, "levelDifficultyImage"), 1);
}
