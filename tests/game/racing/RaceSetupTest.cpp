// The race's set-up: saved choices, templates, the grid, names, the HUD
// texts, the minimap, the start, and how it copes with a scene that lacks
// something.

#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/minimap/MapEntity.h"
#include "engine/minimap/MiniMap.h"
#include "engine/minimap/PlayerMarker.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/Text.h"
#include "game/racing/race/Car_AI.h"
#include "game/racing/race/Car_Position.h"
#include "game/racing/race/Race_Manager.h"
#include "game/racing/race/Start_Counter.h"
#include "game/racing/race/Start_Finish_UI.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/InputSystem.h"

namespace {

using race_test::loadRace;
using race_test::Race;
using race_test::RaceSetup;
using vehicle_test::TestEngine;

// Loads a small race per case and compares what set-up produced with a table of expected results.
// Saved preferences and the RaceSetup are filled in before loadRace, because that call already
// runs the first frame, in which set-up reads them. Checks then go through Race, which finds a
// car, its record and its collider by slot; slot 0 is the player and the opponents follow. The
// timing tests run the engine on from there, so their delays add up from the load. names() lists
// the racers by slot, with "?" where a slot has no record.
std::vector<std::string> names(const Race& race) {
  std::vector<std::string> r;
  for (int i = 0; i < race.slots(); ++i) r.push_back(race.record(i) ? race.record(i)->RacerName : "?");
  return r;
}

// Laps are held to 2..8 and opponents to 3..10: a saved 1 lap becomes 2, a saved 12 becomes 8, and
// 15 opponents become 10. The value whose key is not under test stays at 3.
TEST(RaceSetup, SavedLapsAndOpponentsAreClampedToTheirLimits) {
  struct Case {
    const char* key;
    int saved;
    int laps, opponents;
  } cases[] = {
      {"RaceLapCount", 1, 2, 3},        {"RaceLapCount", 2, 2, 3},        {"RaceLapCount", 8, 8, 3},
      {"RaceLapCount", 12, 8, 3},       {"RaceOpponentCount", 0, 3, 3},   {"RaceOpponentCount", 3, 3, 3},
      {"RaceOpponentCount", 10, 3, 10}, {"RaceOpponentCount", 15, 3, 10},
  };
  // The opponent cases expect 3 laps although the case before them saved 12, so a new TestEngine
  // has to start without the values saved under the last one.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.saved));
    TestEngine t;
    engine::SavedPrefs::setInt(c.key, c.saved);
    Race race = loadRace(t);
    EXPECT_EQ(race.manager->totalLaps, c.laps);
    EXPECT_EQ(race.manager->opponentCount, c.opponents);
    // One slot for the player comes on top: 15 saved opponents are cut to 10 and give 11 slots.
    EXPECT_EQ(race.slots(), 1 + c.opponents);
    EXPECT_EQ(engine::SavedPrefs::getInt(c.key), c.saved);  // nothing written back
  }
}

// The saved number is an index into playerCars, raised to at least 1. If it points past the list
// or at an unset entry, the first usable template from car 1 on is taken, or from car 0 when the
// list has just one car. So 99 gives Red, and 1 with an unset entry 1 gives Blue.
TEST(RaceSetup, SavedCarPicksThePlayersTemplate) {
  using Cars = std::vector<std::optional<std::string>>;
  struct Case {
    std::optional<int> saved;
    Cars cars;
    const char* expected;
    bool warned;
  } cases[] = {
      {std::nullopt, {std::nullopt, "Red", "Blue"}, "Red", false},
      {2, {std::nullopt, "Red", "Blue"}, "Blue", false},
      {0, {"Old", "Red", "Blue"}, "Red", false},  // car 0 is never raced
      {-4, {std::nullopt, "Red", "Blue"}, "Red", false},
      {99, {std::nullopt, "Red", "Blue"}, "Red", true},
      {1, {"Old", std::nullopt, "Blue"}, "Blue", true},  // the search starts at car 1
      {3, {"Only"}, "Only", true},                       // a one-car list starts at 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved ? std::to_string(*c.saved) : "none");
    TestEngine t;
    engine::LogCapture log;
    // Without a saved value the key is not written at all, which covers a player who has not
    // chosen a car yet.
    if (c.saved) engine::SavedPrefs::setInt("CarID", *c.saved);
    RaceSetup setup;
    setup.playerCars = c.cars;
    Race race = loadRace(t, setup);
    ASSERT_NE(race.record(0), nullptr);
    EXPECT_EQ(race.record(0)->RacerName, c.expected);
    // Raising 0 or -4 to car 1 is silent. The warning belongs to a number that leads to no
    // template, and it comes once.
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "is not configured"), c.warned ? 1 : 0);
  }
}

