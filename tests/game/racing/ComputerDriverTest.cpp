// The computer driver: its four sensor rays, steering toward the waypoints,
// backing up when stuck, being put back on the path, the random top speed,
// and how it copes with a missing path.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RaceFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/racing/race/Car_Position.h"
#include "game/racing/race/Race_Manager.h"
#include "game/racing/race/Random_Car_Speed.h"
#include "game/racing/race/Waypoint_System.h"
#include "tests/support/TestRig.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using vehicle_test::Rig;
using vehicle_test::TestEngine;

constexpr Vector3 kCarAt{0, 50, 0};  // facing +z, no gravity: it stays put

// A car with a hull, and a part of its own sticking out in front of every
// ray, which the rays must not see.
struct Driver {
  Rig rig;
  game::Car_AI* ai = nullptr;

  Driver() {
    vehicle_test::RigOptions o;
    o.position = kCarAt;
    rig = vehicle_test::makeRig(o);
    rig.root->addComponent<engine::BoxCollider>()->setSize({1.8f, 1.2f, 4.0f});
    GameObject* nose = vehicle_test::childOf(rig.root, "Nose", {0, 0, 3});
    nose->addComponent<engine::BoxCollider>()->setSize({8, 1, 1});
    ai = rig.root->getComponent<game::Car_AI>();
  }
  float kmh() const { return ai->carSpeed; }
};

// A ball whose near side is distance metres along the ray at this angle.
GameObject* obstacle(float angle, float distance, bool trigger = false, int layer = 0) {
  const Vector3 dir = engine::Quaternion::angleAxis(angle, Vector3::up()) * Vector3::forward();
  GameObject* g = GameObject::create("Obstacle");
  g->transform().setPosition(kCarAt + dir * (distance + 0.3f));
  g->setLayer(layer);
  auto* ball = g->addComponent<engine::SphereCollider>();
  ball->setRadius(0.3f);
  ball->setIsTrigger(trigger);
  return g;
}

// Waypoints for the driver, in its own list.
std::vector<GameObject*> waypoints(game::Car_AI& ai, const std::vector<Vector3>& at) {
  std::vector<GameObject*> r;
  ai.waypoints.clear();
  for (const Vector3& p : at) {
    GameObject* g = GameObject::create("Way");
    g->transform().setPosition(p);
    ai.waypoints.push_back(g);
    r.push_back(g);
  }
  return r;
}

