// Speed-limit zones and wrong-way blockers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/racing/race/Speed_Limiter.h"
#include "game/racing/race/WrongWay_Manager.h"
#include "game/racing/race/WrongWay_Trigger.h"
#include "game/racing/vehicle/Racer_Nitro.h"
#include "tests/support/TestRig.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using vehicle_test::Rig;
using vehicle_test::TestEngine;

// Builds a car from the shared rig and adds the box that the zones and blockers see as its body.
// The tag decides how they treat it.
Rig car(const std::string& tag, const Vector3& at = {0, 50, 0}, bool nitro = false) {
  vehicle_test::RigOptions o;
  o.tag = tag;
  o.position = at;
  Rig r = vehicle_test::makeRig(o);
  r.root->addComponent<engine::BoxCollider>()->setSize({1.8f, 1.2f, 4.0f});
  if (nitro) r.root->addComponent<game::Racer_Nitro>();
  return r;
}

// Asks for the box by type, since the rig has wheel colliders too.
engine::Collider& colliderOf(const Rig& r) { return *r.root->getComponent<engine::BoxCollider>(); }

TEST(SpeedLimiter, CapsTheTopSpeedInsideAndGivesTheCarsOwnBackOnLeaving) {
  struct Case {
    const char* tag;
    bool nitro;
    float inside;     // maxSpeed while staying
    bool limitsNitro;
  };
  const Case cases[] = {
      {"Player", false, 35, false},
      {"Racer", false, 45, false},
      {"Racer", true, 45, true},
      {"Untagged", true, 90, false},  // left alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.nitro ? " with nitro" : ""));
    // A new engine for each case, so that no car or zone from the case before is left in the
    // scene.
    TestEngine t;
    Rig r = car(c.tag, {0, 50, 0}, c.nitro);
    auto* zone = GameObject::create("Zone")->addComponent<game::Speed_Limiter>();
    zone->playerSpeed = 35;
    zone->racerSpeed = 45;
    // Runs the components' start before the speeds are set by hand, so that start code cannot
    // overwrite them.
    t.eng.step();
    // maxSpeed is the value in force, which the zone caps; originalMaxSpeed is the car's own,
    // which it gives back on exit.
    r.car->maxSpeed = r.car->originalMaxSpeed = 90;
    zone->onTriggerStay(colliderOf(r));
    EXPECT_FLOAT_EQ(r.car->maxSpeed, c.inside);
    auto* nitro = r.root->getComponent<game::Racer_Nitro>();
    if (nitro) {
      EXPECT_EQ(nitro->inSpeedLimiter, c.limitsNitro);
    }
    // A new random top speed, or nitro, meanwhile: the cap holds at every
    // step and the car leaves with its latest own top speed.
    r.car->originalMaxSpeed = 77;
    // For a player the value goes from 120 to 35 on the next stay and to 77 on exit, not back to
    // the 90 it came in with. The untagged car keeps 120 throughout, as neither call touches it.
    r.car->maxSpeed = 120;
    zone->onTriggerStay(colliderOf(r));
    EXPECT_FLOAT_EQ(r.car->maxSpeed, std::string(c.tag) == "Untagged" ? 120 : c.inside);
    zone->onTriggerExit(colliderOf(r));
    EXPECT_FLOAT_EQ(r.car->maxSpeed, std::string(c.tag) == "Untagged" ? 120 : 77);
    if (nitro) {
      EXPECT_FALSE(nitro->inSpeedLimiter);
    }
  }
}

// There is nothing to expect here: the test passes if both calls return although the tag matches
// and no car is found.
TEST(SpeedLimiter, ATaggedObjectWithoutACarIsLeftAlone) {
  TestEngine t;
  GameObject* crate = GameObject::create("Crate");
  crate->setTag("Racer");
  auto* box = crate->addComponent<engine::BoxCollider>();
  auto* zone = GameObject::create("Zone")->addComponent<game::Speed_Limiter>();
  zone->onTriggerStay(*box);
  zone->onTriggerExit(*box);
}

// Five blockers 100 m apart along +z, in driving order, under one manager.
struct Blockers {
  game::WrongWay_Manager* manager = nullptr;
  std::vector<GameObject*> blockers;

  // Child order equals driving order, so index i, the position z = 100 * i and the blockerID given
  // at start all agree. Every box begins as a trigger, which cars can pass.
  Blockers() {
    GameObject* root = GameObject::create("Wrong Way");
    manager = root->addComponent<game::WrongWay_Manager>();
    for (int i = 0; i < 5; ++i) {
      GameObject* g = vehicle_test::childOf(root, "Blocker", {0, 50, 100.0f * static_cast<float>(i)});
      auto* box = g->addComponent<engine::BoxCollider>();
      box->setSize({20, 4, 1});
      box->setIsTrigger(true);
      g->addComponent<engine::MeshRenderer>();
      g->addComponent<game::WrongWay_Trigger>();
      blockers.push_back(g);
    }
  }
  engine::BoxCollider& box(int i) const { return *blockers[static_cast<std::size_t>(i)]->getComponent<engine::BoxCollider>(); }
  game::WrongWay_Trigger& trigger(int i) const {
    return *blockers[static_cast<std::size_t>(i)]->getComponent<game::WrongWay_Trigger>();
  }
  bool drawn(int i) const { return blockers[static_cast<std::size_t>(i)]->getComponent<engine::MeshRenderer>()->enabled(); }
  // The one solid wall, -1 for none.
  int wall() const {
    // A second solid box turns the result into 99, which matches no expected index, so two walls
    // at once fail the test. With 1 and 3 solid, w becomes 1 and then 99.
    int w = -1;
    for (int i = 0; i < 5; ++i)
      if (!box(i).isTrigger()) w = w < 0 ? i : 99;
    return w;
  }
};

