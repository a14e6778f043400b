// The pause panel: when it opens, the control-type choice and its toggles,
// the sliders and tabs, and the three exits through the ads facade.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ads/AdsAdapter.h"
#include "game/ads/CountdownController.h"
#include "game/ads/IAdsManager.h"
#include "game/racing/race/Pause_Menu.h"
#include "game/racing/race/Race_Manager.h"
#include "game/racing/vehicle/InputSystem.h"
#include "game/settings/Load_Settings.h"
#include "game/startup/MainThreadDispatcher.h"

namespace {

namespace prefs = engine::SavedPrefs;
using engine::GameObject;
using game::Pause_Menu;

// A null parent leaves the new object at the root of the scene.
GameObject* childOf(GameObject* parent, const std::string& name) {
  GameObject* g = GameObject::create(name);
  if (parent) g->transform().setParent(&parent->transform(), false);
  return g;
}

// An interstitial that is always ready and closes when the test says so.
class HeldAd : public engine::Component, public game::IAdsManager {
 public:
  // Empty until the post-close show has run, so the tests assert that shown is 1 before they call
  // it.
  Action close;
  int shown = 0;
  void Initialize() override {}
  void LoadBanner() override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  void LoadInterstitial(game::AdPlacement) override {}
  // Ready for every placement, so an exit never falls back for want of an ad and always reaches
  // the show that stores the callback.
  bool IsInterstitialReady(game::AdPlacement) override { return true; }
  void ShowInterstitial(game::AdPlacement) override {}
  // The action is kept instead of run, which opens a gap between the show and the close where a
  // test can look at sound, time and scene loads. A second show would replace the stored action.
  void ShowInterstitialWithPostCloseEvent(Action done, game::AdPlacement) override {
    ++shown;
    close = std::move(done);
  }
  void ShowAppOpenWithPostCloseEvent(Action) override {}
  void LoadRewarded() override {}
  bool IsRewardedReady() override { return false; }
  void ShowRewarded(Action, Action) override {}
  void LoadAppOpen() override {}
  bool IsAppOpenReady() override { return false; }
  void ShowAppOpen() override {}
  bool IsPlacementEnabled(game::AdPlacement) override { return true; }
};

// The using-declaration makes SetInstance public here, which lets the fixture put its own provider
// in place.
class HeldAdFacade : public game::AdsAdapter {
 public:
  using AdsAdapter::SetInstance;
};

class PauseMenuTest : public ::testing::Test {
 protected:
  // Both scene builders only count their runs. Loading Track and stepping once means a test begins
  // with trackLoads at 1, not 0.
  void SetUp() override {
    engine::log::setConsoleEnabled(false);
    engine::installAudio(eng, true);
    eng.scenes().registerScene("Track", [this](engine::Scene&) { ++trackLoads; });
    eng.scenes().registerScene("Garage", [this](engine::Scene&) { ++garageLoads; });
    eng.scenes().loadScene("Track");
    eng.step();
    // Records the key of each preference write, so a test can prove that an action saved nothing.
    prefs::store().setWriteListener([this](std::string_view key, const engine::PrefStore::Value*) {
      writes.emplace_back(key);
    });
  }
  void TearDown() override {
    // The listener captures the fixture, so it has to go before the fixture does.
    prefs::store().setWriteListener(nullptr);
    engine::log::setConsoleEnabled(true);
  }

  // The menu on its panel, with the controls whose click it plays.
  Pause_Menu* makeMenu() {
    GameObject* root = GameObject::create("Race Manager");
    controls = root->addComponent<Tervane::InputSystem>();
    click = root->addComponent<engine::AudioSource>();
    click->setPlayOnAwake(false);
    // The clip is 22050 * 60 samples at 22050 Hz, which is 60 s. That is far longer than the 2 s
    // that frames(8) steps, so a click does not run out while its count is being compared.
    click->setClip(engine::AudioClip::fromSamples("Click", std::vector<float>(22050 * 60, 0.1f), 1, 22050));
    controls->clickSound = click;
    menu = root->addComponent<Pause_Menu>();
    panel = GameObject::create("Pause Panel");
    // The panel starts hidden, so finding it active later proves that the pause opened it. It is a
    // root object of its own and does not go away with the menu.
    panel->setActive(false);
    menu->pauseMenu = panel;
    return menu;
  }

  engine::Toggle* toggle(const std::string& name, GameObject* parent) {
    return childOf(parent, name)->addComponent<engine::Toggle>();
  }