TEST(ComputerDriver, SensorSumsAndWhetherTheWaypointIsFollowed) {
  struct Obstacle {
    float angle, distance;
  };
  struct Case {
    const char* what;
    std::vector<Obstacle> obstacles;
    float sum;
    bool follows;
  };
  // Corner rays 20 m at 39 degrees, centre rays 30 m at 13 degrees.
  const Case cases[] = {
      {"nothing ahead (its own nose aside)", {}, 0.0f, true},
      {"both centre rays at half length: hard right", {{13, 15}, {-13, 15}}, 1.5f, false},
      {"the right corner ray at half length", {{39, 10}}, -0.25f, true},
      {"the left corner ray near", {{-39, 2}}, 0.45f, true},
      {"the right centre ray near", {{13, 6}}, -0.8f, false},
      {"the left centre ray far", {{-13, 27}}, 0.1f, true},
      {"right corner and right centre", {{39, 10}, {13, 15}}, -0.75f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestEngine t;
    Driver d;
    for (const Obstacle& o : c.obstacles) obstacle(o.angle, o.distance);
    d.ai->fixedUpdate();
    EXPECT_NEAR(d.ai->steerInput_Temp, c.sum, 0.02f);
    EXPECT_EQ(d.ai->raysHit, !c.obstacles.empty());
    EXPECT_EQ(d.ai->followWaypoint, c.follows);
  }
}

TEST(ComputerDriver, RaysSeeNoTriggerAndNothingOutsideTheirLayers) {
  for (bool trigger : {true, false}) {
    SCOPED_TRACE(trigger ? "a trigger ahead" : "an object on a layer the rays leave out");
    TestEngine t;
    Driver d;
    d.ai->raycastLayers = ~(1 << 9);
    for (float angle : {-39.0f, -13.0f, 13.0f, 39.0f}) obstacle(angle, 5, trigger, trigger ? 0 : 9);
    d.ai->fixedUpdate();
    EXPECT_FALSE(d.ai->raysHit);
    EXPECT_FLOAT_EQ(d.ai->steerInput_Temp, 0.0f);
  }
}

TEST(ComputerDriver, SteersTowardTheWaypointAtFullThrottle) {
  struct Case {
    const char* what;
    Vector3 waypoint;  // relative to the car
    bool follow;
    float avoid;        // steerInput_Temp
    float sensibility;  // the blend rate; 60 at 60 frames a second is no blend
    bool reversing, brake;
    float newSteer, steer, throttle;
  };
  const float half = 0.5f * std::sqrt(2.0f);
  const Case cases[] = {
      {"ahead to the right", {30, 0, 30}, true, 0, 60, false, false, half, half, 1},
      {"to the left, the road's rise ignored", {-30, 9, 30}, true, 0, 60, false, false, -half, -half, 1},
      {"avoidance too strong: waypoint not followed", {30, 0, 30}, false, 0.8f, 60, false, false, 0, 0.8f, 1},
      {"the sum is clamped", {30, 0, 30}, true, 0.5f, 60, false, false, half, 1, 1},
      {"blended at half rate", {30, 0, 30}, true, 0, 30, false, false, half, half * 0.5f, 1},
      {"reversing: blended, then negated, throttle back", {30, 0, 30}, true, 0, 60, true, false, half, -half, -1},
      {"brake trigger: no throttle", {0, 0, 30}, true, 0, 60, false, true, 0, 0, 0},
      {"on the waypoint itself: no steer, no NaN", {0, 0, 0}, true, 0, 60, false, false, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestEngine t;
    Driver d;
    t.eng.step();  // start: the car component
    waypoints(*d.ai, {kCarAt + c.waypoint, kCarAt + Vector3(0, 0, 500)});
    d.ai->raceStarted = true;
    d.ai->followWaypoint = c.follow;
    d.ai->steerInput_Temp = c.avoid;
    d.ai->steerSensibility = c.sensibility;
    d.ai->isReversing = c.reversing;
    d.ai->brakeTrigger = c.brake;
    d.rig.car->steerInput = 0;
    d.ai->update();
    EXPECT_NEAR(d.ai->newSteer, c.newSteer, 1e-3f);
    EXPECT_NEAR(d.rig.car->steerInput, c.steer, 1e-3f);
    EXPECT_FLOAT_EQ(d.rig.car->throttleInput, c.throttle);
    // Later frames stay finite too.
    d.ai->update();
    EXPECT_TRUE(std::isfinite(d.rig.car->steerInput));
  }
}

TEST(ComputerDriver, WritesNothingBeforeTheStartOrWithoutWaypoints) {
  for (bool started : {false, true}) {
    TestEngine t;
    Driver d;
    t.eng.step();
    if (!started) waypoints(*d.ai, {kCarAt + Vector3(30, 0, 30)});
    d.ai->raceStarted = started;
    d.rig.car->steerInput = 0.25f;
    d.rig.car->throttleInput = 0.5f;
    d.ai->update();
    EXPECT_FLOAT_EQ(d.rig.car->steerInput, 0.25f);
    EXPECT_FLOAT_EQ(d.rig.car->throttleInput, 0.5f);
  }
}

TEST(ComputerDriver, AdvancesWithinReachOfTheWaypointAndWrapsAround) {
  struct Case {
    int current;
    float distance;  // of the current waypoint, straight ahead
    int next;
  };
  // Four waypoints; the next is the target once the car is within 22 m.
  const Case cases[] = {{1, 21, 2}, {1, 22, 2}, {1, 23, 1}, {3, 21, 0}, {3, 40, 3}, {0, 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + " at " + std::to_string(c.distance) + " m");
    TestEngine t;
    Driver d;
    t.eng.step();
    std::vector<Vector3> at(4, kCarAt + Vector3(0, 0, 200));
    at[static_cast<std::size_t>(c.current)] = kCarAt + Vector3(0, 0, c.distance);
    waypoints(*d.ai, at);
    d.ai->raceStarted = true;
    d.ai->currentWaypoint = c.current;
    d.ai->update();
    EXPECT_EQ(d.ai->currentWaypoint, c.next);
  }
}

TEST(ComputerDriver, BacksUpOneSecondAfterStickingForThreeSecondsThenDrivesOnForTwo) {
  TestEngine t;
  Driver d;
  d.ai->canRespawn = false;
  d.ai->canReverseCheck = true;
  GameObject* wall[] = {obstacle(13, 3), obstacle(-13, 3)};
  struct Sample {
    float at;
    bool checking, reversing;
  };
  // Stuck against a wall from the first physics step; the wall is taken
  // away at 5 s, so no new sequence follows the first.
  const Sample samples[] = {{0.5f, true, false}, {1.5f, true, true}, {3.9f, true, true},
                            {4.5f, true, false}, {5.9f, true, false}, {6.5f, false, false}};
  for (const Sample& s : samples) {
    t.eng.runSeconds(s.at - engine::Time::time());
    if (s.at > 5.0f && wall[0]) {
      for (GameObject*& g : wall) engine::destroyImmediate(std::exchange(g, nullptr));
    }
    SCOPED_TRACE(s.at);
    EXPECT_EQ(d.ai->checkReversing, s.checking);
    EXPECT_EQ(d.ai->isReversing, s.reversing);
  }
}

TEST(ComputerDriver, ANotSlowCarAfterOneSecondDoesNotBackUp) {
  TestEngine t;
  Driver d;
  d.ai->canRespawn = false;
  d.ai->canReverseCheck = true;
  obstacle(13, 3);
  t.eng.runSeconds(0.5f);
  ASSERT_TRUE(d.ai->checkReversing);
  d.rig.body->setVelocity({4, 0, 0});  // 14.4 km/h, sideways past the obstacle
  t.eng.runSeconds(1.0f);
  EXPECT_FALSE(d.ai->isReversing);
}

// The four slow checks of the respawn, one real second apart.
class Respawn : public ::testing::Test {
 protected:
  void SetUp() override {
    d.ai->canReverseCheck = true;
    d.ai->isReversing = true;  // as if backing up when the checks end
    ways = waypoints(*d.ai, {{100, 0, 0}, {100, 2, 50}, {100, 4, 100}});
  }
  bool movedToWaypoint1() const {
    return Vector3::distance(d.rig.root->transform().position(), Vector3(100, 3, 50)) < 0.1f;
  }

  TestEngine t;
  Driver d;
  std::vector<GameObject*> ways;
};

TEST_F(Respawn, FourSlowChecksPutTheCarOnThePreviousWaypointFacingTheCurrent) {
  d.ai->currentWaypoint = 2;
  t.eng.runSeconds(3.9f);
  EXPECT_TRUE(d.ai->respawnCheck_3);
  EXPECT_FALSE(movedToWaypoint1());
  t.eng.runSeconds(0.2f);
  EXPECT_TRUE(movedToWaypoint1());
  const Vector3 facing = d.rig.root->transform().forward();
  EXPECT_TRUE(Vector3::approximately(facing, {0, 0, 1}, 1e-3f)) << facing.x << " " << facing.y << " " << facing.z;
  EXPECT_FALSE(d.ai->isReversing);
  EXPECT_FALSE(d.ai->checkReversing);
  // Still slow, so a new round of checks has begun.
  EXPECT_TRUE(d.ai->respawnCheking);
  EXPECT_FALSE(d.ai->respawnCheck_1 || d.ai->respawnCheck_4);
  EXPECT_EQ(d.ai->respawnCount, 1);
}

TEST_F(Respawn, IsAbortedByEightKilometresAnHourAtTheSecondCheck) {
  d.ai->currentWaypoint = 2;
  t.eng.runSeconds(1.5f);
  ASSERT_TRUE(d.ai->respawnCheck_1);
  d.rig.body->setVelocity({8.0f / 3.6f, 0, 0});
  t.eng.runSeconds(0.6f);
  EXPECT_FALSE(d.ai->respawnCheking);
  EXPECT_FALSE(d.ai->respawnCheck_1);
  d.rig.body->setVelocity({});
  t.eng.runSeconds(0.1f);
  EXPECT_TRUE(d.ai->respawnCheking);  // a new round of checks
  t.eng.runSeconds(2.5f);
  EXPECT_EQ(d.ai->respawnCount, 0);
}

TEST_F(Respawn, AtWaypointZeroTheCarStaysWhereItIsWithOneWarning) {
  engine::LogCapture log;
  d.ai->currentWaypoint = 0;
  t.eng.runSeconds(8.5f);  // two rounds of checks
  EXPECT_TRUE(Vector3::distance(d.rig.root->transform().position(), kCarAt) < 0.1f);
  EXPECT_FALSE(d.ai->isReversing);
  EXPECT_EQ(d.ai->respawnCount, 0);
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "cannot be put back on its path"), 1);
}