// Slot s takes opponent template (s - 1) modulo the number of templates: with two of them, slot 3
// gives 2 % 2 = 0, so Ana again.
TEST(RaceSetup, OpponentTemplatesAreUsedInTurn) {
  TestEngine t;
  engine::SavedPrefs::setInt("RaceOpponentCount", 4);
  RaceSetup setup;
  setup.opponents = {"Ana", "Ben"};
  Race race = loadRace(t, setup);
  EXPECT_EQ(names(race), (std::vector<std::string>{"Red", "Ana", "Ben", "Ana", "Ben"}));
  // The slot is the key that ties a car together: its RacerID, its entry in positions and its
  // entry in racerNames must all sit at the same index, or a score would be credited to another
  // racer.
  for (int slot = 0; slot < race.slots(); ++slot) {
    EXPECT_EQ(race.record(slot)->RacerID, slot);
    EXPECT_EQ(race.manager->positions[static_cast<std::size_t>(slot)]->ID, slot);
    EXPECT_EQ(race.manager->racerNames[static_cast<std::size_t>(slot)], names(race)[static_cast<std::size_t>(slot)]);
  }
  // The tag is what tells the player's car from a rival here; the names cannot do it, as they may
  // repeat.
  EXPECT_EQ(race.car(0)->tag(), "Player");
  EXPECT_EQ(race.car(3)->tag(), "Racer");

  // Without opponent templates the player races alone, whatever was saved.
  TestEngine t2;
  engine::SavedPrefs::setInt("RaceOpponentCount", 6);
  // The same setup is used again with only the opponents emptied, so the missing templates alone
  // bring the six saved opponents down to none.
  setup.opponents.clear();
  Race alone = loadRace(t2, setup);
  EXPECT_EQ(alone.slots(), 1);
}