  // The ads root with a provider whose interstitial waits for the test.
  HeldAd* heldAds() {
    engine::GameObject::create("Dispatcher")->addComponent<game::MainThreadDispatcher>();
    GameObject* root = GameObject::create("Ads Root");
    // The root stays inactive until the facade's fields are set, so the facade does not come alive
    // with createIfMissing, the loading panel or the banner still unset.
    root->setActive(false);
    auto* facade = root->addComponent<HeldAdFacade>();
    facade->createIfMissing = false;
    GameObject* panelRoot = childOf(root, "Ads Loading Panel");
    facade->adsLoadingPanel = panelRoot->addComponent<game::CountdownController>();
    childOf(childOf(panelRoot, "Panel"), "Count")->addComponent<engine::Text>();
    bannerBg = childOf(root, "Banner Background");
    bannerBg->setActive(false);
    facade->bannerBg = bannerBg;
    root->setActive(true);
    auto* ad = childOf(root, "Held Ad")->addComponent<HeldAd>();
    // The provider goes in last, once the facade above it is active.
    HeldAdFacade::SetInstance(ad);
    return ad;
  }

  // Real time passes in 0.25 s frames whatever the time scale.
  void frames(int n) {
    // Eight frames make 2 s, enough to pass the 1 s pre-roll even while the game is paused.
    for (int i = 0; i < n; ++i) eng.step(0.25f);
  }

  engine::Engine eng;
  engine::LogCapture log;
  int trackLoads = 0, garageLoads = 0;
  std::vector<std::string> writes;
  // makeMenu fills these with objects that belong to the engine. A loop that destroys the menu
  // must call makeMenu again before it uses them.
  Tervane::InputSystem* controls = nullptr;
  engine::AudioSource* click = nullptr;
  Pause_Menu* menu = nullptr;
  GameObject* panel = nullptr;
  GameObject* bannerBg = nullptr;
};

// ---- opening ----------------------------------------------------------------

TEST_F(PauseMenuTest, PauseOpensOnlyAfterTheStartAndKeepsTheSound) {
  for (bool started : {false, true}) {
    SCOPED_TRACE(started ? "started" : "before the start");
    // The time scale is not part of the menu object, so each pass sets it back before it builds a
    // new one.
    engine::Time::setTimeScale(1.0f);
    makeMenu()->raceIsStarted = started;
    eng.step();
    // 0.6 is neither silent nor full, so a pause that muted or restored the sound would show.
    engine::AudioListener::setVolume(0.6f);
    menu->Pause();
    EXPECT_EQ(engine::Time::timeScale(), started ? 0.0f : 1.0f);
    EXPECT_EQ(panel->activeSelf(), started);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.6f);
    engine::destroy(&menu->gameObject());
    eng.step();
  }
}

TEST_F(PauseMenuTest, AMissingPanelIsLoggedOnceAndThePauseStillHolds) {
  // A handler without its slider must not overwrite this value, which is checked again at the end.
  prefs::setFloat("accelSensibility", 7.0f);
  makeMenu()->pauseMenu = nullptr;
  menu->raceIsStarted = true;
  eng.step();
  menu->Pause();
  // The second call would log the missing panel again if the warning were not held to one.
  menu->Pause();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "no panel"), 1);
  menu->Open_ControlsTab(true);  // no tab objects: nothing to do
  menu->Accelometer_Sensibility();
  menu->Accelometer_Sensibility();
  menu->Music_Volume();
  // The three slider handler calls above leave two warnings between them, not three.
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "slider"), 2);
  EXPECT_FLOAT_EQ(prefs::getFloat("accelSensibility"), 7.0f);
  EXPECT_FALSE(prefs::hasKey("Music"));
}

TEST_F(PauseMenuTest, RaceInfoComesFromTheRaceAndTheScene) {
  makeMenu();
  // The race sits on the menu's own object, as in the restart case with a race further down.
  auto* race = menu->gameObject().addComponent<Tervane::Race_Manager>();
  race->totalLaps = 5;
  race->opponentCount = 7;
  auto label = [](const char* name) { return GameObject::create(name)->addComponent<engine::Text>(); };
  menu->lapsVal = label("Laps");
  menu->opponentsVal = label("Opponents");
  menu->trackNameVal = label("Track");
  menu->raceIsStarted = true;
  // No frame is stepped after the labels are assigned, so it must be this call that fills them.
  menu->Pause();
  EXPECT_EQ(menu->lapsVal->text(), "5");
  EXPECT_EQ(menu->opponentsVal->text(), "7");
  // The name is that of the active scene, which SetUp loaded as Track.
  EXPECT_EQ(menu->trackNameVal->text(), "Track");
}