// Pauses the game in its update of one frame, before the sequences resume.
struct PauseInFrame : engine::Component {
  int frame = -1;
  void update() override {
    if (engine::Time::frameCount() == frame) engine::Time::setTimeScale(0);
  }
};

TEST(RespawnPaused, ChecksStandStillWhenTheGamePausesAsOneEnds) {
  // The frame in which the first check ends...
  int firstCheck = -1;
  {
    TestEngine t;
    Driver d;
    d.ai->canReverseCheck = true;
    waypoints(*d.ai, {{100, 0, 0}, {100, 2, 50}, {100, 4, 100}});
    d.ai->currentWaypoint = 2;
    while (!d.ai->respawnCheck_1) t.eng.step();
    firstCheck = engine::Time::frameCount();
  }
  // ...is the one in which the pause comes: the next wait is no wait at all
  // unless it waits for the game to go on.
  TestEngine t;
  Driver d;
  d.ai->canReverseCheck = true;
  waypoints(*d.ai, {{100, 0, 0}, {100, 2, 50}, {100, 4, 100}});
  d.ai->currentWaypoint = 2;
  GameObject::create("Pause")->addComponent<PauseInFrame>()->frame = firstCheck;
  t.eng.runSeconds(10);
  EXPECT_TRUE(d.ai->respawnCheck_1);
  EXPECT_FALSE(d.ai->respawnCheck_2);
  EXPECT_TRUE(Vector3::distance(d.rig.root->transform().position(), kCarAt) < 0.1f);
  engine::Time::setTimeScale(1);
  t.eng.runSeconds(3.1f);
  EXPECT_EQ(d.ai->respawnCount, 1);
}

