/*
 * Builds a garage scene in code and drives CarSelect through it: browsing, buying, customising,
 * camera easing and loading a track. A typical test sets saved preferences, calls build, which
 * creates and wires the objects and runs one frame, then calls CarSelect's methods directly and
 * reads the scene objects, the log and the preferences. Preferences and scene objects outlive a
 * single loop pass, so several table-driven tests clear them between cases. The last test uses a
 * bare car instead, to check what Garage_Settings switches.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Quaternion.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/garage/CarSelect.h"
#include "game/garage/Garage_Settings.h"
#include "game/garage/LevelSelect.h"
#include "game/racing/race/Car_AI.h"
#include "game/racing/race/Car_Position.h"
#include "game/racing/vehicle/CameraSwitch.h"
#include "game/racing/vehicle/EasyCarAudio.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "GarageTestUtil.h"

using engine::GameObject;
using engine::Vector3;
using game::CarSelect;
using garage_test::kAbsent;
namespace Prefs = engine::SavedPrefs;

namespace {

// A stand-in car: its name, the tag of a display car and, when asked, a car
// component (which is all the garage looks for on a template).
std::shared_ptr<engine::Prefab> standIn(const std::string& name, bool controller) {
  // Both arguments are captured by value because the builder runs later, when the garage spawns
  // the car, and by then the caller's temporary name string is gone.
  return std::make_shared<engine::Prefab>(name, [name, controller] {
    GameObject* g = GameObject::create(name);
    g->setTag("Player");
    if (controller) g->addComponent<Tervane::EasyCarController>();
    return g;
  });
}

// The defaults give five cars: 0 and 1 are free, 2 to 4 are priced. An index into prices is a
// car's number, and a test may list fewer prices than cars.
struct GarageOptions {
  std::vector<int> prices = {0, 0, 2500, 4000, 6000};
  int cars = 5;
  bool controllers = false;
  std::vector<int> missingTemplates;
  bool levelSelect = true;
  bool customizeRoot = false;  // a small customisation tree to discover
};

// Plain pointers into the scene that build made. They are no longer usable once its roots are
// destroyed or another scene replaces it.
struct Garage {
  CarSelect* select = nullptr;
  GameObject* lock = nullptr;
  GameObject* buy = nullptr;
  GameObject* shortfall = nullptr;
  GameObject* purchase = nullptr;
  GameObject* loading = nullptr;
  GameObject* arrows = nullptr;
  GameObject* customize = nullptr;  // customisation root
  engine::Text* price = nullptr;
  engine::Text* coins = nullptr;
  GameObject* camera = nullptr;
  GameObject* views[7] = {};  // default, spoiler, rims, neon, hood, colour, suspension
  engine::Button* customizeButton = nullptr;
  engine::Button* saveButton = nullptr;
  game::LevelSelect* levels = nullptr;

  // Reads the car through CarSelect's handle on each call, so the answer follows a respawn;
  // "(none)" means that no car is out.
  std::string shownCar() const {
    GameObject* car = select->spawnedCar.get();
    return car ? car->name() : "(none)";
  }
};

GameObject* node(const std::string& name, GameObject* parent, bool active = true) {
  GameObject* g = engine::createUiObject(name, parent);
  g->setActive(active);
  return g;
}

class CarSelectTest : public ::testing::Test {
 protected:
  // Creates the scene and runs its first frame, so ID, the shown car and the saved number can be
  // checked on return. `on` only chooses the engine that runs that frame; the object calls take no
  // engine argument.
  Garage build(const GarageOptions& o = {}, engine::Engine* on = nullptr) {
    Garage s;
    {
      // Components are added before their fields are filled, so the scope stays open until the
      // wiring is complete, and the frame is run after it closes.
      engine::ConstructionScope scope;
      GameObject* canvas = engine::createUiObject("Canvas", nullptr);
      GameObject* screen = node("Car Select", canvas);
      s.lock = node("Lock", screen);
      s.buy = node("Buy", screen);
      s.shortfall = node("Shortfall", screen, false);
      s.purchase = node("Purchase", screen, false);
      s.loading = node("Loading", canvas, false);
      s.arrows = node("Arrows", screen);
      s.price = node("Price", screen)->addComponent<engine::Text>();
      s.coins = node("Coins", screen)->addComponent<engine::Text>();
      s.customizeButton = node("Customize Button", screen)->addComponent<engine::Button>();
      s.customize = node("Customize", screen, false);
      s.saveButton = node("Save Button", s.customize)->addComponent<engine::Button>();
      if (o.customizeRoot) {
        // The names vary in style, "Ring_List" beside "R_ims" and "Checkmark" beside "Status", so
        // discovery has to cope with more than one spelling.
        GameObject* menu = node("Menu", s.customize);
        node("Spoiler_List", menu);
        node("Ring_List", menu);
        node("Roof_List", menu);
        node("ColorPicker", menu);
        GameObject* spoiler = node("Spoiler", s.customize);
        node("Status", spoiler);
        spoiler->addComponent<engine::Button>();
        GameObject* rims = node("R_ims", s.customize);
        node("Checkmark", rims);
        rims->addComponent<engine::Button>();
      }
      s.camera = GameObject::create("Camera");
      const char* viewNames[7] = {"Default", "Spoiler View", "Rims View", "Neon View",
                                  "Hood View", "Colour View", "Suspension View"};
      for (int i = 0; i < 7; ++i) {
        s.views[i] = GameObject::create(viewNames[i]);
        // x is the view's index, so no two views share a position: view 3 sits at (3, 1, -5).
        s.views[i]->transform().setPosition({static_cast<float>(i), 1, -5});
      }
      GameObject* spawn = GameObject::create("Spawn");
      spawn->transform().setPosition({0, 0, 3});

      if (o.levelSelect) {
        s.levels = node("Level Select", canvas, false)->addComponent<game::LevelSelect>();
        s.levels->levelNames = {"Zero", "One", "Two"};
      }
      s.select = GameObject::create("Garage")->addComponent<CarSelect>();
      CarSelect& c = *s.select;
      for (int i = 0; i < o.cars; ++i) {
        bool missing = false;
        for (int m : o.missingTemplates) missing = missing || m == i;
        // A null entry instead of a skipped one keeps car i at index i, in step with the prices.
        c.cars.push_back(missing ? nullptr : standIn("Car " + std::to_string(i), o.controllers));
      }
      c.carPrices = o.prices;
      c.spawnPoint = spawn;
      c.lockIcon = s.lock;
      c.buyButton = s.buy;
      c.noEnoughScores = s.shortfall;
      c.purchaseUI = s.purchase;
      c.Loading = s.loading;
      c.carSwitchingOptions = {s.arrows};
      c.customizationOptions = {s.customize};
      c.customizationButton = s.customizeButton;
      c.saveCustomizationButton = s.saveButton;
      c.CoinTextCarPriceText = s.price;
      c.CoinTextTotalScores = s.coins;
      c.garageCamera = s.camera;
      c.defaultCameraView = s.views[0];
      c.spoilerCameraView = s.views[1];
      c.rimsCameraView = s.views[2];
      c.neonCameraView = s.views[3];
      c.hoodCameraView = s.views[4];
      c.colorCameraView = s.views[5];
      // No suspension view: it falls back to the default one.
      c.levelSelect = s.levels;
    }
    (on ? *on : eng).runFrames(1);
    return s;
  }

  engine::Engine eng;
};

}  // namespace

// With more than one car the range starts at 1, so a saved 0 shows car 1; a lone car is number 0.
// With five cars 99 becomes 4 and -3 becomes 1.
TEST_F(CarSelectTest, TheSavedCarIsClampedToThePlayableCars) {
  struct Case {
    int cars;
    int saved;  // kAbsent: not saved
    int shown;
  };
  const Case cases[] = {{1, kAbsent, 0}, {1, 5, 0}, {5, kAbsent, 1}, {5, 0, 1},
                        {5, 99, 4},      {5, -3, 1}, {5, 3, 3},        {2, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cars << " cars, saved " << c.saved);
    Prefs::deleteAll();
    if (c.saved != kAbsent) Prefs::setInt("CarID", c.saved);
    Garage s = build({.prices = {0, 0, 2500, 4000, 6000}, .cars = c.cars});
    EXPECT_EQ(s.select->ID, c.shown);
    // The clamped number is written to the preferences even when nothing was saved before.
    garage_test::expectInts({{"CarID", c.shown}});
    EXPECT_EQ(s.shownCar(), "Car " + std::to_string(c.shown));
    // Removes this case's garage now, so the next build does not share the scene with it.
    for (GameObject* root : eng.activeScene().roots()) engine::destroyImmediate(root);
  }
}

TEST_F(CarSelectTest, BrowsingStopsAtBothEndsAndRespawnsThere) {
  Garage s = build({.cars = 3});
  // Kept just to compare addresses; the object may be gone later, so it is never dereferenced.
  GameObject* first = s.select->spawnedCar.get();
  s.select->PrevCar();
  EXPECT_EQ(s.select->ID, 1);
  EXPECT_NE(s.select->spawnedCar.get(), first);
  // From 1 the first call reaches 2, the last of three cars, and the second stays there.
  s.select->NextCar();
  s.select->NextCar();
  EXPECT_EQ(s.select->ID, 2);
  garage_test::expectInts({{"CarID", 2}});
  EXPECT_EQ(s.shownCar(), "Car 2");
  eng.runFrames(1);
  // One display car at a time: the old ones are gone.
  EXPECT_EQ(engine::GameObject::findGameObjectsWithTag("Player").size(), 1u);

  Prefs::deleteAll();
  Garage one = build({.prices = {0}, .cars = 1});
  one.select->NextCar();
  one.select->PrevCar();
  EXPECT_EQ(one.select->ID, 0);
}

// A stored 3 marks a car as owned. Car 1 costs 0 and is marked as soon as it is shown, car 2 at
// 2500 stays unmarked with lock and buy button up, and car 3 at -10 is treated as free.
TEST_F(CarSelectTest, AFreeCarBecomesOwnedWhenShownAndAPricedOneOffersItself) {
  Garage s = build({.prices = {0, 0, 2500, -10}, .cars = 4});
  garage_test::expectInts({{"Car1", 3}, {"Car2", kAbsent}});
  EXPECT_FALSE(s.lock->activeSelf());
  EXPECT_FALSE(s.buy->activeSelf());
  EXPECT_EQ(s.price->text(), "0");
  s.select->NextCar();
  EXPECT_TRUE(s.lock->activeSelf());
  EXPECT_TRUE(s.buy->activeSelf());
  EXPECT_EQ(s.price->text(), "2.5k");
  s.select->NextCar();
  garage_test::expectInts({{"Car3", 3}});
  EXPECT_FALSE(s.lock->activeSelf());
}

// Buys car 2 from different wallets. The price is taken only when the wallet covers it: 2500 -
// 2500 leaves 0, while 2499 stays untouched and raises the shortfall notice. An owned or free car
// costs nothing, and a car beyond the end of the price list is refused with one error.
TEST_F(CarSelectTest, BuyingACar) {
  struct Case {
    const char* what;
    std::vector<int> prices;
    int wallet;
    bool ownedBefore;
    int walletAfter;
    bool ownedAfter;
    bool shortfall;
    int errors;
  };
  const Case cases[] = {
      {"exact price", {0, 0, 2500}, 2500, false, 0, true, false, 0},
      {"one coin short", {0, 0, 2500}, 2499, false, 2499, false, true, 0},
      {"already owned", {0, 0, 2500}, 9000, true, 9000, true, false, 0},
      {"free", {0, 0, 0}, 100, false, 100, true, false, 0},
      {"negative price", {0, 0, -300}, 100, false, 100, true, false, 0},
      {"no price listed", {0, 0}, 9000, false, 9000, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs::deleteAll();
    Prefs::setInt("TotalScores", c.wallet);
    // Selects car 2 through the preference, so build shows it without browsing. In the free and
    // negative cases being shown already makes it owned, before BuyCar is called.
    Prefs::setInt("CarID", 2);
    if (c.ownedBefore) Prefs::setInt("Car2", 3);
    Garage s = build({.prices = c.prices, .cars = 3});
    ASSERT_EQ(s.select->ID, 2);
    // Opened after build, so only messages from the purchase itself are counted.
    engine::LogCapture log;
    s.select->Buy_CurrentCar();
    // The panel opens in all six cases, whatever the car's price or ownership.
    EXPECT_TRUE(s.purchase->activeSelf());
    s.select->BuyCar();
    EXPECT_EQ(Prefs::getInt("TotalScores"), c.walletAfter);
    EXPECT_EQ(Prefs::getInt("Car2") == 3, c.ownedAfter);
    EXPECT_EQ(s.shortfall->activeSelf(), c.shortfall);
    EXPECT_EQ(log.count(engine::LogLevel::Error), c.errors);
    EXPECT_EQ(s.lock->activeSelf(), !c.ownedAfter);
    EXPECT_EQ(s.buy->activeSelf(), !c.ownedAfter);
    // Made into a std::string because `what` is a plain char pointer and == would compare
    // addresses.
    if (std::string(c.what) == "exact price") {
      EXPECT_FALSE(s.purchase->activeSelf());
      EXPECT_EQ(s.coins->text(), "0");
    }
    for (GameObject* root : eng.activeScene().roots()) engine::destroyImmediate(root);
  }
}

// Customisation opens only for a template with a car component and, if the rule asks for it, an
// owned car. While it is open the car selection controls do nothing, and both closing and saving
// lead back to car selection.
TEST_F(CarSelectTest, TheModesSwitchTheirControlsAndIgnoreTheOtherModesButtons) {
  struct Case {
    const char* what;
    bool controllers;
    bool owned;
    bool requiresOwned;
    bool opens;
  };
  const Case cases[] = {
      {"owned car", true, true, true, true},
      {"car not owned", true, false, true, false},
      {"car not owned, no ownership needed", true, false, false, true},
      {"template without a car component", false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs::deleteAll();
    Prefs::setInt("CarID", 2);
    // Car 2 costs 2500 in the default prices, so showing it does not grant it and this key alone
    // decides ownership.
    if (c.owned) Prefs::setInt("Car2", 3);
    engine::LogCapture quiet;  // the stand-ins' car components miss their wheels
    Garage s = build({.controllers = c.controllers, .customizeRoot = true});
    s.select->customizationRequiresUnlockedCar = c.requiresOwned;
    s.select->SelectCustomizationOption(-1);  // refreshes the buttons for the new rule
    CarSelect& g = *s.select;
    EXPECT_EQ(g.garageMode, CarSelect::GarageMode::CarSelection);
    EXPECT_TRUE(s.arrows->activeSelf());
    EXPECT_FALSE(s.customize->activeSelf());
    EXPECT_FALSE(s.saveButton->gameObject().activeSelf());

    g.OpenCustomization();
    if (!c.opens) {
      EXPECT_EQ(g.garageMode, CarSelect::GarageMode::CarSelection);
      EXPECT_FALSE(s.customizeButton->gameObject().activeSelf());
      for (GameObject* root : eng.activeScene().roots()) engine::destroyImmediate(root);
      continue;
    }
    EXPECT_EQ(g.garageMode, CarSelect::GarageMode::Customization);
    EXPECT_FALSE(s.arrows->activeSelf());
    EXPECT_TRUE(s.customize->activeSelf());
    EXPECT_TRUE(s.saveButton->gameObject().activeSelf());
    EXPECT_FALSE(s.customizeButton->gameObject().activeSelf());
    // The lock is hidden in this mode even in the third case, where the car is not owned.
    EXPECT_FALSE(s.lock->activeSelf());
    EXPECT_EQ(g.selectedCustomizationOption, 0);

    // Browsing, the purchase panel and select wait for car selection.
    g.NextCar();
    g.Buy_CurrentCar();
    g.SelectCar();
    // Car 3 exists, so NextCar would have moved there in car selection; here the number stays 2
    // and neither panel opens.
    EXPECT_EQ(g.ID, 2);
    EXPECT_FALSE(s.purchase->activeSelf());
    EXPECT_FALSE(s.loading->activeSelf());

    // Option 1 is chosen before closing, so the 0 after reopening shows that the earlier choice is
    // not remembered.
    g.SelectCustomizationOption(1);
    g.CloseCustomization();
    EXPECT_EQ(g.garageMode, CarSelect::GarageMode::CarSelection);
    EXPECT_EQ(g.selectedCustomizationOption, -1);
    EXPECT_EQ(g.targetCameraView.get(), s.views[0]);
    g.OpenCustomization();
    EXPECT_EQ(g.selectedCustomizationOption, 0);
    g.SaveCustomization();
    EXPECT_EQ(g.garageMode, CarSelect::GarageMode::CarSelection);
    EXPECT_TRUE(s.arrows->activeSelf());
    for (GameObject* root : eng.activeScene().roots()) engine::destroyImmediate(root);
  }
}

// Car 1 is free and becomes owned when shown, which meets the ownership rule for
// OpenCustomization. Options are listed in the order spoiler, rims, hood, colour, and those
// positions are the option numbers used below.
TEST_F(CarSelectTest, OptionsAreFoundByNameAndSelectTheirMenuMarkerAndView) {
  Prefs::setInt("CarID", 1);
  engine::LogCapture quiet;
  Garage s = build({.controllers = true, .customizeRoot = true});
  const auto& options = s.select->customizationOptionButtons;
  // Dereferences the lookup at once, so pass only names that customizeRoot builds.
  auto child = [&](std::string_view path) { return &s.customize->transform().findDeep(path)->gameObject(); };
  struct Expected {
    const char* name;
    GameObject* button;
    GameObject* menu;
    GameObject* status;
  };
  // Neon and suspension have neither a button nor a menu here.
  const Expected expected[] = {
      {"Spoiler", child("Spoiler"), child("Spoiler_List"), child("Status")},
      {"Rims", child("R_ims"), child("Ring_List"), child("Checkmark")},
      {"hood", child("Roof_List"), child("Roof_List"), nullptr},
      // Its button and its menu are one object: it has no button of its own.
      {"ColorPicker", nullptr, child("ColorPicker"), nullptr},
  };
  // ASSERT rather than EXPECT, since the loop indexes `expected` by the size of `options`.
  ASSERT_EQ(options.size(), std::size(expected));
  for (std::size_t i = 0; i < options.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(options[i].optionName, expected[i].name);
    EXPECT_EQ(options[i].buttonObject.get(), expected[i].button);
    EXPECT_EQ(options[i].menuObject.get(), expected[i].menu);
    EXPECT_EQ(options[i].statusObject.get(), expected[i].status);
  }

  s.select->OpenCustomization();
  // The rims button selects its option: its menu and marker only.
  child("R_ims")->getComponent<engine::Button>()->onClick.invoke();
  EXPECT_EQ(s.select->selectedCustomizationOption, 1);
  EXPECT_TRUE(child("Ring_List")->activeSelf());
  EXPECT_TRUE(child("Checkmark")->activeSelf());
  EXPECT_FALSE(child("Spoiler_List")->activeSelf());
  EXPECT_FALSE(child("Status")->activeSelf());

  // `option` is a position in the discovered list and `view` one in Garage::views. The two hood
  // methods reach the same option, so their rows are equal.
  struct View {
    void (CarSelect::*select)();
    int option;
    int view;
  };
  const View views[] = {{&CarSelect::SelectSpoilerCustomization, 0, 1},
                        {&CarSelect::SelectRimsCustomization, 1, 2},
                        {&CarSelect::SelectHoodCustomization, 2, 4},
                        {&CarSelect::SelectHoodsCustomization, 2, 4},
                        {&CarSelect::SelectColorCustomization, 3, 5}};
  for (const View& v : views) {
    (s.select->*v.select)();
    EXPECT_EQ(s.select->selectedCustomizationOption, v.option);
    EXPECT_EQ(s.select->targetCameraView.get(), s.views[v.view]);
  }
  // An option that is not there changes nothing.
  s.select->SelectNeonCustomization();
  // Still 3 from the last row of the table, the colour option.
  EXPECT_EQ(s.select->selectedCustomizationOption, 3);
  // A name with no view of its own, or an unset view, gives the default one.
  s.select->customizationOptionButtons.push_back({.optionName = "Suspension"});
  // The two additions take positions 4 and 5, so the call with 5 below means "Exhaust".
  s.select->customizationOptionButtons.push_back({.optionName = "Exhaust"});
  s.select->SelectSuspensionCustomization();
  EXPECT_EQ(s.select->targetCameraView.get(), s.views[0]);
  s.select->SelectCustomizationOption(5);
  EXPECT_EQ(s.select->targetCameraView.get(), s.views[0]);
}

TEST_F(CarSelectTest, TheCameraEasesAlikeAtAnyFrameRate) {
  // The camera after one second of easing from the same start, at 30, 60
  // and 144 frames a second.
  std::vector<Vector3> ends;
  std::vector<engine::Quaternion> turns;
  for (float dt : {1.0f / 30, 1.0f / 60, 1.0f / 144}) {
    // A simulated clock with a fixed step makes one second come to about 30, 60 or 144 frames,
    // whatever the speed of the machine.
    engine::Engine local(engine::EngineSettings{.simulatedClock = true, .frameDt = dt});
    Garage s = build({}, &local);
    // Set after build, whose first frame may already have moved the camera, so the three runs ease
    // from the same point. It lies 15 units behind the view in z and is turned 90 degrees about y.
    s.select->garageCamera->transform().setPositionAndRotation({0, 5, -20}, engine::Quaternion::euler(0, 90, 0));
    s.select->targetCameraView = s.views[3];
    s.views[3]->transform().setRotation(engine::Quaternion::euler(10, 0, 0));
    local.runSeconds(1.0f);
    ends.push_back(s.camera->transform().position());
    turns.push_back(s.camera->transform().rotation());
  }
  for (std::size_t i = 1; i < ends.size(); ++i) {
    EXPECT_NEAR(ends[i].x, ends[0].x, 0.02f);
    EXPECT_NEAR(ends[i].y, ends[0].y, 0.02f);
    EXPECT_NEAR(ends[i].z, ends[0].z, 0.02f);
    EXPECT_LT(engine::Quaternion::angle(turns[i], turns[0]), 0.5f);
  }
  // Six per second for one second leaves e^-6 of the way.
  EXPECT_NEAR(ends[0].z, -5.0f - 15.0f * std::exp(-6.0f), 0.05f);
}

// LevelSelect has three names here, so valid numbers are 0 to 2. A saved 2 loads "Two" if
// unlocked; a locked 2, a 3 or a -1 logs one error and loads "Zero". With nothing saved "Zero"
// loads without an error.
TEST_F(CarSelectTest, SelectLoadsTheSavedTrackOrFallsBackToTheFirst) {
  for (const char* scene : {"Zero", "One", "Two"}) eng.scenes().registerScene(scene, [](engine::Scene&) {});
  struct Case {
    std::optional<int> saved;
    bool unlocked;
    const char* scene;
    int errors;
  };
  const Case cases[] = {{std::nullopt, true, "Zero", 0}, {2, true, "Two", 0},  {2, false, "Zero", 1},
                        {3, true, "Zero", 1},            {-1, true, "Zero", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved ? std::to_string(*c.saved) : "none");
    Prefs::deleteAll();
    Prefs::setInt("Level0", 3);
    if (c.saved) {
      Prefs::setInt("LevelID", *c.saved);
      // Out-of-range numbers get the unlock flag too, so 3 and -1 are refused for their range and
      // not for a missing flag.
      if (c.unlocked) Prefs::setInt(game::PrefKeys::levelUnlocked(*c.saved), 3);
    }
    // Loading a scene clears away the previous case's garage before the next one is built.
    eng.scenes().loadScene("Zero");
    eng.runFrames(1);
    Garage s = build({.cars = 3});
    // Moves from car 1 to car 2, which lets the CarID check below tell the selected car from the
    // starting one.
    s.select->NextCar();
    engine::LogCapture log;
    s.select->SelectCar();
    EXPECT_TRUE(s.loading->activeSelf());
    garage_test::expectInts({{"CarID", 2}});
    // The load is asynchronous; two frames beyond its stated length leave room for the request and
    // the switch.
    eng.runFrames(engine::SceneManager::kAsyncLoadFrames + 2);
    EXPECT_EQ(eng.scenes().activeSceneName(), c.scene);
    EXPECT_EQ(log.count(engine::LogLevel::Error), c.errors);
  }
}

// In the second case the level list exists, but this test registers none of its scene names, so
// there is nothing to load. Either way the panel must not stay up over a garage that is not being
// left.
TEST_F(CarSelectTest, SelectWithNothingToLoadTakesTheLoadingPanelDown) {
  struct Case {
    const char* what;
    bool levelSelect;
    const char* error;
  };
  const Case cases[] = {{"no level list", false, "no level list"},
                        {"an unbuilt track scene", true, "CarSelect: the track scene"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Garage s = build({.levelSelect = c.levelSelect});
    engine::LogCapture log;
    s.select->SelectCar();
    EXPECT_FALSE(s.loading->activeSelf());
    EXPECT_EQ(log.count(engine::LogLevel::Error, c.error), 1);
  }
}

TEST_F(CarSelectTest, AMissingTemplateShowsNoCarAndBreaksNothing) {
  Prefs::setInt("CarID", 2);
  engine::LogCapture log;
  Garage s = build({.cars = 4, .missingTemplates = {2}});
  EXPECT_EQ(log.count(engine::LogLevel::Error, "has no template"), 1);
  EXPECT_EQ(s.shownCar(), "(none)");
  // Browsing goes by number and works with no car spawned, so it carries on from 2 to 3.
  s.select->NextCar();
  EXPECT_EQ(s.shownCar(), "Car 3");
}

// Builds the same car in a garage scene and in another one. No frame is run between the end of the
// scope and the checks, so the switching has to be done by the time the scope closes.
TEST_F(CarSelectTest, GarageSettingsParksTheCarOnlyInTheGarage) {
  for (const char* scene : {"Garage", "Meadow"}) {
    SCOPED_TRACE(scene);
    eng.scenes().registerScene(scene, [](engine::Scene&) {});
    eng.scenes().loadScene(scene);
    eng.runFrames(1);
    engine::LogCapture quiet;
    game::Car_Position* position = nullptr;
    game::Car_AI* ai = nullptr;
    game::CameraSwitch* cameras = nullptr;
    Tervane::EasyCarAudio* audio = nullptr;
    Tervane::EasyCarController* controller = nullptr;
    {
      engine::ConstructionScope scope;
      GameObject* car = GameObject::create("Car");
      position = car->addComponent<game::Car_Position>();
      ai = car->addComponent<game::Car_AI>();
      cameras = car->addComponent<game::CameraSwitch>();
      audio = car->addComponent<Tervane::EasyCarAudio>();
      controller = car->addComponent<Tervane::EasyCarController>();
      car->addComponent<game::Garage_Settings>();
    }
    const bool garage = std::string(scene) == "Garage";
    EXPECT_EQ(position->enabled(), !garage);
    EXPECT_EQ(ai->enabled(), !garage);
    EXPECT_EQ(cameras->enabled(), !garage);
    EXPECT_EQ(audio->enabled(), !garage);
    // The clutch is the reverse of the others: on in the garage, off elsewhere.
    EXPECT_EQ(controller->Clutch, garage);
  }
}