// ---- control types ----------------------------------------------------------

// A control-type toggle that turns on saves the type its name stands for;
// with nothing selected, the saved type stays.
TEST_F(PauseMenuTest, ToggleNamesGiveControlTypes) {
  struct Case {
    // No value means that nothing is selected in the event system; the expected 1 is then the type
    // saved at the top of the pass.
    std::optional<std::string> selected;
    int expected;
  };
  // Names match on a part of the word and without regard to case: "My_ACCEL_switch" gives 2 and
  // "Big JoyStick button" gives 1. A name with no known part, such as "Anything", gives 0, the
  // same as the arrow toggle.
  const Case cases[] = {
      {"Toggle_Tilt", 2},       {"Toggle_joystick", 1},      {"Toggle_Arrow", 0}, {"My_ACCEL_switch", 2},
      {"Accelerometer", 2},     {"Big JoyStick button", 1},  {"Anything", 0},     {std::nullopt, 1},
  };
  makeMenu();
  auto* events = GameObject::create("EventSystem")->addComponent<engine::EventSystem>();
  eng.step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected.value_or("(nothing selected)"));
    // Each pass starts from type 1, so a result of 0 or 2 can only come from this pass's toggle.
    prefs::setInt("ControlType", 1);
    events->setSelectedGameObject(c.selected ? GameObject::create(*c.selected) : nullptr);
    menu->Set_ControlType(false);
    EXPECT_EQ(prefs::getInt("ControlType"), 1) << "a toggle turning off changes nothing";
    menu->Set_ControlType(true);
    EXPECT_EQ(prefs::getInt("ControlType"), c.expected);
    // Type 1 sets only the wheel flag and type 2 only the tilt flag; type 0 leaves both off.
    EXPECT_EQ(controls->sWheelControl, c.expected == 1) << "applied to the controls";
    EXPECT_EQ(controls->accelInput, c.expected == 2);
  }
  // An int argument picks the overload that takes the type itself, not the toggle's on state.
  // Valid types run from 0 to 2, so 9 becomes 2 and -3 becomes 0.
  menu->Set_ControlType(9);
  EXPECT_EQ(prefs::getInt("ControlType"), 2) << "clamped";
  menu->Set_ControlType(-3);
  EXPECT_EQ(prefs::getInt("ControlType"), 0);
}

// The dropdowns named for the controls and the three toggles show the saved
// type; a type past the last shows the dropdowns at the last and no toggle on.
TEST_F(PauseMenuTest, ThePanelShowsTheSavedControlType) {
  struct Case {
    std::optional<int> saved;
    int dropdown;
    const char* on;  // the toggle that is on, or null
  };
  const Case cases[] = {
      {std::nullopt, 0, "Toggle_Arrow"}, {1, 1, "Toggle_joystick"}, {2, 2, "Toggle_Tilt"}, {7, 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved ? std::to_string(*c.saved) : "none saved");
    if (c.saved)
      prefs::setInt("ControlType", *c.saved);
    else
      prefs::deleteKey("ControlType");
    makeMenu();
    GameObject* tab = childOf(panel, "Controls Tab");
    tab->setActive(false);  // inactive ones count too
    auto* controlsChoice = childOf(tab, "ControlType Dropdown")->addComponent<engine::Dropdown>();
    controlsChoice->addOptions({"Arrows", "Joystick", "Tilt"});
    // This dropdown's name does not speak of the controls, so its value has to stay at 0 even when
    // the saved type is 1 or 2.
    auto* other = childOf(tab, "Quality Dropdown")->addComponent<engine::Dropdown>();
    other->addOptions({"Low", "High"});
    std::vector<engine::Toggle*> toggles{toggle("Toggle_Arrow", tab), toggle("Toggle_joystick", tab),
                                         toggle("Toggle_Tilt", tab), toggle("Toggle_Other", tab)};
    // An unrelated toggle starts on, so switching off every toggle in the panel would be caught.
    toggles.back()->setIsOnWithoutNotify(true);
    int changes = 0;
    // The dropdown must take its value silently; a raised event would count as a choice by the
    // player.
    controlsChoice->onValueChanged.addListener([&](int) { ++changes; });
    menu->raceIsStarted = true;
    menu->Pause();
    EXPECT_EQ(controlsChoice->value(), c.dropdown);
    EXPECT_EQ(other->value(), 0);
    EXPECT_EQ(changes, 0);
    for (engine::Toggle* t : toggles) {
      const std::string& name = t->gameObject().name();
      // For the saved type 7, c.on is null and only Toggle_Other may still be on.
      EXPECT_EQ(t->isOn(), name == "Toggle_Other" || (c.on && name == c.on)) << name;
    }
    // The default of -1 tells a missing key from a saved 0. Showing the panel does not clamp what
    // is stored: 7 is displayed as 2 but stays 7.
    EXPECT_EQ(prefs::getInt("ControlType", -1), c.saved.value_or(0)) << "a missing type is saved as 0";
    engine::destroy(&menu->gameObject());
    // The panel is not a child of the menu, so it is destroyed separately; otherwise its dropdowns
    // and toggles would still be there in the next pass.
    engine::destroy(panel);
    eng.step();
  }
}

