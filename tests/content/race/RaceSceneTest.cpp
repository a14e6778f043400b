// The race put into a small flat track: what the scene holds, the field it
// spawns on the grid, and what the run report says about it.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/cars/CarData.h"
#include "content/driving_controls/DrivingControls.h"
#include "content/driving_controls/Gauge.h"
#include "content/race/RaceIntro.h"
#include "content/race/RaceResults.h"
#include "content/race/RaceScene.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputModule.h"
#include "engine/minimap/MiniMap.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/ads/AdSafetyManager.h"
#include "game/racing/race/Car_AI.h"
#include "game/racing/race/Car_Position.h"
#include "game/racing/race/Checkpoint_Trigger.h"
#include "game/racing/race/ProgressScore.h"
#include "game/racing/race/Race_Manager.h"
#include "game/racing/race/Start_Cutscene.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/RPM.h"
#include "engine/minimap/MapEntity.h"
#include "game/racing/race/Random_Car_Speed.h"
#include "game/racing/vehicle/InputSystem.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Twelve places leave room to spare: the largest field loaded here is ten cars, the player and
// nine opponents.
constexpr int kGrid = 12;

// A flat square course: ground, four checkpoints, the grid behind the first.
void buildTestTrackWith(int introShots) {
  GameObject* ground = GameObject::create("Ground");
  ground->setTag("Ground");
  auto* box = ground->addComponent<engine::BoxCollider>();
  box->setCenter({0, -0.5f, 0});
  box->setSize({1000, 1, 1000});

  GameObject* checkpoints = GameObject::create("Checkpoints");
  // One list of corners serves both the checkpoints and the way points of the path, so the
  // drivers' route passes through every trigger. Its order is the order of the lap. The outline
  // further down repeats the same square in two dimensions and has to be changed with it.
  const Vector3 corners[] = {{0, 1, 0}, {200, 1, 0}, {200, 1, 200}, {0, 1, 200}};
  for (int i = 0; i < 4; ++i) {
    GameObject* c = GameObject::create("Checkpoint " + std::to_string(i));
    c->transform().setParent(&checkpoints->transform(), false);
    c->transform().setPosition(corners[i]);
    c->setLayer(engine::kIgnoreRaycastLayer);
    auto* trigger = c->addComponent<engine::BoxCollider>();
    trigger->setSize({2, 6, 20});
    trigger->setIsTrigger(true);
  }
  GameObject* grid = GameObject::create("Spawn Points");
  for (int i = 0; i < kGrid; ++i) {
    GameObject* s = GameObject::create("Spawn " + std::to_string(i));
    s->transform().setParent(&grid->transform(), false);
    // Two staggered columns, 4 m further back for each slot: slot 0 stands at x = -12, z = 3, slot
    // 1 at x = -16, z = -3, and slot 11 at x = -56. The turn of 90 degrees points the cars along
    // +x, over the line at x = 0 and on to the second checkpoint.
    s->transform().setPosition({-12.0f - 4.0f * static_cast<float>(i), 0.05f, i % 2 ? -3.0f : 3.0f});
    s->transform().setEulerAngles({0, 90, 0});
  }
  GameObject* path = GameObject::create("Path_1");
  for (const Vector3& corner : corners) {
    GameObject* way = GameObject::create("Way");
    way->transform().setParent(&path->transform(), false);
    way->transform().setPosition(corner);
  }
  content::RaceTrack track;
  track.levelID = 4;
  track.path = path;
  track.name = "Test Square";
  track.checkpoints = checkpoints;
  track.spawnPoints = grid;
  track.outline = {{0, 0}, {200, 0}, {200, 200}, {0, 200}};
  track.introShots = introShots;
  content::addRace(track);
}

// The plain form for registerScene, without intro shots. The scene argument is unused because the
// objects are made through GameObject::create.
void buildTestTrack(engine::Scene&) { buildTestTrackWith(0); }

// The parameter says whether the device has a touch screen, so every test runs once with the
// keyboard alone and once with touch as well.
class RaceScene : public ::testing::TestWithParam<bool> {
 protected:
  // Device facts, saved settings, input and audio are all set before loadScene, because the race
  // is built from them. The race manager is looked up only after one step. It stays null if the
  // scene made none, so a test that depends on it can assert that first.
  void load(int opponents) {
    engine::Device::mutableFacts().hasKeyboard = true;
    engine::Device::mutableFacts().hasTouchScreen = GetParam();
    engine::SavedPrefs::setInt("RaceOpponentCount", opponents);
    engine::SavedPrefs::setString("PlayerName", "Mira");  // an opponent's name
    engine::installInput(eng);
    engine::installAudio(eng, true);
    eng.scenes().registerScene("Test Square", buildTestTrack);
    eng.scenes().loadScene("Test Square");
    eng.step();
    race = engine::findObjectOfType<Tervane::Race_Manager>();
  }