// A car without a point of its own stands beside the last point that is set, 3 m to the right for
// each slot past the grid's last index, and at least 3 m. With 4 points the last index is 3, so
// slot 6 stands (6 - 3) * 3 = 9 m out. An empty last point changes where the row starts but not
// the count: slot 5 still gets (5 - 3) * 3 = 6 m, now from point 2.
TEST(RaceSetup, CarsBeyondTheGridFanOutToTheRightOfItsLastPoint) {
  struct Case {
    const char* name;
    int points;
    std::vector<int> empty;
    int slot;
    int from;      // spawn index the car stands beside, -1 for the world origin
    float metres;  // to its right
  } cases[] = {
      {"on its point", 4, {}, 2, 2, 0},
      {"first past the grid", 4, {}, 4, 3, 3},
      {"second past the grid", 4, {}, 5, 3, 6},
      {"third past the grid", 4, {}, 6, 3, 9},
      {"a gap in the grid", 4, {1}, 1, 3, 3},
      {"the last point empty", 4, {3}, 5, 2, 6},  // counted from the grid's length
      {"no points", 0, {}, 3, -1, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine t;
    RaceSetup setup;
    setup.spawnPoints = c.points;
    setup.emptySpawns = c.empty;
    // Six opponents and the player fill slots 0 to 6, so the highest slot in the table exists.
    engine::SavedPrefs::setInt("RaceOpponentCount", 6);
    Race race = loadRace(t, setup);
    // These values stand for the case without points: the offset runs along the world's right from
    // the origin and the car is not turned.
    engine::Vector3 expected = engine::Vector3::right() * c.metres;
    engine::Quaternion rotation = engine::Quaternion::identity();
    if (c.from >= 0) {
      const engine::Transform& p = race.spawns[static_cast<std::size_t>(c.from)]->transform();
      // The offset follows the point's own right, since the points are turned to face +x and the
      // row has to run across the track.
      expected = p.position() + p.right() * c.metres;
      rotation = p.rotation();
    }
    const engine::Transform& car = race.car(c.slot)->transform();
    EXPECT_TRUE(engine::Vector3::approximately(car.position(), expected, 1e-3f));
    EXPECT_NEAR(engine::Quaternion::angle(car.rotation(), rotation), 0.0f, 0.1f);
  }
}

// The saved name is tried first, then the template's, then "Player"; a name that is blank after
// trimming counts as missing at both steps. Trimming comes before the cut to 16 characters:
// "Alexandria Montg" is 10 + 1 + 5 characters, while cutting first would spend one of the 16 on
// the leading space. Accented letters pass through whole.
TEST(RaceSetup, PlayerNameIsTrimmedAndFallsBackToTheTemplateThenPlayer) {
  struct Case {
    std::optional<std::string> saved;
    std::string templateName;
    const char* expected;
  } cases[] = {
      {"  Zoë Núñez  ", "Red", "Zoë Núñez"},
      {std::nullopt, "Red", "Red"},
      {"", "Red", "Red"},
      {" \t ", "Red", "Red"},
      {" ", "", "Player"},
      {std::nullopt, "   ", "Player"},
      {"Ana", "Red", "Ana"},  // an opponent's name is allowed
      {" Alexandria Montgomery-Fitzgerald ", "Red", "Alexandria Montg"},  // the name field's limit
      {"Bo\u202Eb", "Red", "Bob"},  // no direction override
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved.value_or("none") + " / " + c.templateName);
    TestEngine t;
    if (c.saved) engine::SavedPrefs::setString("PlayerName", *c.saved);
    RaceSetup setup;
    // Car 1 is the only template, so the fallback name can come from nowhere else.
    setup.playerCars = {std::nullopt, c.templateName};
    Race race = loadRace(t, setup);
    // The name is held in four places, and all of them must get the cleaned form; otherwise the
    // HUD, the ranking and the record could disagree about the same racer.
    EXPECT_EQ(race.record(0)->RacerName, c.expected);
    EXPECT_EQ(race.manager->playerName, c.expected);
    EXPECT_EQ(race.manager->racerNames[0], c.expected);
    EXPECT_EQ(race.manager->positions[0]->Name, c.expected);
  }
}

// Ranks count from 0 and are shown from 1, so rank 3 of four cars reads 4/4. The lap text has two
// forms: at lap 0 or below, before the first lap is counted, it is the one-line "Lap : 1 / 3";
// from lap 1 on it is two lines with the lap as stored.
TEST(RaceSetup, HudShowsThePlayersPlaceAndLap) {
  struct Case {
    int rank, lap;
    const char* place;
    const char* lapText;
  } cases[] = {
      {0, 0, "position\n1/4", "Lap : 1 / 3"},
      {3, -1, "position\n4/4", "Lap : 1 / 3"},
      {1, 1, "position\n2/4", "Lap\n1/3"},
      {0, 2, "position\n1/4", "Lap\n2/3"},
  };
  TestEngine t;
  Race race = loadRace(t);
  // One race serves all the cases: the record is overwritten by hand, and a frame is run so that
  // the labels are filled from the new values before they are read.
  for (const Case& c : cases) {
    race.record(0)->currentPosition = c.rank;
    race.record(0)->currentLap = c.lap;
    t.eng.step();
    EXPECT_EQ(race.place->text(), c.place);
    EXPECT_EQ(race.lap->text(), c.lapText);
  }
}

