/*
 * Builds a small menu scene in code, drives it through its buttons, key presses and direct calls,
 * and checks the results in the saved preferences, the widgets and the engine's global state.
 * Tests put preferences in place before calling build(), because the menu does its start-up work
 * before build() returns. Where it matters whether a value reached the disk, a ScopedFileStore is
 * opened first and its file read next to the values in memory. The preferences and
 * MainUtility::instance are shared by whatever menus exist, so tests that build in a loop clear
 * the previous scene or the store between cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputModule.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/garage/FirstRunProfile.h"
#include "game/garage/MainMenu.h"
#include "game/garage/MainUtility.h"
#include "GarageTestUtil.h"

using engine::GameObject;
using game::MainUtility;
using garage_test::kAbsent;
namespace Prefs = engine::SavedPrefs;

namespace {

// What a test scene holds besides the menu.
struct MenuOptions {
  bool nameScreen = true;
  bool nameScreenField = true;  // else the menu finds it by name
  bool nameScreenActive = true;
  bool nameInput = true;
  bool nameDisplay = true;
  bool exitMenu = true;
  std::string defaultPlayerName = "Player";
  int targetFPS = 60;
};

// Plain pointers into the scene, which the engine owns. A part left out through MenuOptions stays
// null, and none may be used after clear() or a scene change.
struct MenuScene {
  GameObject* canvas = nullptr;
  GameObject* nameScreen = nullptr;
  engine::InputField* input = nullptr;
  engine::Button* ok = nullptr;
  engine::Text* nameLabel = nullptr;
  engine::Text* coins = nullptr;
  GameObject* exitMenu = nullptr;
  GameObject* loading = nullptr;
  MainUtility* menu = nullptr;
};

// gtest makes a new fixture for each test, so the engine and its scenes start afresh. Input and
// audio are installed before a menu can be built.
class MainUtilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::installInput(eng);
    engine::installAudio(eng, true);
  }

  // Returns with the menu already started: callers read its results without stepping a frame.
  MenuScene build(const MenuOptions& o = {}) {
    MenuScene s;
    // The menu's fields are filled in after addComponent, yet its start-up must see them; a
    // targetFPS of 45 set below is in force as soon as build() returns. The scope therefore has to
    // cover the whole function, assignments included.
    engine::ConstructionScope scope;
    // Other calls pass a GameObject as the parent, so the cast says which kind of null parent is
    // meant.
    GameObject* canvas = engine::createUiObject("Canvas", static_cast<engine::Transform*>(nullptr));
    s.canvas = canvas;
    if (o.nameScreen) {
      // Nested, so the lookup has to search below the roots.
      s.nameScreen = engine::createUiObject("nameScreen", canvas);
      GameObject* box = engine::createUiObject("Box", s.nameScreen);
      if (o.nameInput) s.input = engine::createUiObject("Input", box)->addComponent<engine::InputField>();
      // OK must be created before Other: the menu confirms with the first button it finds below
      // the name screen.
      s.ok = engine::createUiObject("OK", box)->addComponent<engine::Button>();
      engine::createUiObject("Other", box)->addComponent<engine::Button>();
      s.nameScreen->setActive(o.nameScreenActive);
    }
    if (o.nameDisplay) s.nameLabel = engine::createUiObject("Name", canvas)->addComponent<engine::Text>();
    s.coins = engine::createUiObject("Coins", canvas)->addComponent<engine::Text>();
    if (o.exitMenu) {
      s.exitMenu = engine::createUiObject("exitMenu", canvas);
      s.exitMenu->setActive(false);
    }
    s.loading = engine::createUiObject("Loading", canvas);
    s.loading->setActive(false);

    s.menu = GameObject::create("Menu")->addComponent<MainUtility>();
    s.menu->targetFPS = o.targetFPS;
    s.menu->defaultPlayerName = o.defaultPlayerName;
    // Left null, the field makes the menu look the screen up by its object name.
    if (o.nameScreenField) s.menu->nameScreen = s.nameScreen;
    s.menu->playerNameDisplay = s.nameLabel;
    s.menu->CoinTextTotalScores = s.coins;
    s.menu->exitMenu = s.exitMenu;
    s.menu->Loading = s.loading;
    return s;
  }

  // Ends one case's objects so the next case's lookups do not see them.
  static void clear(const MenuScene& s) {
    // Removed at once rather than at the end of a frame, since the loops build the next scene
    // without stepping the engine.
    engine::destroyImmediate(s.canvas);
    // The menu object is a root of its own, so destroying the canvas does not take it along.
    engine::destroyImmediate(&s.menu->gameObject());
  }

  engine::Engine eng;
};

// Sets compare without regard to the order in which the store lists its keys.
std::set<std::string> keySet(const std::vector<std::string>& keys) { return {keys.begin(), keys.end()}; }

}  // namespace

TEST_F(MainUtilityTest, EmptyStoreGetsTheProfileAndNothingMore) {
  // Must come before build(), where the quality recommendation is made: 8192 gives level 1 here,
  // and 2048 gives level 0 in the later-start test.
  garage_test::poseMemory(8192);
  garage_test::ScopedFileStore file("menu-empty-store");
  build();

  std::set<std::string> expected;
  // 1400 is the wallet of a first start; the credit test adds 1000 to it and gets 2400.
  for (const auto& e : game::FirstRunProfile::entries(1400)) {
    // Collecting the keys as well as checking values lets the set comparison catch a key the
    // profile does not list.
    expected.insert(e.key);
    if (e.isFloat)
      EXPECT_FLOAT_EQ(Prefs::getFloat(e.key), e.floatValue) << e.key;
    else
      EXPECT_EQ(Prefs::getInt(e.key, kAbsent), e.intValue) << e.key;
  }
  // These three are written at start-up in addition to the profile.
  expected.insert({"PlayerName", "QualityLevel", "Target FPS"});
  EXPECT_EQ(keySet(Prefs::store().keys()), expected);
  EXPECT_EQ(Prefs::getString("PlayerName"), "Player");
  garage_test::expectInts({{"QualityLevel", 1},
                           {"Target FPS", 60},
                           {"ShowLocalPosition", kAbsent},
                           {"PlayerNameEntered", kAbsent},
                           {"QualityManuallySelected", kAbsent}});

  // The recommendation's flush carries the profile; the default name follows
  // at the next flush.
  expected.erase("PlayerName");
  EXPECT_EQ(keySet(file.diskKeys()), expected);
}

// A quality picked by hand means no recommendation and so no flush: FirstRun is 3 in memory while
// the file still holds just the two keys flushed before build().
TEST_F(MainUtilityTest, WithQualityChosenByHandTheProfileWaitsForALaterFlush) {
  garage_test::ScopedFileStore file("menu-manual-quality");
  Prefs::setInt("QualityManuallySelected", 3);
  Prefs::setInt("QualityLevel", 2);
  // Puts the two keys on disk first, so anything further found there would have to come from the
  // menu's start.
  Prefs::flush();
  build();
  EXPECT_EQ(Prefs::getInt("FirstRun"), 3);
  EXPECT_EQ(Prefs::getInt("QualityLevel"), 2);
  EXPECT_EQ(keySet(file.diskKeys()), (std::set<std::string>{"QualityLevel", "QualityManuallySelected"}));
}

// FirstRun at 3 keeps the profile from being applied again, and MotionBlurDefaultOffApplied at 3
// protects the player's MotionBlur of 1. That leaves ControlType, QualityLevel and Target FPS to
// be filled in.
TEST_F(MainUtilityTest, LaterStartsWriteOnlyWhatIsMissing) {
  garage_test::poseMemory(2048);
  Prefs::setInt("FirstRun", 3);
  Prefs::setInt("CarID", 4);
  Prefs::setInt("MotionBlurDefaultOffApplied", 3);
  Prefs::setInt("MotionBlur", 1);
  Prefs::setInt("TotalScores", 50);
  Prefs::setString("PlayerName", "Ace");
  build();
  EXPECT_EQ(keySet(Prefs::store().keys()),
            (std::set<std::string>{"FirstRun", "CarID", "MotionBlurDefaultOffApplied", "MotionBlur", "TotalScores",
                                   "PlayerName", "ControlType", "QualityLevel", "Target FPS"}));
  garage_test::expectInts(
      {{"ControlType", 0}, {"CarID", 4}, {"MotionBlur", 1}, {"TotalScores", 50}, {"QualityLevel", 0}});
  EXPECT_EQ(Prefs::getString("PlayerName"), "Ace");
}

TEST_F(MainUtilityTest, CreationUndoesWhatARaceLeft) {
  // A stopped clock and a lowered volume are global and outlive the scene that set them, so the
  // new menu has to reset both.
  engine::Time::setTimeScale(0.0f);
  engine::AudioListener::setVolume(0.2f);
  MenuOptions o;
  // Differs from the default of 60, so the checks below show that the field's value is used.
  o.targetFPS = 45;
  MenuScene s = build(o);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
  EXPECT_EQ(engine::Application::targetFrameRate(), 45);
  EXPECT_EQ(Prefs::getInt("Target FPS"), 45);
  EXPECT_EQ(MainUtility::instance.get(), s.menu);
}

// The screen stays hidden when both FirstRun and PlayerNameEntered hold 3. A saved name alone is
// not enough, and without FirstRun the player is asked again, with the old name filled in.
TEST_F(MainUtilityTest, NameScreenShowsUntilANameIsConfirmed) {
  struct Case {
    const char* name;
    std::vector<garage_test::IntPref> store;
    const char* savedName;  // null: none saved
    MenuOptions options;
    bool shown;
    const char* inputText;
  };
  MenuOptions foundByName;
  // With the field empty and the object inactive, the lookup has to cover inactive objects too.
  foundByName.nameScreenField = false;
  foundByName.nameScreenActive = false;
  const Case cases[] = {
      {"first start", {}, nullptr, {}, true, "Player"},
      {"found by name while inactive", {}, nullptr, foundByName, true, "Player"},
      {"confirmed before", {{"FirstRun", 3}, {"PlayerNameEntered", 3}}, "Ace", {}, false, "Ace"},
      {"not confirmed yet", {{"FirstRun", 3}}, "Ace", {}, true, "Ace"},
      {"a lost profile asks again", {{"PlayerNameEntered", 3}}, "Ace", {}, true, "Ace"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous build left its profile and name behind; without this, "first start" conditions
    // would hold for the first case alone.
    Prefs::deleteAll();
    for (const auto& p : c.store) Prefs::setInt(p.key, p.value);
    if (c.savedName) Prefs::setString("PlayerName", c.savedName);
    MenuScene s = build(c.options);
    EXPECT_EQ(s.menu->showingNameScreen, c.shown);
    EXPECT_EQ(s.nameScreen->activeSelf(), c.shown);
    EXPECT_EQ(s.input->text(), c.inputText);
    EXPECT_EQ(s.nameLabel->text(), c.savedName ? c.savedName : "Player");
    clear(s);
  }
}

// The entry is trimmed; if nothing remains, the trimmed default name is used, and if that is blank
// as well, "Player". So "" with a default of " \t " saves "Player", while inner spaces as in "Max
// Power" survive.
TEST_F(MainUtilityTest, ConfirmingTrimsTheNameAndSavesBothKeys) {
  struct Case {
    const char* entered;
    const char* defaultName;
    bool inputField;
    const char* saved;
  };
  const Case cases[] = {
      {"  Ace  ", "Player", true, "Ace"},   {"\tMax Power\n", "Player", true, "Max Power"},
      {"", "Player", true, "Player"},       {"   ", "Player", true, "Player"},
      {"", " \t ", true, "Player"},         {"", "Rookie", true, "Rookie"},
      {"ignored", "  Rookie ", false, "Rookie"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "'" << c.entered << "' default '" << c.defaultName << "'");
    garage_test::ScopedFileStore file(std::string("name-") + c.entered + c.defaultName);
    MenuOptions o;
    o.defaultPlayerName = c.defaultName;
    o.nameInput = c.inputField;
    MenuScene s = build(o);
    // Without an input field there is nowhere to type, so "ignored" is never entered and the
    // default name is taken.
    if (s.input) s.input->setText(c.entered);
    s.ok->onClick.invoke();
    EXPECT_EQ(Prefs::getString("PlayerName"), c.saved);
    // Read from the file with no flush by the test, so confirming has to flush by itself.
    EXPECT_EQ(file.diskString("PlayerName"), c.saved);
    EXPECT_EQ(file.diskInt("PlayerNameEntered"), 3);
    EXPECT_EQ(s.nameLabel->text(), c.saved);
    EXPECT_FALSE(s.nameScreen->activeSelf());
    clear(s);
  }
}

TEST_F(MainUtilityTest, OnlyTheFirstButtonOfTheNameScreenConfirms) {
  MenuScene s = build();
  s.input->setText("Ace");
  // The list follows creation order, so back() is Other. Passing true includes inactive objects.
  s.nameScreen->getComponentsInChildren<engine::Button>(true).back()->onClick.invoke();
  EXPECT_FALSE(Prefs::hasKey("PlayerNameEntered"));
  s.ok->onClick.invoke();
  EXPECT_EQ(Prefs::getString("PlayerName"), "Ace");
}

// A missing name screen is a permitted setup: the default name is saved and shown, no error is
// logged, and the name does not count as entered.
TEST_F(MainUtilityTest, WithoutANameScreenTheSavedNameStays) {
  // Capturing starts before build() so that messages from the menu's start are counted too.
  engine::LogCapture log;
  MenuOptions o;
  o.nameScreen = false;
  MenuScene s = build(o);
  EXPECT_EQ(Prefs::getString("PlayerName"), "Player");
  EXPECT_FALSE(Prefs::hasKey("PlayerNameEntered"));
  EXPECT_EQ(s.nameLabel->text(), "Player");
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(MainUtilityTest, TheNameLabelShowsTheNameAsTheNameFieldWouldTakeIt) {
  std::string longName;
  // Each character takes two bytes in UTF-8. The label's limit counts characters: sixteen of them
  // are 32 bytes, and a cut at 16 bytes would leave eight.
  for (int i = 0; i < 100000; ++i) longName += "\xC3\xA9";  // é
  std::string sixteen;
  for (int i = 0; i < 16; ++i) sixteen += "\xC3\xA9";
  struct Case {
    const char* name;
    std::string saved;
    std::string shown;
  };
  // The label keeps at most sixteen characters and drops direction overrides and bytes that are
  // not valid UTF-8, so the last name shrinks to "Ana". Cleaning applies to the display alone.
  const Case cases[] = {
      {"100,000 characters", longName, sixteen},
      {"exactly the limit", "Sixteen chars ok", "Sixteen chars ok"},
      {"bidirectional override and stray bytes", "\u202E" "Ana\x80\xFF", "Ana"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::setString("PlayerName", c.saved);
    MenuOptions o;
    o.nameScreen = false;
    MenuScene s = build(o);
    EXPECT_EQ(s.nameLabel->text(), c.shown);
    EXPECT_EQ(Prefs::getString("PlayerName"), c.saved) << "the saved name stays as it is";
    clear(s);
  }
  // A confirmed name from a field without a limit is cut on the label too.
  MenuScene s = build();
  s.input->setText(longName);
  s.ok->onClick.invoke();
  EXPECT_EQ(s.nameLabel->text(), sixteen);
}

// A first start has 1400 coins, and 1400 / 1000 is shown as "1.4k".
TEST_F(MainUtilityTest, CoinLabelShowsTheWalletInCoinText) {
  MenuScene s = build();
  EXPECT_EQ(s.coins->text(), "1.4k");
}

TEST_F(MainUtilityTest, EscapeTogglesTheExitMenu) {
  MenuScene s = build();
  // build() leaves the exit menu hidden, so the first press shows it, the second hides it and the
  // third shows it again.
  const bool expected[] = {true, false, true};
  for (bool shown : expected) {
    engine::InputInjector::tapKey(engine::KeyCode::Escape);
    // Running several frames for one tap also shows that a press counts once: a second toggle
    // within them would put the menu back as it was.
    eng.runFrames(3);
    EXPECT_EQ(s.exitMenu->activeSelf(), shown);
  }
}

TEST_F(MainUtilityTest, MissingRequiredReferencesAreLoggedOnce) {
  engine::LogCapture log;
  MenuOptions o;
  o.nameDisplay = false;
  o.exitMenu = false;
  MenuScene s = build(o);
  // The second round repeats the key press and the click, so an error logged per use would be
  // counted twice.
  for (int i = 0; i < 2; ++i) {
    engine::InputInjector::tapKey(engine::KeyCode::Escape);
    eng.runFrames(3);
    s.ok->onClick.invoke();
  }
  EXPECT_EQ(log.count(engine::LogLevel::Error, "exit menu"), 1);
  EXPECT_EQ(log.count(engine::LogLevel::Error, "player name label"), 1);
  // The missing label does not stop the confirmation from being saved.
  EXPECT_EQ(Prefs::getInt("PlayerNameEntered"), 3);
}

// AddCoins is static and needs no menu; none is built here, and no warning may be logged for that.
// An absent wallet counts as 0, and a wallet may be negative: -200 + 150 gives -50.
TEST_F(MainUtilityTest, EveryCreditIsWrittenAndFlushedAndSaturatesAtBothEnds) {
  struct Case {
    int before;  // kAbsent: no wallet yet
    int amount;
    int after;
  };
  // Sums stop at the limits of int instead of wrapping: INT_MAX - 500 + 1000 gives INT_MAX, and
  // INT_MIN + 10 - 50 gives INT_MIN. INT_MIN + INT_MAX fits and gives exactly -1.
  const Case cases[] = {
      {kAbsent, 1000, 1000},  {1400, 1000, 2400},         {1400, 0, 1400},         {1400, -50, 1350},
      {-200, 150, -50},       {INT_MAX - 500, 1000, INT_MAX}, {INT_MAX, 1, INT_MAX}, {INT_MIN + 10, -50, INT_MIN},
      {kAbsent, INT_MIN, INT_MIN}, {INT_MIN, INT_MAX, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.before << " + " << c.amount);
    garage_test::ScopedFileStore file("credit-" + std::to_string(c.before) + "-" + std::to_string(c.amount));
    // kAbsent is a marker in the table and must not be stored as a balance.
    if (c.before != kAbsent) Prefs::setInt("TotalScores", c.before);
    Prefs::flush();
    // Set after the test's own flush, so flushed() below can come only from AddCoins. With an
    // amount of 0 the file's number is the same before and after, and this mark alone shows the
    // flush.
    file.markUnflushed();
    engine::LogCapture log;
    EXPECT_EQ(MainUtility::AddCoins(c.amount), c.after);
    EXPECT_EQ(Prefs::getInt("TotalScores"), c.after);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
    EXPECT_TRUE(file.flushed());
    EXPECT_EQ(file.diskInt("TotalScores"), c.after);
  }
}

TEST_F(MainUtilityTest, CreditRefreshesOnlyALiveMenusLabel) {
  eng.scenes().registerScene("Elsewhere", [](engine::Scene&) {});
  MenuScene s = build();
  EXPECT_EQ(MainUtility::AddCoins(1000), 2400);
  EXPECT_EQ(s.coins->text(), "2.4k");

  // The menu's scene ends; a credit from the next one touches nothing of it.
  eng.scenes().loadScene("Elsewhere");
  // Gives the scene change time to happen. From here on the pointers in s are dead, so the checks
  // read just the instance and the preferences.
  eng.runFrames(2);
  EXPECT_FALSE(MainUtility::instance);
  EXPECT_EQ(MainUtility::AddCoins(1000), 3400);
  EXPECT_EQ(Prefs::getInt("TotalScores"), 3400);
}

// Both menus stay alive, and the later one takes over the instance. A credit of 100 makes its
// label "1.5k", while the first keeps the "1.4k" it showed when built.
TEST_F(MainUtilityTest, TheLatestMenuIsTheInstance) {
  MenuScene first = build();
  EXPECT_EQ(MainUtility::instance.get(), first.menu);
  MenuScene second = build();
  EXPECT_EQ(MainUtility::instance.get(), second.menu);
  MainUtility::AddCoins(100);
  EXPECT_EQ(second.coins->text(), "1.5k");
  EXPECT_EQ(first.coins->text(), "1.4k");
}

TEST_F(MainUtilityTest, ButtonOperations) {
  eng.scenes().registerScene("Next", [](engine::Scene&) {});
  MenuScene s = build();
  GameObject* target = GameObject::create("Target");

  s.menu->SetFalse(target);
  EXPECT_FALSE(target->activeSelf());
  s.menu->ToggleObject(target);
  EXPECT_TRUE(target->activeSelf());
  s.menu->SetTrue(target);
  EXPECT_TRUE(target->activeSelf());
  s.menu->ToggleObject(target);
  EXPECT_FALSE(target->activeSelf());
  {
    engine::LogCapture log;
    // Null targets are tolerated, with one warning for each call.
    s.menu->SetTrue(nullptr);
    s.menu->ToggleObject(nullptr);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 2);
  }
  {
    engine::LogCapture log;
    s.menu->OpenURL("file:///etc/passwd");
    EXPECT_TRUE(log.contains("Refused to open a link"));
  }

  s.menu->Exit();
  // The request is merely recorded, so the test can go on to load a scene.
  EXPECT_TRUE(engine::Application::quitRequested());

  s.menu->LoadLevel("Next");
  // The panel appears within the call, before the scene has changed, so the player sees it while
  // loading goes on.
  EXPECT_TRUE(s.loading->activeSelf());
  // Stepped by hand: runFrames stops once a quit is requested.
  for (int i = 0; i < engine::SceneManager::kAsyncLoadFrames + 2; ++i) eng.step();
  EXPECT_EQ(eng.scenes().activeSceneName(), "Next");
}

TEST_F(MainUtilityTest, ClickSoundPlaysOnceWhenSet) {
  MenuScene s = build();
  // The unset source has to be checked before the call that plays, since the count is read from
  // the source added next.
  s.menu->Click_Sound();  // no source: nothing to play
  auto* source = GameObject::create("Click")->addComponent<engine::AudioSource>();
  source->setPlayOnAwake(false);
  // 441 mono samples at 44100 per second make a sound of 10 ms.
  source->setClip(engine::AudioClip::fromSamples("tick", std::vector<float>(441, 0.5f), 1, 44100));
  s.menu->clickSound = source;
  s.menu->Click_Sound();
  EXPECT_EQ(source->oneShotCount(), 1);
}

// Unlike MainUtility, which needs several frames for a load, this menu has the new scene active
// after a single step. A plain TEST has no fixture, so it creates its own engine.
TEST(MainMenu, LoadsAtOnceAndQuits) {
  engine::Engine eng;
  eng.scenes().registerScene("Next", [](engine::Scene&) {});
  auto* menu = GameObject::create("Menu")->addComponent<game::MainMenu>();
  GameObject* loading = GameObject::create("Loading");
  loading->setActive(false);
  menu->Loading = loading;
  menu->LoadLevel("Next");
  EXPECT_TRUE(loading->activeSelf());
  eng.step();
  EXPECT_EQ(eng.scenes().activeSceneName(), "Next");

  engine::LogCapture log;
  // The first menu went with its scene, so the pointer must be given a new one before further use.
  menu = GameObject::create("Menu")->addComponent<game::MainMenu>();
  menu->LoadLevel("Nowhere");  // no loading panel set: skipped
  // An unknown scene name gives one error and leaves the menu usable: Exit() still works below.
  EXPECT_EQ(log.count(engine::LogLevel::Error), 1);

  menu->Exit();
  EXPECT_TRUE(engine::Application::quitRequested());
}
