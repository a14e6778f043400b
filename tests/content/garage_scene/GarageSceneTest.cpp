/*
 * Plays the garage the way a player does: widgets are pressed at their place on the screen, and
 * the saved preferences, visible panels and live objects are checked afterwards. The fixture loads
 * the garage scene once as a first start; tests that need a known player or other savings write
 * the preferences and load the scene again through returning(). Pointer and key events go through
 * the event system, so a widget that is hidden or covered does not react. The tests with ads also
 * build the ads root, which must be active before the reload. Frame counts stand for time, with 60
 * frames to a second.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "content/ads/AdsConfigurationAsset.h"
#include "content/ads/AdsRoot.h"
#include "content/cars/CarData.h"
#include "content/garage_scene/GarageScene.h"
#include "content/tracks/LevelList.h"
#include "content/tracks/TrackScene.h"
#include "content/widgets/PressFeedback.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputModule.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/services/AdvertisingService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/ads/AdSafetyManager.h"
#include "game/ads/AdUnitProvider.h"
#include "game/ads/AdsAdapter.h"
#include "game/ads/FullscreenAdState.h"
#include "game/ads/RewardScreenController.h"
#include "game/garage/CarSelect.h"
#include "game/garage/LevelSelect.h"
#include "game/garage/MainUtility.h"
#include "game/racing/race/Race_Manager.h"
#include "game/racing/vehicle/EasyCarAudio.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/startup/MainThreadDispatcher.h"
#include "tests/support/FastTyping.h"

using engine::GameObject;
namespace Prefs = engine::SavedPrefs;

namespace {

class GarageSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Input, audio and the interface are installed before the first scene load, since the scene's
    // objects use them from the start.
    engine::installInput(eng);
    engine::installAudio(eng, true);
    engine::installUi(eng);
    eng.scenes().registerScene(content::kGarageSceneName, content::buildGarageScene);
    // The tracks are registered as empty scenes, so that a race can be started by name without
    // building a track. The test that needs a real track registers its builder itself.
    for (std::string_view track : content::kLevelList)
      eng.scenes().registerScene(std::string(track), [](engine::Scene&) {});
    // Added before the first load, so the list begins with the garage loaded here; a test that
    // calls returning() has it twice.
    eng.scenes().addSceneLoadedListener([this](engine::Scene&) { scenes.push_back(eng.scenes().activeSceneName()); });
    start();
  }
  // Loading destroys the objects of the previous garage, so the menu pointer is looked up afresh
  // each time. Pointers a test took before a reload must not be used after it.
  void start() {
    eng.scenes().loadScene(content::kGarageSceneName);
    eng.runFrames(2);
    menu = engine::findObjectOfType<game::MainUtility>();
    ASSERT_NE(menu, nullptr);
  }
  // A returning player, past the name screen.
  void returning() {
    // 3 is the value the name screen itself saves when the player presses OK.
    Prefs::setInt("PlayerNameEntered", 3);
    Prefs::setString("PlayerName", "Ace");
    // The scene has already started once in SetUp without these values, so it has to be loaded
    // again to read them.
    start();
  }
  engine::Vector2 centreOf(GameObject* widget) {
    // The layout is brought up to date first, as a panel opened in this frame may not have its
    // final corners yet.
    engine::Canvas::forceUpdateCanvases();
    const auto corners = widget->getComponent<engine::RectTransform>()->worldCorners();
    // Corners 0 and 2 lie opposite each other, so their mean is the middle: (100, 50) and (300,
    // 90) give (200, 70).
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }
  // Presses and releases the left button over the middle of a widget.
  void click(GameObject* widget) {
    ASSERT_NE(widget, nullptr);
    // An inactive widget fails here with its name, rather than as a press that lands on whatever
    // lies at that point.
    ASSERT_TRUE(widget->activeInHierarchy()) << widget->name();
    const engine::Vector2 at = centreOf(widget);
    // The press goes to a place, not to the widget, so something drawn on top receives it instead.
    // The buy test depends on this.
    engine::EventSystem::current()->pointerDown(-1, at);
    engine::EventSystem::current()->pointerUp(-1, at);
    eng.runFrames(1);
  }
  // Takes the first object of that name. Names such as Back occur on several screens, so those
  // buttons are looked up beneath their own screen.
  void click(const std::string& name) { click(named(name)); }
  // Objects by exact name, inactive ones included.
  static GameObject* named(const std::string& name) {
    GameObject* found = nullptr;
    for (GameObject* root : engine::Engine::current()->activeScene().roots()) {
      // Returning true ends the walk below this root, and the check after it ends the loop over
      // the roots. The result is null when nothing matches.
      root->visit(true, [&](const GameObject& g) {
        if (g.name() != name) return false;
        found = const_cast<GameObject*>(&g);
        return true;
      });
      if (found) break;
    }
    return found;
  }
  // True when the object and its parents are active; an object that does not exist counts as not
  // shown.
  static bool shown(const std::string& name) {
    GameObject* g = named(name);
    return g && g->activeInHierarchy();
  }

  engine::Engine eng;
  game::MainUtility* menu = nullptr;
  std::vector<std::string> scenes;
};

}  // namespace

TEST_F(GarageSceneTest, FirstStartAsksForTheNameAndShowsTheCoins) {
  // A new player has 1400 coins, which the label shortens to thousands with one decimal.
  EXPECT_EQ(menu->CoinTextTotalScores->text(), "1.4k");
  EXPECT_EQ(menu->playerNameDisplay->text(), "Player");
  ASSERT_TRUE(named("nameScreen")->activeSelf());

  // The field starts with the default name; the player erases it first.
  click("Name Input");
  // Six presses, one for each letter of the default name Player.
  for (int i = 0; i < 6; ++i) engine::EventSystem::current()->pressKey(engine::KeyCode::Backspace);
  engine::EventSystem::current()->typeText("  Ace ");
  click("OK");
  // The spaces typed around the name are gone in the saved value.
  EXPECT_EQ(Prefs::getString("PlayerName"), "Ace");
  EXPECT_EQ(Prefs::getInt("PlayerNameEntered"), 3);
  EXPECT_FALSE(named("nameScreen")->activeSelf());
  EXPECT_EQ(menu->playerNameDisplay->text(), "Ace");
}

// The same typing test with different names, one of them holding letters that take more than one
// byte in UTF-8.
class GarageNameTyping : public GarageSceneTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GarageNameTyping, AFastTypedNameIsTheNameSaved) {
  click("Name Input");
  // "Player" erased and the name typed in one burst, a key a millisecond.
  typing_test::typeFast(eng, std::string(6, '\b') + GetParam());
  // The field is checked before OK is pressed, which separates letters lost while typing from a
  // fault in saving.
  EXPECT_EQ(menu->playerNameInput->text(), GetParam());
  click("OK");
  EXPECT_EQ(Prefs::getString("PlayerName"), GetParam());
  EXPECT_EQ(menu->playerNameDisplay->text(), GetParam());
}

// Test names keep the ASCII letters of the name.
INSTANTIATE_TEST_SUITE_P(Names, GarageNameTyping, ::testing::Values("zyx", "Bob", "Zoë Núñez"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // Test names may hold letters, digits and underscores. The bytes of
                           // accented letters and the space are left out, so "Zoë Núñez" becomes
                           // ZoNez. The cast matters because isalpha must not be given a negative
                           // char.
                           std::string name;
                           for (const char* c = info.param; *c; ++c)
                             if (std::isalpha(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

TEST_F(GarageSceneTest, ExitMenuOpensFromItsButtonAndEscapeAndQuits) {
  // On a first start the name screen is still open, so it is accepted with the default name before
  // the menu is used.
  click("OK");
  GameObject* exitMenu = named("exitMenu");
  click("Quit");
  EXPECT_TRUE(exitMenu->activeSelf());
  click("No");
  EXPECT_FALSE(exitMenu->activeSelf());

  // Escape goes in through the input module, not the event system, and gets a few frames to be
  // seen.
  engine::InputInjector::tapKey(engine::KeyCode::Escape);
  eng.runFrames(3);
  ASSERT_TRUE(exitMenu->activeSelf());
  // Opening the menu must not quit by itself; the request comes with Yes.
  EXPECT_FALSE(engine::Application::quitRequested());
  click("Yes");
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(GarageSceneTest, TheDisplayCarStandsOnTheTurningTableWithItsClutchHeldAndSoundOff) {
  returning();
  // One second for the car to come to rest, so that the position taken next is its resting place.
  eng.runFrames(60);
  std::vector<GameObject*> cars = GameObject::findGameObjectsWithTag("Player");
  // Exactly one: the garage loaded in SetUp had a display car too, which must be gone after the
  // reload.
  ASSERT_EQ(cars.size(), 1u);
  GameObject* car = cars.front();
  auto* controller = car->getComponent<Tervane::EasyCarController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->Clutch);
  EXPECT_FALSE(car->getComponent<Tervane::EasyCarAudio>()->enabled());
  const engine::Vector3 at = car->transform().position();
  const float heading = car->transform().eulerAngles().y;
  eng.runFrames(60);
  // It turns where it stands, resting on the table's top.
  EXPECT_NEAR(car->transform().position().x, at.x, 0.02f);
  EXPECT_NEAR(car->transform().position().z, at.z, 0.02f);
  EXPECT_NEAR(car->transform().position().y, 0.16f, 0.05f);
  // The angle may pass 360 degrees meanwhile. Turning from 355 to 5 gives a difference of 350,
  // which still counts as turned.
  EXPECT_GT(std::abs(car->transform().eulerAngles().y - heading), 5.0f);
}

TEST_F(GarageSceneTest, TheTurningTableStopsWhileAFullScreenAdIsOnItsWay) {
  const content::AdsRoot ads = content::buildAdsRoot();
  // Switched on before the garage is loaded again, in the order that the boot follows.
  ads.root->setActive(true);
  returning();
  // Looked up after the reload, as the earlier display car no longer exists.
  GameObject* car = GameObject::findGameObjectsWithTag("Player").front();
  const auto heading = [&] { return car->transform().eulerAngles().y; };
  // The table is hidden within the call itself, with no frame needed, and the heading then has to
  // hold still for half a second.
  ads.safety->PrepareForAdLoad(false);
  EXPECT_FALSE(shown("Turntable"));
  const float before = heading();
  eng.runFrames(30);
  EXPECT_FLOAT_EQ(heading(), before);
  ads.safety->RestoreAfterAdLoad();
  EXPECT_TRUE(shown("Turntable"));
  eng.runFrames(30);
  EXPECT_NE(heading(), before);
}

TEST_F(GarageSceneTest, TheMenuMusicLoopsAtTheSavedVolume) {
  auto* music = named("Menu Music")->getComponent<engine::AudioSource>();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop());
  // Nothing has been saved for the music in this test, so this is the volume a new player starts
  // with.
  EXPECT_FLOAT_EQ(music->volume(), 0.7f);
}

TEST_F(GarageSceneTest, ButtonsDarkenAndShrinkWhileHeld) {
  returning();
  GameObject* play = named("Play");
  auto* button = play->getComponent<engine::Button>();
  const engine::Color normal = button->targetGraphic()->drawColor();
  const engine::Vector2 at = centreOf(play);
  engine::EventSystem::current()->pointerDown(-1, at);
  // Held down for one frame without a release, because a full click would already open the next
  // screen.
  eng.runFrames(1);
  EXPECT_LT(button->targetGraphic()->drawColor().r, normal.r);
  EXPECT_FLOAT_EQ(play->transform().localScale().x, content::widgets::PressFeedback::kPressedScale);
  // Dragged off and let go: nothing is pressed, the button is back.
  engine::EventSystem::current()->pointerUp(-1, {-100, -100});
  eng.runFrames(1);
  EXPECT_FLOAT_EQ(play->transform().localScale().x, 1.0f);
  // The menu is still there: a release away from the button does not count as a click.
  EXPECT_TRUE(shown("Main Menu Screen"));
}

TEST_F(GarageSceneTest, NoTextIsSmallerThanEighteen) {
  returning();
  // Inactive children are included, so the texts of screens and panels that have not been opened
  // are measured as well.
  for (GameObject* root : eng.activeScene().roots())
    for (engine::Text* t : root->getComponentsInChildren<engine::Text>(true))
      EXPECT_GE(t->fontSize(), 18) << t->gameObject().name();
}

// The cog opens the settings on the controls tab; both tabs switch, a change
// applies at once, and back returns to the menu.
TEST_F(GarageSceneTest, TheSettingsScreenOpensFromTheCogAndItsChangesApplyAtOnce) {
  returning();
  GameObject* screen = named("Settings Screen");
  // Looks beneath the settings screen, because other screens have children of the same name.
  const auto inScreen = [screen](const std::string& name) { return &screen->transform().find(name)->gameObject(); };
  const auto below = [](GameObject* g, const std::string& name) { return &g->transform().find(name)->gameObject(); };
  // Six flags, three for each tab: its page, its mark when chosen and its mark when not. True,
  // true, false, then false, false, true means that the controls tab is open.
  const auto tabs = [] {
    return std::vector<bool>{shown("Controls Page"), shown("Controls Tab On"), shown("Controls Tab Off"),
                             shown("Display Page"),  shown("Display Tab On"),  shown("Display Tab Off")};
  };
  EXPECT_FALSE(screen->activeSelf());
  click("Settings");
  eng.runFrames(20);  // past the fade
  EXPECT_TRUE(shown("Settings Screen"));
  EXPECT_FALSE(shown("Main Menu Screen"));
  EXPECT_EQ(tabs(), (std::vector<bool>{true, true, false, false, false, true}));

  // Everything lies on the screen.
  const auto onScreen = [](const char* page) {
    SCOPED_TRACE(page);
    // A tab switched in this frame needs its layout brought up to date before its corners are
    // compared.
    engine::Canvas::forceUpdateCanvases();
    const auto bounds = named("Garage UI")->getComponent<engine::RectTransform>()->worldCorners();
    for (engine::Graphic* g : named(page)->getComponentsInChildren<engine::Graphic>()) {
      const auto c = g->rectTransform().worldCorners();
      // Corner 0 is the lower left and corner 2 the upper right. Half a unit of slack allows for
      // rounding at the edges.
      EXPECT_TRUE(c[0].x >= bounds[0].x - 0.5f && c[0].y >= bounds[0].y - 0.5f && c[2].x <= bounds[2].x + 0.5f &&
                  c[2].y <= bounds[2].y + 0.5f)
          << g->gameObject().name();
    }
  };
  onScreen("Controls Page");

  // The first run's arrows; tilt chosen on its switch.
  EXPECT_TRUE(named("Arrow Toggle")->getComponent<engine::Toggle>()->isOn());
  click("Tilt Toggle");
  EXPECT_EQ(Prefs::getInt("ControlType"), 2);
  // Choosing tilt switches the arrows off, and the dropdown follows as well: the switches and the
  // dropdown are two views of one saved value.
  EXPECT_FALSE(named("Arrow Toggle")->getComponent<engine::Toggle>()->isOn());
  EXPECT_EQ(named("Control Type")->getComponent<engine::Dropdown>()->value(), 2);
  EXPECT_EQ(named("Tilt Sensitivity Value")->getComponent<engine::Text>()->text(), "100");

  click("Display Tab");
  EXPECT_EQ(tabs(), (std::vector<bool>{false, false, true, true, true, false}));
  onScreen("Display Page");
  // A switch that is off shows off once the screen has faded in.
  const auto lit = [&](const char* name) {
    // The mark of a switch stays an active object and is hidden through its alpha, so the alpha is
    // measured rather than the active flag.
    return below(named(name), "On")->getComponent<engine::Graphic>()->alphaFactor() > 0.5f;
  };
  EXPECT_TRUE(lit("Trees"));
  // The state of the toggle and its drawn mark are checked separately, since a mark could stay lit
  // on a switch that is off.
  EXPECT_FALSE(named("FPS Counter")->getComponent<engine::Toggle>()->isOn());
  EXPECT_FALSE(lit("FPS Counter"));
  click("FPS Counter");
  EXPECT_EQ(Prefs::getInt("Show FPS"), 3);
  EXPECT_TRUE(lit("FPS Counter"));

  // Motion blur on and off again on the garage's own volume, at once.
  auto* blur = engine::findObjectOfType<engine::PostProcessVolume>()->profile->tryGet<engine::MotionBlur>();
  auto* blurChoice = named("Motion Blur")->getComponent<engine::Dropdown>();
  // Setting the dropdown's value triggers the same change as a player's choice. The effect is read
  // straight after, with no frame in between.
  EXPECT_FALSE(blur->active);
  blurChoice->setValue(1);
  EXPECT_TRUE(blur->active);
  EXPECT_EQ(Prefs::getInt("MotionBlur"), 1);
  blurChoice->setValue(0);
  EXPECT_FALSE(blur->active);

  // A press in the middle of the music slider: half volume, at once.
  auto* music = named("Menu Music")->getComponent<engine::AudioSource>();
  click("Music Volume");
  // The real slider value is kept, as the press lands near 0.5 and not exactly on it. The music
  // source and the preference are then compared with that value.
  const float volume = named("Music Volume")->getComponent<engine::Slider>()->value();
  EXPECT_NEAR(volume, 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(music->volume(), volume);
  EXPECT_FLOAT_EQ(Prefs::getFloat("Music"), volume);

  click("Controls Tab");
  EXPECT_EQ(tabs(), (std::vector<bool>{true, true, false, false, false, true}));
  click(inScreen("Back"));
  EXPECT_FALSE(shown("Settings Screen"));
  EXPECT_TRUE(shown("Main Menu Screen"));
  // Opened again, it shows what was chosen.
  click("Settings");
  EXPECT_TRUE(named("Tilt Toggle")->getComponent<engine::Toggle>()->isOn());
  // Opening the screen again must not set the volume back to its default.
  EXPECT_FLOAT_EQ(music->volume(), volume);
}

TEST_F(GarageSceneTest, TracksAreBoughtAndChosenOnTheLevelSelect) {
  returning();
  click("Play");
  EXPECT_FALSE(shown("Main Menu Screen"));
  ASSERT_TRUE(shown("Level Select"));
  EXPECT_TRUE(shown("Level Background"));
  // The shortfall panel hangs on the level screen and not inside the purchase panel, which stays
  // open beneath it until it is cancelled below.
  EXPECT_EQ(named("Track Shortfall")->transform().parent()->gameObject().name(), "Level Select");

  // A new player's wallet of 1400 buys the second track (800), not the third.
  click("Track 1");
  EXPECT_TRUE(shown("Track Purchase"));
  // A locked track leads to its purchase and must not open the race settings.
  EXPECT_FALSE(shown("Difficulty_Settings"));
  click("Unlock");
  // 1400 - 800 = 600, and the track is marked as owned with a 3. The remaining 600 does not pay
  // for the next track.
  EXPECT_EQ(Prefs::getInt("TotalScores"), 600);
  EXPECT_EQ(Prefs::getInt("Level1"), 3);
  EXPECT_FALSE(shown("Track Purchase"));
  click("Track 2");
  click("Unlock");
  EXPECT_TRUE(shown("Track Shortfall"));
  // A purchase that fails must leave the coins untouched.
  EXPECT_EQ(Prefs::getInt("TotalScores"), 600);
  click("Shortfall OK");
  click("Cancel Unlock");

  click("Track 1");
  // The same press that opened the purchase before now chooses the track, because it is owned.
  EXPECT_EQ(Prefs::getInt("LevelID"), 1);
  EXPECT_TRUE(shown("Difficulty_Settings"));
  EXPECT_TRUE(shown("Track Preview"));
  click("Lap_Plus_Button");
  click("Opponent_Plus_Button");
  click("Opponent_Plus_Button");
  // One press of plus gives 4 laps, so the count starts at 3; the race test below presses minus
  // once and gets 2. Two presses bring the opponents to 5.
  EXPECT_EQ(Prefs::getInt("RaceLapCount"), 4);
  EXPECT_EQ(Prefs::getInt("RaceOpponentCount"), 5);
  click("Next");
  EXPECT_FALSE(shown("Level Select"));
  EXPECT_TRUE(shown("Car Select"));
  // And back again.
  click(&named("Car Select")->transform().find("Back")->gameObject());
  EXPECT_TRUE(shown("Level Select"));
  click(&named("Level Select")->transform().find("Back")->gameObject());
  EXPECT_TRUE(shown("Main Menu Screen"));
}

TEST_F(GarageSceneTest, ACarToBuyCoversSelectAndIsBoughtThroughItsPanel) {
  // Saved before the garage is loaded again, so the scene starts with these coins.
  Prefs::setInt("TotalScores", 2600);
  returning();
  click("Play");
  click("Track 0");
  click("Next");
  auto* garage = engine::findObjectOfType<game::CarSelect>();
  click("Next Car");
  // The garage opens on car 1, the first playable one, so one step forward gives 2.
  ASSERT_EQ(garage->ID, 2);
  EXPECT_TRUE(shown("Price Tag"));
  EXPECT_FALSE(shown("Customize"));
  // Pressing where select sits presses buy instead.
  click("Select");
  EXPECT_TRUE(shown("Car Purchase"));
  // The race did not start, so the press really went to the button lying on top.
  EXPECT_EQ(eng.scenes().activeSceneName(), "Garage");
  click("Confirm Buy");
  EXPECT_EQ(Prefs::getInt("Car2"), 3);
  // The price is read from the car list, so changing it does not break this check while 2600 still
  // covers it.
  EXPECT_EQ(Prefs::getInt("TotalScores"), 2600 - content::carList()[2].price);
  EXPECT_FALSE(shown("Price Tag"));
  EXPECT_FALSE(shown("Buy"));
  click("Next Car");
  // The next car costs more than the coins left over, so confirming brings up the shortfall panel.
  click("Buy");
  click("Confirm Buy");
  EXPECT_TRUE(shown("Car Shortfall"));
}

TEST_F(GarageSceneTest, CustomisationFindsItsOptionsAndBackLeavesItFirst) {
  returning();
  click("Play");
  click("Track 0");
  click("Next");
  auto* garage = engine::findObjectOfType<game::CarSelect>();
  click("Customize");
  // The mode switches within the click, and the checks on panels and views below all belong to
  // this mode.
  ASSERT_EQ(garage->garageMode, game::CarSelect::GarageMode::Customization);
  std::vector<std::string> options;
  for (const auto& o : garage->customizationOptionButtons) options.push_back(o.optionName);
  // The names are compared with their order and exact spelling, including the small letter of
  // hood.
  EXPECT_EQ(options, (std::vector<std::string>{"Spoiler", "Rims", "Neon", "hood", "ColorPicker", "Suspension"}));
  EXPECT_TRUE(shown("Spoiler_List"));
  click("Rims");
  EXPECT_TRUE(shown("Ring_List"));
  EXPECT_FALSE(shown("Spoiler_List"));
  // The option also gives the camera a new target, which Back must return to the default view.
  EXPECT_EQ(garage->targetCameraView.get(), named("Rims View"));
  EXPECT_FALSE(shown("Car Switching"));
  // The first press of Back leaves customisation and keeps the car screen open, rather than going
  // back to the level screen.
  click(&named("Car Select")->transform().find("Back")->gameObject());
  EXPECT_EQ(garage->garageMode, game::CarSelect::GarageMode::CarSelection);
  EXPECT_TRUE(shown("Car Select"));
  EXPECT_TRUE(shown("Car Switching"));
  EXPECT_EQ(garage->targetCameraView.get(), named("Default View"));
}

// From the menu to a real track with the choices made on the way.
TEST_F(GarageSceneTest, RaceStartsOnTheChosenTrackWithTheChosenCar) {
  eng.scenes().registerScene("Saltwind Bay", [](engine::Scene& s) { content::buildTrackScene(s, 1); });
  // The track and the car are marked as owned in advance, so no purchase panel stands in the way.
  // Car 2 is just passed on the way to car 3.
  Prefs::setInt("Level1", 3);
  Prefs::setInt("Car3", 3);
  returning();
  click("Play");
  click("Track 1");
  click("Lap_Minus_Button");
  click("Next");
  click("Next Car");
  click("Next Car");
  click("Select");
  EXPECT_TRUE(shown("Loading"));
  // Loading takes a fixed number of frames; three more let the new scene's objects start before
  // they are searched for.
  eng.runFrames(engine::SceneManager::kAsyncLoadFrames + 3);
  // The garage appears twice, from SetUp and from returning(), and the track follows it directly.
  EXPECT_EQ(scenes, (std::vector<std::string>{"Garage", "Garage", "Saltwind Bay"}));
  auto* race = engine::findObjectOfType<Tervane::Race_Manager>();
  ASSERT_NE(race, nullptr);
  EXPECT_EQ(race->levelID, 1);
  EXPECT_EQ(race->totalLaps, 2);
  GameObject* player = GameObject::findWithTag("Player");
  ASSERT_NE(player, nullptr);
  // The player's car is recognised by its top speed, which differs between the playable cars.
  EXPECT_EQ(player->getComponent<Tervane::EasyCarController>()->maxSpeed, content::carList()[3].maxSpeed);
}

// The ads root as the boot leaves it, with the simulated service's test ads:
// the store's rewarded ad credits its coins, the multiplier's credits none.
TEST_F(GarageSceneTest, TheStoresAdCreditsAThousandCoinsAndTheMultiplierOnlyShowsAmounts) {
  engine::Application::setInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
  // The dispatcher exists before the ads root is activated, as in the ads root's own test.
  GameObject::create("Dispatcher")->addComponent<game::MainThreadDispatcher>();
  content::buildAdsRoot().root->setActive(true);
  engine::AdvertisingService& sdk = engine::AdvertisingService::instance();
  // Shortens the wait for the reward. The loop in watch allows 60 frames, one second, so it ends
  // even if the countdown should not.
  sdk.setRewardCountdownSeconds(0.5f);
  returning();
  // Watches the showing ad to its reward, then closes it.
  const auto watch = [&] {
    // A failed ASSERT returns from this lambda alone, and the test goes on to the checks after it.
    ASSERT_NE(sdk.showingAd(), nullptr);
    for (int i = 0; i < 60 && sdk.rewardSecondsLeft() > 0; ++i) eng.runFrames(1);
    // One more frame after the countdown, so that the reward is delivered before the ad is closed.
    eng.runFrames(1);
    ASSERT_TRUE(sdk.closeShowingAd());
    eng.runFrames(2);
  };

  click("Store");
  ASSERT_TRUE(shown("Store Screen"));
  EXPECT_FALSE(shown("Main Menu Screen"));
  engine::Text* storeCoins = named("Store Coins")->getComponentInChildren<engine::Text>();
  EXPECT_EQ(storeCoins->text(), "1.4k");
  click("Store Ad");
  watch();
  // 1400 + 1000 = 2400. The menu's label follows at once, while the store's has its own delay.
  EXPECT_EQ(Prefs::getInt("TotalScores"), 2400);
  EXPECT_EQ(menu->CoinTextTotalScores->text(), "2.4k");
  // The store's own label follows half a second of game time later.
  EXPECT_EQ(storeCoins->text(), "1.4k");
  eng.runFrames(30);
  EXPECT_EQ(storeCoins->text(), "2.4k");

  click("Open Multiplier");
  auto* screen = engine::findObjectOfType<game::RewardScreenController>();
  ASSERT_NE(screen, nullptr);
  // 40 frames are about 0.67 s, past the half second in which a press on Claim has no effect.
  eng.runFrames(40);  // the claim is on after half a second
  click("Claim");
  eng.runFrames(2);
  watch();
  EXPECT_TRUE(screen->multipleRewardDone);
  EXPECT_TRUE(shown("Complete Panel"));
  EXPECT_FALSE(shown("Reward Panel"));
  // The multiplier's reward leaves the saved coins at 2400, though its ad was watched to the end.
  EXPECT_EQ(Prefs::getInt("TotalScores"), 2400);
  click("Done");
  // The search includes inactive objects, so null means that the screen has been destroyed and not
  // merely hidden.
  EXPECT_EQ(named("Reward Multiplier Screen"), nullptr);
  // Opened again, it starts afresh; going on without the ad is open to the
  // player 2.5 s after it opens.
  click("Open Multiplier");
  EXPECT_TRUE(shown("Reward Panel"));
  EXPECT_FALSE(shown("Complete Panel"));
  // 160 frames are about 2.67 s, just past the 2.5 s wait.
  eng.runFrames(160);
  click("Continue");
  EXPECT_TRUE(shown("Complete Panel"));
  EXPECT_EQ(sdk.showingAd(), nullptr);
  click("Done");
  EXPECT_EQ(Prefs::getInt("TotalScores"), 2400);

  click(&named("Store Screen")->transform().find("Back")->gameObject());
  EXPECT_TRUE(shown("Main Menu Screen"));
  EXPECT_FALSE(shown("Store Screen"));
}

// Every ad unit fails to load, or loads and fails to show: each flow still
// ends, no coins come, and the race loads after its interstitial's turn.
class GarageWithFailingAds : public GarageSceneTest, public ::testing::WithParamInterface<bool> {};

// Walks through the store, the multiplier and the start of a race with ads that fail to load or
// fail to show, depending on the parameter.
TEST_P(GarageWithFailingAds, EveryFlowEndsAndTheGameGoesOn) {
  const bool failToShow = GetParam();
  engine::Application::setInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
  engine::AdvertisingService& sdk = engine::AdvertisingService::instance();
  // Takes the ids from the same stored configuration that the ads root uses, so the scripted
  // failures hit the units that are really requested.
  game::AdUnitProvider ids(content::storedAdsConfiguration());
  engine::AdUnitScript failing;
  if (failToShow)
    failing.failToShow = true;
  else
    failing.load = engine::AdLoadOutcome::Error;
  // Counts through the placements by number, which relies on AppOpen being the last. The scripts
  // must be set before the root is activated, since the first loads go out then.
  for (int p = 0; p <= static_cast<int>(game::AdPlacement::AppOpen); ++p)
    sdk.scriptAdUnit(ids.GetId(static_cast<game::AdPlacement>(p)), failing);
  GameObject::create("Dispatcher")->addComponent<game::MainThreadDispatcher>();
  const content::AdsRoot ads = content::buildAdsRoot();
  ads.root->setActive(true);
  returning();
  GameObject* failurePanel = ads.facade->adFailedToShowPanel.get();
  // Lets a failed ad come to its end: 200 frames are about 3.3 s. Afterwards no ad, no full-screen
  // flag and no failure panel may remain, or the next step would be blocked.
  const auto settle = [&] {
    eng.runFrames(200);  // past the failure panel's 3 s
    EXPECT_EQ(sdk.showingAd(), nullptr);
    EXPECT_FALSE(game::FullscreenAdState::IsFullscreenAdShowing());
    EXPECT_FALSE(failurePanel->activeSelf());
  };

  click("Store");
  // The two failures look different to the player: with nothing loaded the failure panel comes up,
  // while an ad that fails on showing does not bring it up.
  click("Store Ad");
  // Nothing was ready to show, or what showed failed at once.
  EXPECT_EQ(failurePanel->activeSelf(), !failToShow);
  settle();
  // The coins are still those of a new player, so a failed ad pays nothing.
  EXPECT_EQ(Prefs::getInt("TotalScores"), 1400);

  click("Open Multiplier");
  eng.runFrames(40);
  click("Claim");
  settle();
  // Still on its reward panel, where the player goes on without the ad.
  EXPECT_TRUE(shown("Reward Panel"));
  click("Continue");
  EXPECT_TRUE(shown("Complete Panel"));
  click("Done");

  click(&named("Store Screen")->transform().find("Back")->gameObject());
  click("Play");
  click("Track 0");
  click("Next");
  click("Select");
  // Besides the loading itself, two seconds are allowed for the interstitial's failed turn before
  // the race.
  eng.runFrames(engine::SceneManager::kAsyncLoadFrames + 120);
  EXPECT_EQ(scenes.back(), content::kLevelList[0]);
  EXPECT_EQ(Prefs::getInt("TotalScores"), 1400);
}

INSTANTIATE_TEST_SUITE_P(Ads, GarageWithFailingAds, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("ShowFails") : std::string("LoadFails");
                         });

TEST_F(GarageSceneTest, PartsAreUnlockedWithCoinsAndFittedOnTheShownCar) {
  // Enough for one rim of 150 but not for a second one of 200, so a single purse covers both
  // outcomes.
  Prefs::setInt("TotalScores", 300);
  returning();
  click("Play");
  click("Track 0");
  click("Next");
  click("Customize");
  click("Rims");
  click("Slot DISH");  // rim 2, 150 coins
  ASSERT_TRUE(shown("Rim Unlock"));
  // Pressing a locked rim opens its panel and changes nothing yet; the fitted rim stays 0 until
  // the purchase is confirmed.
  EXPECT_EQ(Prefs::getInt("Car1Ring", 0), 0);
  click("Rim Unlock Confirm");
  EXPECT_FALSE(shown("Rim Unlock"));
  // 300 - 150 = 150. The unlock is saved for this car and this rim, and the rim is fitted by the
  // same press.
  EXPECT_EQ(Prefs::getInt("TotalScores"), 150);
  EXPECT_EQ(Prefs::getInt("Car1Ring2Unlocked"), 3);
  EXPECT_EQ(Prefs::getInt("Car1Ring"), 2);
  GameObject* car = GameObject::findWithTag("Player");
  ASSERT_NE(car, nullptr);
  // The new rim must replace the old one on all four wheels, so both are looked at: Rim 2 shown
  // and Rim 0 hidden.
  for (const char* wheel : {"Front Left", "Front Right", "Rear Left", "Rear Right"}) {
    engine::Transform* rings = car->transform().find("Wheels")->find(wheel)->find("Rings");
    EXPECT_TRUE(rings->find("Rim 2")->gameObject().activeSelf()) << wheel;
    EXPECT_FALSE(rings->find("Rim 0")->gameObject().activeSelf()) << wheel;
  }
  // 150 coins for a 200-coin rim: the unlock stays open beside the shortfall.
  click("Slot TURBINE");
  click("Rim Unlock Confirm");
  EXPECT_TRUE(shown("Car Shortfall"));
  EXPECT_TRUE(shown("Rim Unlock"));
  EXPECT_EQ(Prefs::getInt("TotalScores"), 150);
  GameObject* ok = nullptr;  // the car screen's, not the track list's
  // Two buttons bear the name Shortfall OK, and a plain search by name would take the first. The
  // walk is therefore limited to this panel and stops at its match.
  named("Car Shortfall")->visit(true, [&](const GameObject& g) {
    if (g.name() == "Shortfall OK") ok = const_cast<GameObject*>(&g);
    return ok != nullptr;
  });
  click(ok);
  click("Rim Unlock Cancel");
  EXPECT_FALSE(shown("Rim Unlock"));
  click("Neon");
  click("Neon 2");
  EXPECT_EQ(Prefs::getInt("Car1Neon"), 2);
  // The option list gives the button of the tab directly, as the name alone does not tell it from
  // the card.
  for (const auto& o : engine::findObjectOfType<game::CarSelect>()->customizationOptionButtons)
    if (o.optionName == "ColorPicker") click(o.buttonObject.get());  // the tab, not its card
  click("Paint 4");
  EXPECT_EQ(Prefs::getInt("CarColor1"), 4);
  // The neon and the paint were saved when they were pressed, before this. What is checked here is
  // that Save returns to choosing cars.
  click("Save");
  EXPECT_EQ(engine::findObjectOfType<game::CarSelect>()->garageMode, game::CarSelect::GarageMode::CarSelection);
}