// Three messages come from three frames: the one loadRace runs and the two run here. They are
// logged as Info, so they do not count as errors.
TEST(RaceSetup, MissingHudLabelsAreReportedEveryFrame) {
  TestEngine t;
  engine::LogCapture log;
  RaceSetup setup;
  setup.labels = false;
  loadRace(t, setup);
  t.eng.runFrames(2);
  EXPECT_EQ(log.count(engine::LogLevel::Info, "Please add -Position Info- text object in the -Race Manager- component"),
            3);
  EXPECT_EQ(log.count(engine::LogLevel::Info, "Please add -Lap Info- text object in the -Race Manager- component"), 3);
}

TEST(RaceSetup, SetUpHoldsThePlayerAndBeginsTheStartAtOnce) {
  TestEngine t;
  engine::LogCapture log;
  // The frame rate and the volume are set to values that set-up has to act on: 50 must reach the
  // application, and the muted listener must come back to full volume.
  engine::SavedPrefs::setInt("Target FPS", 50);
  engine::AudioListener::setVolume(0.0f);
  Race race = loadRace(t);
  Tervane::Race_Manager& rm = *race.manager;

  // A complete scene must load without a single error or warning, which is what lets the tests of
  // missing parts count messages exactly.
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), rm.timeScale);
  EXPECT_EQ(engine::Application::targetFrameRate(), 50);
  EXPECT_FLOAT_EQ(race.counter->timeScale, rm.timeScale);
  EXPECT_EQ(rm.playerPosition.get(), race.record(0));
  EXPECT_EQ(rm.playerName, "Red");
  // The held clutch is what keeps the player on the grid. Control is already granted during the
  // countdown, as checked below, so the car would be free to leave without it.
  EXPECT_TRUE(race.car(0)->getComponent<Tervane::EasyCarController>()->Clutch);
  for (int slot = 0; slot < race.slots(); ++slot) {
    EXPECT_FALSE(race.record(slot)->displayPosition);
    EXPECT_FALSE(race.car(slot)->getComponent<game::Car_AI>()->raceStarted);
  }
  // No intro: the start has begun inside the set-up and grants control.
  EXPECT_TRUE(rm.dontGetKey);
  EXPECT_TRUE(race.input->canControl);

  // With an intro, set-up stops short of the start: no control is given until Show_StartUI is
  // called, which then does at once what the first half saw happen during loading.
  TestEngine t2;
  RaceSetup setup;
  setup.startCutscene = true;
  Race waiting = loadRace(t2, setup);
  EXPECT_FALSE(waiting.manager->dontGetKey);
  EXPECT_FALSE(waiting.input->canControl);
  waiting.manager->Show_StartUI();
  EXPECT_TRUE(waiting.manager->dontGetKey);
  EXPECT_TRUE(waiting.input->canControl);
}

// The saved number 3 turns the markers on and 0 leaves them off. The manager knows the choice from
// the first frame, but the cars get it only later, so both are checked.
TEST(RaceSetup, TheSavedMarkerSwitchReachesEveryCarAfterTheCountdown) {
  for (int saved : {3, 0}) {
    SCOPED_TRACE(saved);
    TestEngine t;
    engine::SavedPrefs::setInt("ShowLocalPosition", saved);
    RaceSetup setup;
    setup.settingsLoader = true;
    Race race = loadRace(t, setup);
    EXPECT_EQ(race.manager->showLocalPosition, saved == 3);
    // The signal comes about 4 s after the load, and 4 + 1.5 = 5.5 s, which leaves 0.1 s to spare.
    t.eng.runSeconds(5.6f);  // the countdown lets the markers show 1.5 s after its signal
    for (int slot = 0; slot < race.slots(); ++slot) EXPECT_EQ(race.record(slot)->displayPosition, saved == 3);
  }
}