  // A fresh engine for each test, as gtest makes a new fixture every time. The race pointer is
  // borrowed from the loaded scene and must not be used once another scene has replaced it.
  engine::Engine eng;
  Tervane::Race_Manager* race = nullptr;
};

TEST_P(RaceScene, SpawnsThePlayerAndTheSavedFieldOnTheGrid) {
  // Capturing starts before load(), so an error logged while the scene is built counts as well as
  // one logged during the run.
  engine::LogCapture log;
  load(9);
  ASSERT_NE(race, nullptr);
  EXPECT_EQ(race->levelID, 4);
  EXPECT_EQ(race->trackName, "Test Square");
  EXPECT_EQ(race->playerPrefabs.size(), content::carList().size());
  ASSERT_EQ(race->carPositions.size(), 10u);
  std::set<std::string> opponentNames;
  for (std::size_t slot = 0; slot < race->carPositions.size(); ++slot) {
    game::Car_Position* car = race->carPositions[slot].get();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->gameObject().tag(), slot == 0 ? "Player" : "Racer");
    const Vector3 spawn = race->spawnPositions[slot]->transform().position();
    // Half a metre allows for the first step's settling, yet still catches a car in the wrong
    // slot: the nearest two spawn points are about 7.2 m apart, 4 m along and 6 m across.
    EXPECT_LT((car->transform().position() - spawn).magnitude(), 0.5f) << "slot " << slot;
    if (slot > 0) opponentNames.insert(car->RacerName);
  }
  EXPECT_EQ(opponentNames.size(), 9u);  // the templates never repeat a name
  EXPECT_EQ(race->carPositions[0]->RacerName, "Mira");

  // Long enough to pass the start signal at 4 s, so the labels are read with the field released
  // but still short of the line, which slot 0 starts 12 m behind.
  eng.runSeconds(5);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
  // The grid's front car leads; nobody has crossed the line yet.
  auto* place = GameObject::find(content::kPlaceLabelName)->getComponentInChildren<engine::Text>();
  auto* lap = GameObject::find(content::kLapLabelName)->getComponentInChildren<engine::Text>();
  EXPECT_EQ(place->text(), "position\n1/10");
  EXPECT_EQ(lap->text(), "Lap : 1 / 3");
  // The on-screen controls show on a touch screen only.
  EXPECT_EQ(GameObject::find(content::kMobileControlsName) != nullptr, GetParam());
}