TEST_F(Respawn, ChecksKeepOneRealSecondApartAtTwiceTheTimeScale) {
  d.ai->currentWaypoint = 2;
  engine::Time::setTimeScale(2);
  t.eng.runSeconds(3.9f);
  EXPECT_FALSE(movedToWaypoint1());
  t.eng.runSeconds(0.2f);
  EXPECT_TRUE(movedToWaypoint1());
}

TEST(RandomCarSpeed, DrawsATopSpeedWithinItsRangeEveryInterval) {
  TestEngine t;
  engine::Random::seed(7);
  Rig r = vehicle_test::makeRig();
  auto* speed = r.root->addComponent<game::Random_Car_Speed>();
  speed->speedMin = 50;
  speed->speedMax = 60;
  std::set<float> drawn;
  for (int i = 0; i < 60 * 60; ++i) {
    t.eng.step();
    EXPECT_FLOAT_EQ(r.car->maxSpeed, r.car->originalMaxSpeed);
    EXPECT_GE(r.car->maxSpeed, 50.0f);
    EXPECT_LE(r.car->maxSpeed, 60.0f);
    drawn.insert(r.car->maxSpeed);
  }
  EXPECT_EQ(drawn.size(), 12u);  // at 0, 5, ... 55 s
}

TEST(RandomCarSpeed, ACarWithoutAController) {
  TestEngine t;
  GameObject::create("Crate")->addComponent<game::Random_Car_Speed>();
  t.eng.runSeconds(11);  // nothing to set, nothing breaks
}

TEST(ComputerDriver, MissingPathOrNoWaypoints) {
  struct Case {
    const char* what;
    int waypoints;  // -1: no path object
  };
  for (const Case& c : {Case{"no path object", -1}, Case{"a path without waypoints", 0}}) {
    SCOPED_TRACE(c.what);
    TestEngine t;
    engine::LogCapture log;
    race_test::RaceSetup setup;
    setup.waypoints = c.waypoints;
    race_test::Race race = race_test::loadRace(t, setup);
    t.eng.runSeconds(8);  // past the start signal
    EXPECT_EQ(log.count(engine::LogLevel::Error, "has no path and cannot drive"), race.slots());
    auto* opponent = race.car(1)->getComponent<Tervane::EasyCarController>();
    EXPECT_TRUE(race.car(1)->getComponent<game::Car_AI>()->raceStarted);
    EXPECT_FLOAT_EQ(opponent->throttleInput, 0.0f);
  }
}

TEST(ComputerDriver, FollowsThePathFoundByNameInARace) {
  TestEngine t;
  engine::LogCapture log;
  race_test::Race race = race_test::loadRace(t);
  t.eng.runSeconds(8);
  auto* ai = race.car(1)->getComponent<game::Car_AI>();
  ASSERT_TRUE(ai->path);
  EXPECT_EQ(ai->waypoints.size(), 4u);
  EXPECT_EQ(ai->waypoints[2]->name(), "Way 2");
  EXPECT_FLOAT_EQ(race.car(1)->getComponent<Tervane::EasyCarController>()->throttleInput, 1.0f);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

}  // namespace