// The scene is built by hand because RaceSetup has no results panel.
TEST(RaceSetup, ResultTimesAreClearedAtSetUp) {
  TestEngine t;
  engine::Text* time = nullptr;
  game::Start_Finish_UI* results = nullptr;
  // The lambda fills the local pointers when the scene is built, so they are null until loadScene
  // and the following frame are through.
  t.eng.scenes().registerScene("Results", [&](engine::Scene&) {
    engine::GameObject* panel = engine::GameObject::create("Results");
    results = panel->addComponent<game::Start_Finish_UI>();
    time = engine::GameObject::create("Time")->addComponent<engine::Text>();
    time->setText("12 : 34 : 56");
    // The empty second entry checks that a timer left unset is passed over and does not stop the
    // clearing.
    results->timers = {time, nullptr};
    panel->setActive(false);  // found while hidden
    engine::GameObject::create("Race")->addComponent<Tervane::Race_Manager>();
  });
  engine::LogCapture log;
  t.eng.scenes().loadScene("Results");
  t.eng.step();
  EXPECT_EQ(engine::findObjectOfType<Tervane::Race_Manager>()->finishUI.get(), results);
  // The time is cleared even though this manager has no car templates and its set-up ends early,
  // so the clearing must not depend on spawned cars.
  EXPECT_EQ(time->text(), "00 : 00 : 00");
  // No templates at all: the set-up stops cleanly.
  EXPECT_EQ(log.count(engine::LogLevel::Error, "No player car template"), 1);
}

// The runs add up, so the checks fall at about 3.9, 4.1, 6.9 and 7.9 s after the load. The first
// two close in on the signal at 4 s from both sides.
TEST(RaceSetup, StartReleasesEveryCarAtTheSignal) {
  TestEngine t;
  Race race = loadRace(t);
  auto clutch = [&](int slot) { return race.car(slot)->getComponent<Tervane::EasyCarController>()->Clutch; };
  auto clock = [&](int slot) { return race.car(slot)->getComponent<game::Car_AI>(); };
  t.eng.runSeconds(3.9f);
  EXPECT_TRUE(clutch(0));
  EXPECT_FALSE(clock(1)->raceStarted);
  t.eng.runSeconds(0.2f);  // the signal comes 1 s + 3 countdown steps after the start
  for (int slot = 0; slot < race.slots(); ++slot) {
    EXPECT_FALSE(clutch(slot));
    EXPECT_TRUE(clock(slot)->raceStarted);  // the player's switched-off driver too
    EXPECT_FALSE(clock(slot)->canReverseCheck);
  }
  // The player's car carries a Car_AI as well, but switched off. Its raceStarted is still set at
  // the signal, so the release must not pass over disabled components.
  EXPECT_FALSE(clock(0)->enabled());
  // Reverse checking begins at 4 + 1.7 + 1 = 6.7 s, and this run ends at 6.9 s.
  t.eng.runSeconds(2.8f);  // start shake 1.7 s, then 1 s
  EXPECT_TRUE(clock(2)->canReverseCheck);
  EXPECT_TRUE(race.counter->gameObject().activeSelf());
  t.eng.runSeconds(1.0f);  // the countdown ends with the launch wheelspin, 2.3 s after its signal
  EXPECT_FALSE(race.counter->gameObject().activeSelf());
}