TEST(WrongWay, SetUpNumbersTheBlockersAndHidesThem) {
  TestEngine t;
  Blockers b;
  t.eng.step();
  ASSERT_EQ(b.manager->blockers.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(b.trigger(i).blockerID, i);
    EXPECT_FALSE(b.drawn(i));
  }
  EXPECT_EQ(b.wall(), -1);
}

// Leaving blocker i makes the one before it in driving order solid, counted round the lap: (i + 4)
// % 5, so leaving 0 gives 4 and leaving 3 gives 2. The one that was solid before turns back into a
// trigger.
TEST(WrongWay, TheBlockerBehindThePlayersLastIsTheWall) {
  TestEngine t;
  Blockers b;
  Rig player = car("Player", {0, 50, -50});
  Rig racer = car("Racer", {6, 50, -50});
  t.eng.step();
  struct Step {
    const char* who;
    int leaves;
    int wall;  // afterwards
  };
  const Step steps[] = {
      {"Player", 0, 4},  // the wall wraps to the last blocker
      {"Player", 1, 0},
      {"Racer", 3, 0},   // an opponent changes nothing
      {"Player", 3, 2},  // blocker 0 is passable again
      {"Player", 2, 1},  // left backwards: the wall moves back too
  };
  // The last blocker the player left. An opponent's exit must leave currentBlocker at this value,
  // so after the third step it is still 1.
  int reported = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.who) + " leaves " + std::to_string(s.leaves));
    const bool isPlayer = std::string(s.who) == "Player";
    b.trigger(s.leaves).onTriggerExit(colliderOf(isPlayer ? player : racer));
    if (isPlayer) reported = s.leaves;
    EXPECT_EQ(b.wall(), s.wall);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(b.trigger(i).showRenderer, i == s.wall);
    EXPECT_EQ(b.manager->currentBlocker, reported);
  }
}

// Both the body box and a wheel of the opponent are checked, as each collider pair is ignored
// separately. The player's pair has to stay active, or the wall could not stop the car.
TEST(WrongWay, OpponentsNeverCollideWithABlocker) {
  TestEngine t;
  Blockers b;
  Rig player = car("Player", {0, 50, -50});
  Rig racer = car("Racer", {6, 50, -50});
  t.eng.step();
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(engine::Physics::getIgnoreCollision(&colliderOf(racer), &b.box(i)));
    EXPECT_TRUE(engine::Physics::getIgnoreCollision(&racer.wheel(0), &b.box(i)));
    EXPECT_FALSE(engine::Physics::getIgnoreCollision(&colliderOf(player), &b.box(i)));
  }
}

TEST(WrongWay, TheWallIsDrawnOnlyWhileThePlayerIsWithin70MetresTestedOnceASecond) {
  TestEngine t;
  Blockers b;
  // Blocker 1 stands at z = 100, so z = 160 is inside the 70 m limit and z = 180 is outside.
  Rig player = car("Player", {0, 50, 160});  // 60 m from blocker 1
  t.eng.step();
  b.trigger(2).onTriggerExit(colliderOf(player));  // blocker 1 is the wall
  // Long enough for one check. The 0.05 s after the move ends before the second check is due, and
  // the further second takes in that check, which hides the wall.
  t.eng.runSeconds(1.1f);
  EXPECT_TRUE(b.drawn(1));
  for (int i : {0, 2, 3, 4}) EXPECT_FALSE(b.drawn(i));
  player.root->transform().setPosition({0, 50, 180});  // 80 m
  t.eng.runSeconds(0.05f);
  EXPECT_TRUE(b.drawn(1)) << "not before the next check";
  t.eng.runSeconds(1.0f);
  EXPECT_FALSE(b.drawn(1));
}

TEST(WrongWay, AReportOfABlockerThatIsNotOneIsRefused) {
  TestEngine t;
  engine::LogCapture log;
  Blockers b;
  t.eng.step();
  // Valid numbers run from 0 to 4. Both calls must log one error and leave every blocker a
  // trigger, so wall() stays -1.
  b.manager->Select_Trigger(7);
  b.manager->Select_Trigger(-1);
  EXPECT_EQ(b.wall(), -1);
  EXPECT_EQ(log.count(engine::LogLevel::Error, "is not one of the 5 blockers"), 2);
}

}  // namespace