// The scene's own listeners of the matching toggle hear of it once; the
// menu's handler on the same toggle returns, so nothing is saved.
TEST_F(PauseMenuTest, OpeningRaisesTheMatchingTogglesEventOnceAndSavesNothing) {
  prefs::setInt("ControlType", 1);
  makeMenu();
  std::vector<int> heard(3, 0);
  const char* names[] = {"Toggle_Arrow", "Toggle_joystick", "Toggle_Tilt"};
  for (int i = 0; i < 3; ++i) {
    engine::Toggle* t = toggle(names[i], panel);
    // An on event adds 1 and an off event adds 100, so {0, 1, 0} means exactly one on event for
    // the joystick toggle and no off event anywhere.
    t->onValueChanged.addListener([&heard, i](bool on) { heard[static_cast<std::size_t>(i)] += on ? 1 : 100; });
    // The Ref lets the listener notice that the menu is gone, which a raw pointer could not.
    t->onValueChanged.addListener([m = engine::Ref<Pause_Menu>(menu)](bool on) {
      if (m) m->Set_ControlType(on);
    });
  }
  eng.step();  // the menu's start shows the type once already
  std::fill(heard.begin(), heard.end(), 0);
  // This drops the keys written by the setup above and by the menu's start, leaving only what
  // Pause writes.
  writes.clear();
  const int clicks = click->oneShotCount();
  menu->raceIsStarted = true;
  menu->Pause();
  EXPECT_EQ(heard, (std::vector<int>{0, 1, 0}));
  // The streamed message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(writes.empty()) << writes.front();
  EXPECT_EQ(click->oneShotCount(), clicks) << "no click either";
}

// ---- sliders and tabs -------------------------------------------------------

TEST_F(PauseMenuTest, SlidersShowTheSavedValuesAndSaveAndApplyTheirs) {
  prefs::setFloat("accelSensibility", 4.0f);
  prefs::setFloat("Music", 0.3f);
  makeMenu();
  auto slider = [](const char* name) {
    auto* s = GameObject::create(name)->addComponent<engine::Slider>();
    // The range has to reach past 12.5, or the slider would clamp the tilt value set below.
    s->setMaxValue(20);
    return s;
  };
  menu->AccelSensibility = slider("Tilt");
  menu->musicVolume = slider("Music");
  auto* music = GameObject::create("Music")->addComponent<engine::AudioSource>();
  // Music_Volume is given no source directly; the settings object in the scene is what holds it.
  GameObject::create("Settings")->addComponent<game::Load_Settings>()->music = music;
  menu->raceIsStarted = true;
  menu->Pause();
  EXPECT_FLOAT_EQ(menu->AccelSensibility->value(), 4.0f);
  EXPECT_FLOAT_EQ(menu->musicVolume->value(), 0.3f);

  // The value is set silently and the handler called by hand, so the handler has to read the
  // slider itself and runs exactly once.
  menu->AccelSensibility->setValueWithoutNotify(12.5f);
  menu->Accelometer_Sensibility();
  EXPECT_FLOAT_EQ(prefs::getFloat("accelSensibility"), 12.5f);
  EXPECT_FLOAT_EQ(controls->accelSensibility, 12.5f);
  EXPECT_FALSE(prefs::store().dirty()) << "flushed";

  menu->musicVolume->setValueWithoutNotify(0.8f);
  menu->Music_Volume();
  EXPECT_FLOAT_EQ(prefs::getFloat("Music"), 0.8f);
  EXPECT_FLOAT_EQ(music->volume(), 0.8f);
}