TEST(RaceSetup, CarsAreRegisteredOnTheMinimap) {
  {
    // The block ends this engine, and its map with it, before the second half makes an engine that
    // must have none.
    TestEngine t;
    RaceSetup setup;
    setup.miniMap = true;
    setup.opponents = {"Ana", ""};
    Race race = loadRace(t, setup);
    // Registration is retried over time and need not be done when loadRace returns, so one more
    // frame is run first.
    t.eng.step();
    engine::MiniMap* map = engine::MiniMap::active();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->target(), &race.car(0)->transform());
    EXPECT_NE(race.car(0)->getComponent<engine::PlayerMarker>(), nullptr);
    // The player is cyan and the rivals red; the other settings are the same for every car. Three
    // opponents share two templates, so slot 2 is the one with the blank name.
    for (int slot = 0; slot < race.slots(); ++slot) {
      auto* e = race.car(slot)->getComponent<engine::MapEntity>();
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->target(), &race.car(slot)->transform());
      EXPECT_EQ(e->color(), slot == 0 ? engine::Color(0, 1, 1, 1) : engine::Color(1, 0, 0, 1));
      EXPECT_FALSE(e->interactable());
      EXPECT_TRUE(e->clampToEdge());
      EXPECT_TRUE(e->destroyWithTarget());
      EXPECT_TRUE(e->rotateWithTarget());
      EXPECT_FLOAT_EQ(e->renderDelay(), 0.1f);
      EXPECT_FLOAT_EQ(e->size(), 10);
      EXPECT_FLOAT_EQ(e->offScreenSize(), 8);
    }
    // A blank racer name shows the car object's name.
    EXPECT_EQ(race.car(1)->getComponent<engine::MapEntity>()->label(), "Ana");
    EXPECT_EQ(race.car(2)->getComponent<engine::MapEntity>()->label(), "Nameless Car");
  }

  // Without a map the race gives up after 20 tries and runs on.
  TestEngine t2;
  engine::LogCapture log;
  Race plain = loadRace(t2);
  // Three seconds give the retries time to run out; giving up must not log an error.
  t2.eng.runSeconds(3);
  EXPECT_EQ(plain.car(0)->getComponent<engine::MapEntity>(), nullptr);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

// Each case takes one part away and expects its error exactly once over the whole run, not once
// per frame.
TEST(RaceSetup, MissingPartsAreLoggedOnceAndSkipOnlyWhatNeedsThem) {
  struct Case {
    const char* name;
    // A plain function pointer is enough here, as the lambdas in the table capture nothing.
    void (*change)(RaceSetup&);
    const char* message;
    int slots;  // cars spawned
  } cases[] = {
      {"no player template",
       [](RaceSetup& s) {
         // The list keeps two unset entries, so the search itself has to come up empty.
         s.playerCars = {std::nullopt, std::nullopt};
       },
       "No player car template", 0},
      {"no countdown", [](RaceSetup& s) { s.countdown = false; }, "No Start_Counter", 4},
      {"no control component", [](RaceSetup& s) { s.controls = false; }, "No InputSystem in the scene", 4},
      {"no Player car", [](RaceSetup& s) { s.playerTagged = false; }, "No car tagged Player after spawning", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine t;
    engine::LogCapture log;
    RaceSetup setup;
    c.change(setup);
    Race race = loadRace(t, setup);
    // Five seconds take the race past the signal at 4 s, so the release can be checked too.
    t.eng.runSeconds(5);
    EXPECT_EQ(log.count(engine::LogLevel::Error, c.message), 1);
    EXPECT_EQ(static_cast<int>(race.manager->carPositions.size()), c.slots);
    if (c.slots > 0) {
      // The race is still released at the signal.
      EXPECT_TRUE(race.car(1)->getComponent<game::Car_AI>()->raceStarted);
      EXPECT_FALSE(race.car(0)->getComponent<Tervane::EasyCarController>()->Clutch);
    } else {
      // Without a player car nothing is spawned, not even the opponents whose templates are there,
      // and the HUD is left blank.
      EXPECT_EQ(race.place->text(), "");
      EXPECT_EQ(engine::findObjectOfType<game::Car_Position>(), nullptr);
    }
  }
}

}  // namespace
