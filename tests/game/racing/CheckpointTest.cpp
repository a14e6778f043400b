// Checkpoints and laps: the next checkpoint, the half-way gate, the lap
// count and the finish it reports, the plain lap line, and crossings the
// race cannot use.

#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/SavedPrefs.h"
#include "game/racing/race/Car_AI.h"
#include "game/racing/race/Car_Position.h"
#include "game/racing/race/Checkpoint_Manager.h"
#include "game/racing/race/Checkpoint_Trigger.h"
#include "game/racing/race/Lap_Trigger.h"
#include "game/racing/race/Race_Manager.h"
#include "game/racing/vehicle/InputSystem.h"

namespace {

using race_test::loadRace;
using race_test::Race;
using race_test::RaceSetup;
using vehicle_test::TestEngine;

// Counts the enters of one car's colliders into its own object's trigger.
class EnterCounter : public engine::Component {
 public:
  engine::GameObject* car = nullptr;
  // Counts one per collider, not per car, so a car with two shapes adds two in one pass.
  int enters = 0;
  void onTriggerEnter(engine::Collider& other) override {
    // The match is on the object that holds the collider, so shapes on the car's child objects are
    // not counted.
    if (&other.gameObject() == car) ++enters;
  }
};

TEST(Checkpoints, EachCrossingSetsTheNextAndTheHalfWayOneOpensTheGate) {
  struct Case {
    int count, halfWay;
  } cases[] = {{8, 4}, {5, 2}, {1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    TestEngine t;
    RaceSetup setup;
    setup.checkpoints = c.count;
    Race race = loadRace(t, setup);
    game::Car_Position& car = *race.record(1);
    // Index 0 is the lap line and is handled after the loop. With one checkpoint the loop does not
    // run at all.
    for (int i = 1; i < c.count; ++i) {
      // Closing the gate before each crossing ensures that an open gate afterwards was opened by
      // checkpoint i and not by an earlier one.
      car.canPassLap = false;
      race.cross(1, i);
      EXPECT_EQ(car.currentCheckpoint, i);
      // The modulo leads the last checkpoint back to the line: with 8 of them, i = 7 gives 0.
      EXPECT_EQ(car.nextCheckpoint.get(), &race.checkpoints[static_cast<std::size_t>((i + 1) % c.count)]->gameObject());
      EXPECT_EQ(car.canPassLap, i == c.halfWay) << "checkpoint " << i;
    }
    // Checkpoint 0 through a closed gate counts a lap only when it is the
    // half-way checkpoint too.
    car.canPassLap = false;
    race.cross(1, 0);
    // With a single checkpoint the crossing opens the gate and then passes through it, so the lap
    // counts. In the longer chains the gate is still closed and the lap stays at 0. Either way it
    // ends up closed.
    EXPECT_EQ(car.currentLap, c.halfWay == 0 ? 1 : 0);
    EXPECT_FALSE(car.canPassLap);
    EXPECT_EQ(car.nextCheckpoint.get(), &race.checkpoints[c.count > 1 ? 1 : 0]->gameObject());
  }
}

TEST(Checkpoints, AThreeLapRaceFinishesOnTheFourthCountedCrossing) {
  TestEngine t;
  Race race = loadRace(t);
  t.eng.runSeconds(10);  // 6 s past the start signal
  game::Car_Position& car = *race.record(2);
  race.cross(2, 0);  // leaving the grid
  // The gate is open on the grid, so the first crossing already counts. A racer on lap n has
  // completed n - 1 laps, which is why three full laps end at currentLap 4.
  EXPECT_EQ(car.currentLap, 1);
  for (int lap = 2; lap <= 3; ++lap) {
    race.driveLap(2);
    EXPECT_EQ(car.currentLap, lap);
    EXPECT_TRUE(race.manager->racerFinishOrder.empty());
  }
  race.driveLap(2);
  EXPECT_EQ(car.currentLap, 4);
  EXPECT_EQ(race.manager->racerFinishOrder, (std::vector<int>{2}));
  auto* clock = race.car(2)->getComponent<game::Car_AI>();
  EXPECT_TRUE(clock->raceFinished);
  // The check comes before any further frames run, so the current time is still the moment of the
  // finish.
  EXPECT_NEAR(race.manager->racerFinishTimes.at(2), engine::Time::time() - clock->raceStartTime, 1e-4f);
  EXPECT_NEAR(race.manager->racerFinishTimes.at(2), 6.0f, 0.05f);

  // Later crossings are ignored; the time stays.
  const float time = race.manager->racerFinishTimes.at(2);
  t.eng.runSeconds(2);
  race.driveLap(2);
  EXPECT_EQ(race.manager->racerFinishOrder, (std::vector<int>{2}));
  EXPECT_FLOAT_EQ(race.manager->racerFinishTimes.at(2), time);
  EXPECT_FALSE(race.manager->raceResultsVisible);  // an opponent's finish ends nothing
}

TEST(Checkpoints, ReversingOverTheLineGainsNothing) {
  TestEngine t;
  Race race = loadRace(t);  // four checkpoints: the half-way one is 2
  game::Car_Position& car = *race.record(0);
  race.cross(0, 0);
  EXPECT_EQ(car.currentLap, 1);
  // The first crossing closed the gate, and it stays closed until checkpoint 2 is reached. Neither
  // a second pass over the line nor a trip to checkpoint 1 and back adds a lap.
  race.cross(0, 0);  // backed over the line and drove over it again
  race.cross(0, 1);
  race.cross(0, 0);
  EXPECT_EQ(car.currentLap, 1);
  race.cross(0, 1);
  race.cross(0, 2);
  race.cross(0, 0);
  EXPECT_EQ(car.currentLap, 2);
}

TEST(Checkpoints, ACarWithSeveralCollidersCountsOneLap) {
  TestEngine t;
  Race race = loadRace(t);
  engine::GameObject* car = race.car(1);
  car->addComponent<engine::BoxCollider>()->setSize({1.6f, 0.6f, 2.0f});  // a second shape on the tagged object
  auto* counter = race.checkpoints[0]->gameObject().addComponent<EnterCounter>();
  counter->car = car;
  auto* body = car->getComponent<engine::Rigidbody>();
  body->setPosition({-6, 0.5f, 0});
  for (int i = 0; i < 60; ++i) {
    // The velocity is written again before each step so that contact or drag cannot stop the car
    // short of the far side of the trigger.
    body->setVelocity({10, 0, 0});
    t.eng.step();
  }
  EXPECT_GT(car->transform().position().x, 3.0f);
  // Two enters prove that both shapes really reached the trigger. The first one takes the lap and
  // closes the gate, so the second adds nothing.
  EXPECT_EQ(counter->enters, 2);
  EXPECT_EQ(race.record(1)->currentLap, 1);
}

TEST(Checkpoints, LapLineCountsEveryExitWithoutAGate) {
  TestEngine t;
  Race race = loadRace(t);
  auto* line = engine::GameObject::create("Lap Line")->addComponent<game::Lap_Trigger>();
  // This trigger counts on exit and asks for no checkpoint in between, so three exits in a row
  // give three laps. Lap 3 is not past the end of a three-lap race, so no finish is expected.
  for (int i = 0; i < 3; ++i) line->onTriggerExit(*race.collider(3));
  EXPECT_EQ(race.record(3)->currentLap, 3);
  EXPECT_TRUE(race.manager->racerFinishOrder.empty());
}

TEST(Checkpoints, RacersWithTheSameNameAllFinishAndThePlayersFinishEndsTheRace) {
  TestEngine t;
  engine::SavedPrefs::setString("PlayerName", "Ana");
  // Two laps mean that the third counted crossing finishes, which is what finish below drives: the
  // line once, then two laps. The settings are stored before loadRace so that they are in place
  // when the race is set up.
  engine::SavedPrefs::setInt("RaceLapCount", 2);
  engine::SavedPrefs::setInt("RaceOpponentCount", 4);
  RaceSetup setup;
  setup.opponents = {"Ana", "Ben"};  // slots 1..4: Ana, Ben, Ana, Ben
  Race race = loadRace(t, setup);
  t.eng.runSeconds(5);
  auto finish = [&](int slot) {
    race.cross(slot, 0);
    race.driveLap(slot);
    race.driveLap(slot);
    // The pause between finishers makes their times differ, so the strict comparisons below can
    // hold.
    t.eng.runSeconds(1);
  };
  finish(1);
  finish(3);
  EXPECT_FALSE(race.manager->raceResultsVisible);
  EXPECT_TRUE(race.input->canControl);
  finish(0);
  finish(4);
  Tervane::Race_Manager& rm = *race.manager;
  // Finishers are recorded by slot, not by name. Slots 0, 1 and 3 are all called Ana, and a table
  // keyed by name would keep one time for the three. Slot 4 finishes after the player and is still
  // recorded; slot 2 never finishes.
  EXPECT_EQ(rm.racerFinishOrder, (std::vector<int>{1, 3, 0, 4}));
  EXPECT_EQ(rm.racerFinishTimes.size(), 4u);
  EXPECT_LT(rm.racerFinishTimes.at(1), rm.racerFinishTimes.at(3));
  EXPECT_LT(rm.racerFinishTimes.at(3), rm.racerFinishTimes.at(0));
  // The player's finish ends the race for the player.
  EXPECT_TRUE(rm.raceResultsVisible);
  // The player loses control at the finish, while the Car_AI component on the same car is enabled.
  EXPECT_FALSE(race.input->canControl);
  EXPECT_TRUE(race.car(0)->getComponent<game::Car_AI>()->enabled());
}

TEST(Checkpoints, UnusableCrossingsAreLoggedOnceAndChangeNothing) {
  TestEngine t;
  // The capture starts before the race loads, so messages from loading would be counted too.
  engine::LogCapture log;
  Race race = loadRace(t);

  // A tagged collider without a progress record.
  engine::GameObject* stray = engine::GameObject::create("Stray");
  stray->setTag("Racer");
  auto* strayBox = stray->addComponent<engine::BoxCollider>();
  // A checkpoint whose manager lists nothing.
  engine::GameObject* empty = engine::GameObject::create("Empty Chain");
  empty->addComponent<game::Checkpoint_Manager>();
  engine::GameObject* lone = vehicle_test::childOf(empty, "Lone Checkpoint");
  auto* loneTrigger = lone->addComponent<game::Checkpoint_Trigger>();
  // A record that is not one of the race's racers.
  auto* foreign = engine::GameObject::create("Foreign")->addComponent<game::Car_Position>();

  // Three rounds of the same bad crossings, against an expected count of one each, show that the
  // errors are not repeated.
  for (int i = 0; i < 3; ++i) {
    race.checkpoints[0]->onTriggerEnter(*strayBox);
    loneTrigger->onTriggerEnter(*race.collider(1));
    race.manager->RecordRacerFinish(foreign);
  }
  EXPECT_EQ(log.count(engine::LogLevel::Error, "carries no Car_Position"), 1);
  EXPECT_EQ(log.count(engine::LogLevel::Error, "list is empty"), 1);
  EXPECT_EQ(log.count(engine::LogLevel::Error, "is not a racer of this race"), 1);
  // Racer 1 did touch the lone checkpoint three times, so a lap of 0 shows that an empty list
  // leaves the record alone.
  EXPECT_EQ(race.record(1)->currentLap, 0);
  EXPECT_TRUE(race.manager->racerFinishOrder.empty());
  EXPECT_FALSE(race.manager->raceResultsVisible);
}

TEST(Checkpoints, WithoutCheckpointsEachCarSaysOnceThatItPostsNothing) {
  TestEngine t;
  engine::LogCapture log;
  RaceSetup setup;
  setup.checkpoints = 0;
  Race race = loadRace(t, setup);
  t.eng.runSeconds(2);
  // Two seconds cover many frames, yet the total equals the number of cars, so each car reports
  // the missing checkpoint once and not per frame.
  EXPECT_EQ(log.count(engine::LogLevel::Error, "has no next checkpoint"), race.slots());
  for (const auto& entry : race.manager->positions) EXPECT_EQ(entry->Position, 0.0f);
}

}  // namespace