TEST_F(PauseMenuTest, TabsShowOneSideAndClick) {
  makeMenu();
  eng.step();
  GameObject* controlsPage = childOf(panel, "Controls");
  GameObject* displayPage = childOf(panel, "Display");
  // The null entry stands for an unassigned slot in the tab's list, which must be skipped without
  // stopping the rest.
  menu->controlsTab = {controlsPage, nullptr};
  menu->displayTab = {displayPage};
  // The repeated true shows that the click belongs to the call and not to a change of tab.
  for (bool open : {false, true, true}) {
    const int clicks = click->oneShotCount();
    menu->Open_ControlsTab(open);
    EXPECT_EQ(controlsPage->activeSelf(), open);
    EXPECT_EQ(displayPage->activeSelf(), !open);
    EXPECT_EQ(click->oneShotCount(), clicks + 1);
  }
}

// ---- exits ------------------------------------------------------------------

// Restart and exit mute, give time back and click before the ad; they load
// only in its close action. Time comes back at the race's own scale.
TEST_F(PauseMenuTest, RestartAndExitMuteAndGiveTimeBackBeforeTheAdAndLoadInItsClose) {
  struct Case {
    bool exit;
    bool race;
  };
  for (Case c : {Case{false, false}, Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(testing::Message() << (c.exit ? "exit" : "restart") << (c.race ? " with a race" : ""));
    // The exit case leaves Garage active and the others reload Track, so each pass loads Track
    // afresh and only then sets the counters to zero.
    eng.scenes().loadScene("Track");
    eng.step();
    trackLoads = garageLoads = 0;
    HeldAd* ad = heldAds();
    makeMenu();
    // 0.75 differs from both the paused 0 and the default 1, so the check shows which source the
    // scale came from.
    if (c.race) menu->gameObject().addComponent<Tervane::Race_Manager>()->timeScale = 0.75f;
    menu->raceIsStarted = true;
    frames(1);
    menu->Pause();
    engine::AudioListener::setVolume(1.0f);
    const int clicks = click->oneShotCount();
    c.exit ? menu->Exit() : menu->Restart();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.race ? 0.75f : 1.0f);
    EXPECT_EQ(click->oneShotCount(), clicks + 1);
    frames(8);  // the 1 s pre-roll, then the ad
    ASSERT_EQ(ad->shown, 1);
    EXPECT_EQ(trackLoads + garageLoads, 0) << "nothing loads before the close";
    // Hiding the banner just before the close means that, if it is active afterwards, the close
    // path turned it on.
    bannerBg->setActive(false);
    ad->close();
    frames(2);
    EXPECT_EQ(trackLoads, c.exit ? 0 : 1);
    EXPECT_EQ(garageLoads, c.exit ? 1 : 0);
    EXPECT_EQ(eng.scenes().activeSceneName(), c.exit ? "Garage" : "Track");
    if (c.exit) {
      EXPECT_TRUE(bannerBg->activeSelf()) << "the exit brings the banner back";
    }
    // The ad's parent is the ads root, so this removes the facade, loading panel, banner and
    // provider together before the next pass builds new ones.
    engine::destroy(&ad->gameObject().transform().parent()->gameObject());
    eng.step();
  }
}

// Resume keeps the game paused while the ad runs; its close gives back full
// volume, the race's time scale and hides the panel.
TEST_F(PauseMenuTest, ResumeGivesSoundAndTimeBackOnlyInTheAdsClose) {
  HeldAd* ad = heldAds();
  makeMenu();
  menu->raceIsStarted = true;
  frames(1);
  menu->Pause();
  // 0.4 can be told from both the mute of the other exits and the full volume that the close sets.
  engine::AudioListener::setVolume(0.4f);
  menu->Resume();
  frames(8);
  ASSERT_EQ(ad->shown, 1);
  // The pre-roll has run and the ad is up although game time stands still.
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.4f);
  EXPECT_TRUE(panel->activeSelf());
  // Taken after Resume and before the close, so the one extra click counted below comes from the
  // close action.
  const int clicks = click->oneShotCount();
  ad->close();
  frames(1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(click->oneShotCount(), clicks + 1);
  // The single load is the one from SetUp.
  EXPECT_EQ(trackLoads, 1) << "no load";
}

// Without an ads provider every exit does its work at once.
TEST_F(PauseMenuTest, WithoutAdsTheExitsWorkAtOnce) {
  makeMenu()->raceIsStarted = true;
  eng.step();
  menu->Pause();
  menu->Resume();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(panel->activeSelf());
  // Pausing again after a resume puts the menu back in its paused state, so Exit is tried from
  // there too.
  menu->Pause();
  menu->Exit();
  // The scene change takes effect in a step, so the name is read only after one.
  eng.step();
  EXPECT_EQ(eng.scenes().activeSceneName(), "Garage");
}

}  // namespace