TEST_P(RaceScene, EveryCheckpointCountsAndTheCarsAreOnTheMap) {
  load(3);
  eng.step();
  // The loop below relies on the triggers coming back in the order in which the track created
  // them.
  auto triggers = engine::findObjectsOfType<game::Checkpoint_Trigger>();
  ASSERT_EQ(triggers.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(triggers[static_cast<std::size_t>(i)]->currentCheckpoint, i);
  engine::MiniMap* map = engine::MiniMap::active();
  ASSERT_NE(map, nullptr);
  // Addresses are compared: the map has to follow the player's own transform, not one that happens
  // to be at the same place.
  EXPECT_EQ(map->target(), &race->carPositions[0]->transform());
  EXPECT_EQ(map->outline().size(), 4u);
}

TEST_P(RaceScene, TheRunReportListsTheRacers) {
  load(3);
  // No fillReport() comes first, so this also checks that the race section is already there after
  // the single step in load().
  const nlohmann::json& r = eng.report()["race"];
  EXPECT_EQ(r["track"], "Test Square");
  EXPECT_EQ(r["laps"], 3);
  EXPECT_EQ(r["opponents"], 3);
  ASSERT_EQ(r["racers"].size(), 4u);
  for (std::size_t slot = 0; slot < 4; ++slot) {
    const nlohmann::json& racer = r["racers"][slot];
    EXPECT_EQ(racer["slot"], slot);
    EXPECT_EQ(racer["name"], race->carPositions[slot]->RacerName);
    EXPECT_EQ(racer["car"], race->carPositions[slot]->gameObject().name());
    EXPECT_EQ(racer["isPlayer"], slot == 0);
    EXPECT_EQ(racer["place"], slot + 1);  // the grid order until the first scores
    EXPECT_EQ(racer["laps"], 0);
    EXPECT_TRUE(racer["finishTime"].is_null());
  }
}

// Places, laps and finishes as the race stands when the report is filled,
// and as it stood when its scene went.
TEST_P(RaceScene, TheRunReportFollowsTheRace) {
  load(3);
  eng.scenes().registerScene("After", [](engine::Scene&) {});
  game::Car_Position* leader = race->carPositions[2].get();
  // currentLap is the lap under way while the report gives laps completed, so 3 here is reported
  // as 2, and the 2 set further down as 1.
  leader->currentLap = 3;
  // Slot 2 is given the best live progress while slot 1 is recorded as finished. The finisher must
  // still be placed first, which shows that finishing outranks progress.
  race->Update_Position(2, game::ProgressScore::format(3, 1, 10));
  race->RecordRacerFinish(race->carPositions[1].get());
  eng.fillReport();
  const nlohmann::json& racers = eng.report()["race"]["racers"];
  EXPECT_EQ(racers[1]["place"], 1);  // home first
  EXPECT_EQ(racers[2]["place"], 2);  // first of those still racing
  EXPECT_EQ(racers[2]["laps"], 2);
  EXPECT_TRUE(racers[1]["finishTime"].is_number());
  EXPECT_TRUE(racers[0]["finishTime"].is_null());

  // Changed after the last fillReport() and not filled again by hand, so the lap count can reach
  // the report only if the race writes its figures when its scene goes.
  race->carPositions[3]->currentLap = 2;
  eng.scenes().loadScene("After");
  eng.step();
  EXPECT_EQ(eng.report()["race"]["racers"][3]["laps"], 1);
  eng.fillReport();  // the race has gone; its last figures stay
  EXPECT_EQ(eng.report()["race"]["racers"][3]["laps"], 1);
}

TEST_P(RaceScene, TheHudIsOutOfTheWayDuringAFullScreenAd) {
  // Made before the race scene is loaded and used after it, so this object has to outlive the
  // scene change.
  auto* safety = GameObject::create("Ad Safety")->addComponent<game::AdSafetyManager>();
  load(3);
  GameObject* hud = GameObject::find(content::kRaceHudName);
  ASSERT_NE(hud, nullptr);
  // Asks whether the HUD's canvas is among those being drawn, not whether its object is active.
  // The list is fetched anew on each call, so the same check serves before, during and after the
  // ad.
  const auto shown = [hud] {
    const auto canvases = engine::Canvas::activeRootCanvases();
    return std::find(canvases.begin(), canvases.end(), hud->getComponent<engine::Canvas>()) != canvases.end();
  };
  EXPECT_TRUE(shown());
  safety->PrepareForAdLoad(false);
  EXPECT_FALSE(shown());
  EXPECT_TRUE(hud->activeSelf());  // its controls keep their state
  eng.step();
  safety->RestoreAfterAdLoad();
  EXPECT_TRUE(shown());
}

TEST_P(RaceScene, TheRunReportGivesLapTimesFinishesAndTheLongestStop) {
  load(3);
  // Nobody drives: the opponents would push the player over the line.
  for (std::size_t slot = 1; slot < race->carPositions.size(); ++slot)
    race->carPositions[slot]->getComponent<game::Car_AI>()->setEnabled(false);
  game::Car_Position& player = *race->carPositions[0];
  eng.runSeconds(6);  // the start signal came at 4 s
  // The first lap opens 2 s after the start signal. It closes 4 s later when currentLap becomes 2,
  // which gives the lap time of 4.0 s; the finish then falls at 2 + 4 = 6 s of racing.
  player.currentLap = 1;
  eng.runSeconds(4);
  player.currentLap = 2;
  auto* driver = player.getComponent<game::Car_AI>();
  driver->respawnCount = 1;
  // This step lets the respawn count of 1 be seen while the car is still racing. Without it the
  // finish would follow in the same frame as the change.
  eng.step();
  race->RecordRacerFinish(&player);
  driver->respawnCount = 3;  // after the finish: not the race's
  eng.runSeconds(1.1f);
  race->RecordRacerFinish(race->carPositions[2].get());
  eng.step();
  eng.fillReport();
  const nlohmann::json& report = eng.report()["race"];
  const nlohmann::json& me = report["racers"][0];
  // The second lap was opened but never closed by a further change of currentLap, so only one time
  // is listed.
  ASSERT_EQ(me["lapTimes"].size(), 1u);
  EXPECT_NEAR(me["lapTimes"][0].get<float>(), 4.0f, 0.05f);
  EXPECT_NEAR(me["finishTime"].get<float>(), 6.0f, 0.1f);
  EXPECT_NEAR(me["longestStuck"].get<float>(), 6.0f, 0.1f);  // until the finish
  EXPECT_EQ(me["respawns"], 1);
  EXPECT_TRUE(report["racers"][1]["finishTime"].is_null());
  // Places follow the finish order, whatever the live order says.
  EXPECT_EQ(me["place"], 1);
  EXPECT_EQ(report["racers"][2]["place"], 2);
  // Slots 1 and 3 are still racing and share places 3 and 4. Which of them is ahead does not
  // matter here.
  EXPECT_GT(report["racers"][1]["place"].get<int>(), 2);
  // The gap lies between the first and the second car home: 1.1 s were run between the two
  // recorded finishes.
  EXPECT_NEAR(report["finishGap"].get<float>(), 1.1f, 0.05f);
  // Two of the four cars are home and nobody asked for the autopilot, so the program must keep
  // running.
  EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_P(RaceScene, OnAutopilotThePlayersDriverDrivesAsOneOfTheFieldAndTheRunEndsWithTheRace) {
  // Set before load(), so that the scene is built with the autopilot already asked for.
  engine::Application::setCommandLineArgs({"racer", "--autopilot"});
  load(3);
  eng.runFrames(3);
  game::Car_Position& player = *race->carPositions[0];
  EXPECT_TRUE(player.getComponent<game::Car_AI>()->enabled());
  EXPECT_TRUE(engine::findObjectOfType<Tervane::InputSystem>()->autopilot);
  for (game::Car_Position* car : {&player, race->carPositions[1].get()}) {
    auto* speed = car->getComponent<game::Random_Car_Speed>();
    ASSERT_NE(speed, nullptr) << car->RacerName;
    // The test track leaves raceSpeed alone, so a default RaceTrack gives the limit that applies.
    // Player and opponent are held to the same one.
    EXPECT_LE(speed->speedMax, content::RaceTrack{}.raceSpeed);
    EXPECT_LT(speed->speedMin, speed->speedMax);
  }
  eng.runSeconds(5);
  // Finishes are recorded directly instead of driving three laps. The step that follows gives the
  // race a frame in which to notice that everyone is home and ask to quit.
  for (auto& car : race->carPositions) race->RecordRacerFinish(car.get());
  eng.step();
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_P(RaceScene, WithoutTheAutopilotThePlayersCarKeepsItsOwnTopSpeed) {
  load(3);
  eng.runFrames(3);
  EXPECT_FALSE(race->carPositions[0]->getComponent<game::Car_AI>()->enabled());
  EXPECT_EQ(race->carPositions[0]->getComponent<game::Random_Car_Speed>(), nullptr);
  // The opponent's component shows that the limits had been handed out by now, so its absence on
  // the player's car means something.
  EXPECT_NE(race->carPositions[1]->getComponent<game::Random_Car_Speed>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(KeyboardAndTouch, RaceScene, ::testing::Bool());

// With an intro the HUD waits for the hand-over; then the gauge and the map
// follow the player's car, and the finish opens the results over the HUD.
TEST(RaceSceneIntro, TheHudFollowsThePlayerAfterTheIntroAndTheResultsCoverIt) {
  // Sets up its own engine rather than using the fixture, whose load() always registers the track
  // without intro shots.
  engine::Engine eng;
  engine::LogCapture log;
  engine::installInput(eng);
  engine::installAudio(eng, true);
  engine::SavedPrefs::setInt("RaceOpponentCount", 3);
  eng.scenes().registerScene("Intro Square", [](engine::Scene&) { buildTestTrackWith(2); });
  eng.scenes().loadScene("Intro Square");
  eng.runSeconds(1);
  auto* race = engine::findObjectOfType<Tervane::Race_Manager>();
  ASSERT_NE(race, nullptr);
  EXPECT_TRUE(race->startCutscene);
  auto* intro = engine::findObjectOfType<game::Start_Cutscene>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->cutsceneCamera.size(), 2u);
  EXPECT_TRUE(GameObject::find(content::kIntroBannerName) != nullptr);
  GameObject* raceUI = GameObject::find(content::kRaceUIName);
  // A null result also stands for an object that exists but is inactive, so the HUD is looked up
  // again after the hand-over.
  EXPECT_EQ(raceUI, nullptr);  // hidden until the start

  intro->Skip_Cutscene();
  eng.runSeconds(1);
  raceUI = GameObject::find(content::kRaceUIName);
  ASSERT_NE(raceUI, nullptr);
  GameObject* car = &race->carPositions[0]->gameObject();
  auto* rpm = GameObject::find(content::kGaugeName)->getComponent<game::RPM>();
  EXPECT_EQ(rpm->carController.get(), car->getComponent<Tervane::EasyCarController>());
  EXPECT_NE(car->getComponent<engine::MapEntity>(), nullptr);

  // With the second already run since the hand-over this makes five, so the finish is recorded in
  // a race that has begun.
  eng.runSeconds(4);  // past the start signal
  race->RecordRacerFinish(race->carPositions[0].get());
  eng.runSeconds(0.5f);
  EXPECT_NE(GameObject::find(content::kFinishMenuName), nullptr);
  // Checked through the pointer kept from before, because a search by name would not return a
  // hidden object.
  EXPECT_FALSE(raceUI->activeSelf());
  EXPECT_NE(GameObject::find(content::kGarageButtonName), nullptr);
  EXPECT_NE(GameObject::find(content::kRestartButtonName), nullptr);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

}  // namespace
