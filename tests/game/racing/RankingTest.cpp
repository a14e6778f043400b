// Progress scores and the live ranking: the score text, the order it gives,
// ties, rank markers, and racers that share a name.

#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "engine/core/Log.h"
#include "engine/prefs/SavedPrefs.h"
#include "game/racing/race/Car_Position.h"
#include "game/racing/race/Checkpoint_Trigger.h"
#include "game/racing/race/ProgressScore.h"
#include "game/racing/race/Race_Manager.h"

namespace {

using race_test::loadRace;
using race_test::Race;
using race_test::RaceSetup;
using vehicle_test::TestEngine;

// Posts progress scores to the manager and checks the order it builds from them.
// ProgressScore::format turns lap, checkpoint and distance into one text, Update_Position parses
// it for a slot and sorts again, and rankedSlots() reads the result as slot numbers, leader first.
// Most values are posted by hand right after loading, before the cars begin to post their own; one
// test lets the engine run to see that posting. Ranks count from 0 and also pick the marker a car
// shows.
std::vector<int> rankedSlots(const Tervane::Race_Manager& rm) {
  std::vector<int> r;
  for (const auto& e : rm.sortedPositions) r.push_back(e->ID);
  return r;
}

// Which marker of the car shows, -1 for none.
int shownMarker(const game::Car_Position& car) {
  // The index of the active marker is the rank the car displays, so it can be compared with a rank
  // directly.
  for (std::size_t i = 0; i < car.localPositions.size(); ++i)
    if (car.localPositions[i]->activeSelf()) return static_cast<int>(i);
  return -1;
}

// The text is the lap in two digits, the checkpoint in three, then 100000 minus the distance. Lap
// 3, checkpoint 7 and 12.35 m give 03, 007 and 99987.65, joined to 0300799987.65. Subtracting
// makes a shorter distance the higher number.
TEST(ProgressScore, TextRunsLapCheckpointAndDistanceTogether) {
  struct Case {
    int lap, checkpoint;
    float distance;
    const char* text;
    float value;
  } cases[] = {
      {0, 0, 0.0f, "00000100000", 100000.0f},           {3, 7, 12.35f, "0300799987.65", 300799987.65f},
      {1, 12, 0.003f, "01012100000", 1012100000.0f},  // a few millimetres away counts as there
      {12, 123, 90000.0f, "1212310000", 1212310000.0f}, {0, 5, 250.5f, "0000599749.5", 599749.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = game::ProgressScore::format(c.lap, c.checkpoint, c.distance);
    EXPECT_EQ(text, c.text);
    ASSERT_TRUE(game::ProgressScore::parse(text).has_value());
    // Near 300 million neighbouring floats are 32 apart, so the fraction is lost. The parsed value
    // and the literal round to the same float, which makes an exact comparison possible.
    EXPECT_EQ(*game::ProgressScore::parse(text), c.value);
  }
  // 100 km or more from the next checkpoint no longer reads as a number.
  EXPECT_FALSE(game::ProgressScore::parse(game::ProgressScore::format(1, 0, 150000.0f)).has_value());
  // An empty text is what a car holds before its first post, so it must be refused and not read as
  // 0.
  EXPECT_FALSE(game::ProgressScore::parse("").has_value());
  // A decimal comma makes the whole text invalid; reading just the 01 before it would give a wrong
  // score.
  EXPECT_FALSE(game::ProgressScore::parse("01,5").has_value());
}

// The rounded tie in numbers: 97 m gives 100299903 and 100 m gives 100299900. With floats 8 apart
// both become 100299904, so slot 1 is placed ahead of slot 0 although it is 3 m further back.
TEST(Ranking, LapBeatsCheckpointBeatsDistanceAndTiesGoToTheHigherSlot) {
  struct Score {
    int lap, checkpoint;
    float distance;
  };
  struct Case {
    const char* name;
    std::vector<Score> scores;  // by slot
    std::vector<int> order;     // slots, leader first
  } cases[] = {
      {"a later lap beats any checkpoint", {{1, 3, 5}, {2, 0, 300}, {1, 0, 1}, {0, 3, 0}}, {1, 0, 2, 3}},
      {"a later checkpoint beats any distance", {{1, 4, 900}, {1, 5, 999}, {1, 4, 10}, {1, 3, 1}}, {1, 2, 0, 3}},
      {"nearer the next checkpoint is ahead", {{0, 2, 30}, {0, 2, 10}, {0, 2, 20}, {0, 2, 40}}, {1, 2, 0, 3}},
      {"exact ties: higher slot first", {{1, 2, 50}, {1, 2, 50}, {0, 1, 0}, {1, 2, 50}}, {3, 1, 0, 2}},
      // From lap 1 the float spacing is 8, so cars 3 m apart can tie.
      {"rounded ties: higher slot first", {{1, 2, 97}, {1, 2, 100}, {0, 0, 0}, {0, 0, 0}}, {1, 0, 3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine t;
    Race race = loadRace(t);
    // No frame runs between these posts and the checks, so the cars cannot replace the scores with
    // their own.
    for (int slot = 0; slot < 4; ++slot) {
      const Score& s = c.scores[static_cast<std::size_t>(slot)];
      race.manager->Update_Position(slot, game::ProgressScore::format(s.lap, s.checkpoint, s.distance));
    }
    EXPECT_EQ(rankedSlots(*race.manager), c.order);
    // The place of slot 0 in the expected order is the player's expected rank, counted from 0 as
    // currentPosition is.
    const auto player = std::find(c.order.begin(), c.order.end(), 0) - c.order.begin();
    EXPECT_EQ(race.record(0)->currentPosition, player);
  }
}

// The slot must identify a racer, never the name: here slots 0, 1 and 3 are all called Ana, and
// each needs its own rank and marker.
TEST(Ranking, RacersWithTheSameNameKeepTheirOwnRanks) {
  TestEngine t;
  engine::SavedPrefs::setString("PlayerName", "Ana");
  engine::SavedPrefs::setInt("RaceOpponentCount", 4);
  RaceSetup setup;
  setup.opponents = {"Ana", "Ben"};  // slots 1..4: Ana, Ben, Ana, Ben
  // Five cars need five markers each, one for every rank.
  setup.markers = 5;
  Race race = loadRace(t, setup);
  // Switched on by hand, as the countdown that would allow the markers has not run.
  for (int slot = 0; slot < race.slots(); ++slot) race.record(slot)->displayPosition = true;
  const float distance[] = {30, 10, 50, 20, 40};  // by slot
  for (int slot = 0; slot < race.slots(); ++slot)
    race.manager->Update_Position(slot, game::ProgressScore::format(0, 1, distance[slot]));

  EXPECT_EQ(rankedSlots(*race.manager), (std::vector<int>{1, 3, 0, 4, 2}));
  EXPECT_EQ(race.record(0)->currentPosition, 2);
  // The inverse of the order above: slot 2 comes last in it, so its marker is 4.
  const int marker[] = {2, 0, 4, 1, 3};  // by slot
  for (int slot = 0; slot < race.slots(); ++slot) {
    EXPECT_EQ(shownMarker(*race.record(slot)), marker[slot]) << "slot " << slot;
    // Only the player's record follows its rank.
    if (slot > 0) {
      EXPECT_EQ(race.record(slot)->currentPosition, 0);
    }
  }
}

TEST(Ranking, MarkersShowOnlyWhenAllowed) {
  TestEngine t;
  RaceSetup setup;
  setup.markers = 4;
  Race race = loadRace(t, setup);
  race.manager->Update_Position(1, game::ProgressScore::format(2, 0, 0));
  EXPECT_EQ(shownMarker(*race.record(2)), -1);  // displayPosition is off until the countdown ends
  race.record(2)->displayPosition = true;
  // Car 2 never posts a score. Its marker appears because a post from another car refreshes the
  // markers of the whole field, and its score of 0 puts it last.
  race.manager->Update_Position(0, game::ProgressScore::format(0, 1, 0));
  race.manager->Update_Position(3, game::ProgressScore::format(1, 0, 0));
  EXPECT_EQ(rankedSlots(*race.manager), (std::vector<int>{1, 3, 0, 2}));
  EXPECT_EQ(shownMarker(*race.record(2)), 3);  // fourth: marker 3
}

TEST(Ranking, CarsPostTheirProgressTenTimesASecond) {
  TestEngine t;
  Race race = loadRace(t);
  game::Car_Position& car = *race.record(2);
  EXPECT_EQ(car.totalPoints, "");
  // Just long enough for the first post at 0.1 s, but not for a second.
  t.eng.runSeconds(0.12f);
  ASSERT_NE(car.nextCheckpoint.get(), nullptr);
  EXPECT_EQ(car.nextCheckpoint.get(), &race.checkpoints[0]->gameObject());
  const float distance = (car.transform().position() - race.checkpoints[0]->transform().position()).magnitude();
  EXPECT_NEAR(car.nextCheckpointDistance, distance, 1e-3f);
  // The text was made when the car posted, so it matches the distance measured now only because
  // the car is still standing on the grid.
  EXPECT_EQ(car.totalPoints, game::ProgressScore::format(0, 0, distance));
  EXPECT_EQ(race.manager->positions[2]->Position, *game::ProgressScore::parse(car.totalPoints));
  // The grid's front car leads before the start line.
  t.eng.runSeconds(0.2f);
  EXPECT_EQ(rankedSlots(*race.manager), (std::vector<int>{0, 1, 2, 3}));
}

TEST(Ranking, BadScoresAndUnknownSlotsAreLoggedOnceAndIgnored) {
  TestEngine t;
  engine::LogCapture log;
  Race race = loadRace(t);
  // The bad posts are repeated, and two different unknown slots are used, yet each kind of problem
  // may be logged only once. A refused score leaves the entry at its starting 0.
  for (int i = 0; i < 3; ++i) {
    race.manager->Update_Position(7, game::ProgressScore::format(3, 0, 0));
    race.manager->Update_Position(-1, game::ProgressScore::format(3, 0, 0));
    race.manager->Update_Position(1, game::ProgressScore::format(3, 0, 150000.0f));
  }
  EXPECT_EQ(log.count(engine::LogLevel::Error, "is not a slot of this race"), 1);
  EXPECT_EQ(log.count(engine::LogLevel::Error, "is not a number"), 1);
  EXPECT_EQ(race.manager->positions[1]->Position, 0.0f);
}

}  // namespace
