/*
 * Drives contact callbacks through a running engine and checks who hears what, how often and with
 * which data. The tests build a small scene, give bodies a velocity, run the engine for a stretch
 * of simulated time and then read the counters of Recorder components. Recorders have to be
 * attached before the run, because they only know the callbacks they received themselves. Gravity
 * is switched off where a body must fly straight, and the ground is added where it must roll or
 * land.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "PhysicsTestSupport.h"

using namespace physics_test;

namespace {

using ContactTest = PhysicsFixture;

// A box that reports overlaps but does not push. It gets no Rigidbody, so it stays where it is
// put, and the moving body in the test supplies the motion.
GameObject* triggerBox(const std::string& name, const Vector3& c, const Vector3& size) {
  GameObject* g = GameObject::create(name);
  g->transform().setPosition(c);
  auto* box = g->addComponent<BoxCollider>();
  box->setSize(size);
  box->setIsTrigger(true);
  return g;
}

TEST_F(ContactTest, TriggerCountsABodyPassingThrough) {
  // The gate spans z 9.5 to 10.5 and the car's front starts at z 1. At 10 m/s it enters after 0.85
  // s and has left after 1.15 s, well inside the 2 s run.
  GameObject* gate = triggerBox("Gate", {0, 0, 10}, {4, 4, 1});
  auto* gateLog = gate->addComponent<Recorder>();
  Rigidbody* car = dynamicBox("Car", {0, 0, 0}, {1, 1, 2});
  car->setUseGravity(false);
  auto* carLog = car->gameObject().addComponent<Recorder>();
  car->setVelocity({0, 0, 10});
  eng.runSeconds(2.0f);
  // Inside while its 2 m overlap the 1 m gate: 3 m of travel, 0.3 s, 15 steps.
  EXPECT_EQ(gateLog->triggerEnter, 1);
  EXPECT_EQ(gateLog->triggerExit, 1);
  // The first of the 15 steps counts as the enter, which leaves 14 stays. One step of slack covers
  // how the edges fall between steps.
  EXPECT_NEAR(gateLog->triggerStay, 14, 1);
  EXPECT_EQ(carLog->triggerEnter, 1);
  EXPECT_EQ(carLog->triggerExit, 1);
  EXPECT_EQ(carLog->triggerStay, gateLog->triggerStay);
  EXPECT_EQ(gateLog->others.front(), "Car");
  EXPECT_EQ(carLog->others.front(), "Gate");
  EXPECT_EQ(gateLog->collisionEnter, 0);
  EXPECT_TRUE(Vector3::approximately(car->velocity(), {0, 0, 10}, 1e-4f));  // not pushed
}

TEST_F(ContactTest, HeadOnCollisionReportsNormalsIntoEachReceiverAndRelativeVelocity) {
  // The facing sides are 5 m apart and close at 10 m/s, so they meet after about 0.5 s. The 1 s
  // run therefore holds both the impact and the parting.
  Rigidbody* a = dynamicBox("A", {-3, 5, 0}, {1, 1, 1});
  Rigidbody* b = dynamicBox("B", {3, 5, 0}, {1, 1, 1});
  for (Rigidbody* r : {a, b}) r->setUseGravity(false);
  a->setVelocity({4, 0, 0});
  b->setVelocity({-6, 0, 0});
  auto* la = a->gameObject().addComponent<Recorder>();
  auto* lb = b->gameObject().addComponent<Recorder>();
  eng.runSeconds(1.0f);
  ASSERT_EQ(la->collisionEnter, 1);
  ASSERT_EQ(lb->collisionEnter, 1);
  EXPECT_EQ(la->lastEnter.gameObject, &b->gameObject());
  EXPECT_EQ(la->lastEnter.rigidbody, b);
  EXPECT_EQ(la->lastEnter.transform, &b->transform());
  // The other's velocity minus the receiver's, before the impact.
  EXPECT_TRUE(Vector3::approximately(la->lastEnter.relativeVelocity, {-10, 0, 0}, 1e-3f));
  EXPECT_TRUE(Vector3::approximately(lb->lastEnter.relativeVelocity, {10, 0, 0}, 1e-3f));
  ASSERT_FALSE(la->enterContacts.empty());
  ASSERT_FALSE(lb->enterContacts.empty());
  for (const ContactPoint& p : la->enterContacts) {
    EXPECT_NEAR(p.normal.x, -1.0f, 1e-3f);  // from B into A
    // A positive separation is a gap, so a contact point may be reported up to about a centimetre
    // before the faces meet.
    EXPECT_LE(p.separation, 0.011f);
    EXPECT_EQ(p.otherCollider, b->getComponent<Collider>());
  }
  for (const ContactPoint& p : lb->enterContacts) EXPECT_NEAR(p.normal.x, 1.0f, 1e-3f);
  // Momentum is kept; they part again.
  EXPECT_NEAR(a->velocity().x + b->velocity().x, -2.0f, 1e-2f);
  EXPECT_EQ(la->collisionExit, 1);
}

TEST_F(ContactTest, ChildColliderAndItsBodyBothHear) {
  ground();
  GameObject* car = GameObject::create("Car");
  car->transform().setPosition({0, 2, 0});
  GameObject* bumper = GameObject::create("Bumper");
  // With false the bumper keeps its local pose and so moves to the car's place at y 2. Keeping its
  // world pose would leave it at the origin, inside the ground. The body is added to the car
  // afterwards and must still take in this collider on its child.
  bumper->transform().setParent(&car->transform(), false);
  bumper->addComponent<BoxCollider>();
  car->addComponent<Rigidbody>();
  auto* onCar = car->addComponent<Recorder>();
  auto* onBumper = bumper->addComponent<Recorder>();
  auto* onGround = GameObject::find("Ground")->addComponent<Recorder>();
  eng.runSeconds(1.5f);
  EXPECT_EQ(onCar->collisionEnter, 1);
  EXPECT_EQ(onBumper->collisionEnter, 1);
  EXPECT_EQ(onGround->collisionEnter, 1);
  EXPECT_EQ(onGround->lastEnter.gameObject, car);  // the body's object
  EXPECT_EQ(onGround->lastEnter.collider, bumper->getComponent<Collider>());
  EXPECT_EQ(onCar->lastEnter.rigidbody, nullptr);  // the ground has none
  // The fall of about 1.5 m takes some 0.55 s, which leaves well over ten steps of resting
  // contact.
  EXPECT_GT(onCar->collisionStay, 10);
}

TEST_F(ContactTest, DisabledAndDestroyedCollidersSendTheirExitsAtOnce) {
  GameObject* zone = triggerBox("Zone", {0, 0, 0}, {10, 10, 10});
  auto* log = zone->addComponent<Recorder>();
  // The balls sit at x 1 and -1 with radius 0.5, so they are 1 m apart and inside the zone from
  // the start. Both enters come from the zone alone.
  Rigidbody* a = ball("A", {1, 0, 0}, 0.5f);
  Rigidbody* b = ball("B", {-1, 0, 0}, 0.5f);
  for (Rigidbody* r : {a, b}) r->setUseGravity(false);
  eng.runSeconds(0.2f);
  ASSERT_EQ(log->triggerEnter, 2);
  a->getComponent<Collider>()->setEnabled(false);
  // No step runs between the change and this check, so the exit has to be sent from within
  // setEnabled. The same goes for destroyImmediate below.
  EXPECT_EQ(log->triggerExit, 1);
  destroyImmediate(&b->gameObject());
  EXPECT_EQ(log->triggerExit, 2);
  // Taken after both balls are gone, so that any later growth would mean a stale pair is still
  // being reported.
  const int stays = log->triggerStay;
  eng.runSeconds(0.2f);
  EXPECT_EQ(log->triggerStay, stays);
  a->getComponent<Collider>()->setEnabled(true);
  eng.runSeconds(0.1f);
  // Enabling the collider again inside the zone is a new overlap and gives a third enter, not a
  // continued stay.
  EXPECT_EQ(log->triggerEnter, 3);
}

TEST_F(ContactTest, DisabledComponentsGetNoCallbacks) {
  GameObject* zone = triggerBox("Zone", {0, 0, 0}, {10, 10, 10});
  auto* off = zone->addComponent<Recorder>();
  auto* on = zone->addComponent<Recorder>();
  // Switched off before the first step, so the enter cannot reach it. The second Recorder on the
  // same object proves that the overlap did happen.
  off->setEnabled(false);
  Rigidbody* a = ball("A", {0, 0, 0}, 0.5f);
  a->setUseGravity(false);
  eng.runSeconds(0.2f);
  EXPECT_EQ(off->triggerEnter, 0);
  EXPECT_EQ(on->triggerEnter, 1);
}

TEST_F(ContactTest, SwitchingATriggerToSolidAtRunTime) {
  ground();
  GameObject* wall = triggerBox("Wall", {0, 1, 5}, {6, 2, 0.5f});
  Rigidbody* puck = ball("Puck", {0, 0.5f, 0}, 0.5f);
  puck->setVelocity({0, 0, 6});
  auto* log = puck->gameObject().addComponent<Recorder>();
  eng.runSeconds(2.0f);
  EXPECT_GT(puck->transform().position().z, 6.0f);  // went through
  EXPECT_EQ(log->triggerEnter, 1);
  // The same collider changes its kind in place. The puck is then sent on the same run again: the
  // wall's near face is at z 4.75, so a puck of radius 0.5 should stop with its centre near 4.25.
  wall->getComponent<BoxCollider>()->setIsTrigger(false);
  puck->setPosition({0, 0.5f, 0});
  puck->setVelocity({0, 0, 6});
  eng.runSeconds(2.0f);
  EXPECT_LT(puck->transform().position().z, 4.8f);  // stopped by it
  EXPECT_GE(log->collisionEnter, 1);
}

TEST_F(ContactTest, IgnoredPairsPassThroughEachOtherOnly) {
  ground();
  // Six metres wide, so it stands in the way of both balls, at x -1 and x 1. Only the ignored pair
  // may differ in the outcome.
  GameObject* blocker = staticBox("Blocker", {0, 1, 5}, {6, 2, 0.5f});
  auto* blockerLog = blocker->addComponent<Recorder>();
  Rigidbody* racer = ball("Racer", {-1, 0.5f, 0}, 0.5f);
  Rigidbody* player = ball("Player", {1, 0.5f, 0}, 0.5f);
  Physics::ignoreCollision(racer->getComponent<Collider>(), blocker->getComponent<Collider>());
  // Asked with the colliders the other way round, since the pair has no order.
  EXPECT_TRUE(Physics::getIgnoreCollision(blocker->getComponent<Collider>(),
                                          racer->getComponent<Collider>()));
  for (Rigidbody* r : {racer, player}) r->setVelocity({0, 0, 6});
  eng.runSeconds(2.0f);
  EXPECT_GT(racer->transform().position().z, 6.0f);
  EXPECT_LT(player->transform().position().z, 4.8f);
  ASSERT_FALSE(blockerLog->others.empty());
  // Searches within the string because exits are recorded as "exit " plus the name. Neither an
  // enter nor an exit of the racer may show up.
  for (const std::string& o : blockerLog->others) EXPECT_EQ(o.find("Racer"), std::string::npos);
  // And back: touching again.
  Physics::ignoreCollision(racer->getComponent<Collider>(), blocker->getComponent<Collider>(),
                           false);
  // The racer is past the blocker by now, so it must go back to the start to meet it again.
  racer->setPosition({-1, 0.5f, 0});
  racer->setVelocity({0, 0, 6});
  eng.runSeconds(2.0f);
  EXPECT_LT(racer->transform().position().z, 4.8f);
}

TEST_F(ContactTest, ExceptionsFromCallbacksAreLoggedAndStepsGoOn) {
  struct Thrower : Component {
    int calls = 0;
    // Counts before it throws, so calls tells whether the callback was tried again in later steps.
    void onTriggerEnter(Collider&) override {
      ++calls;
      throw std::runtime_error("boom");
    }
  };
  LogCapture log;
  GameObject* zone = triggerBox("Zone", {0, 0, 0}, {10, 10, 10});
  auto* t = zone->addComponent<Thrower>();
  // Sits on the same object as the thrower and is added after it. Its enter shows that one failing
  // component does not cut off the others.
  auto* r = zone->addComponent<Recorder>();
  Rigidbody* a = ball("A", {0, 0, 0}, 0.5f);
  a->setUseGravity(false);
  eng.runSeconds(0.2f);
  EXPECT_EQ(t->calls, 1);
  EXPECT_EQ(r->triggerEnter, 1);
  EXPECT_EQ(log.count(LogLevel::Exception, "boom"), 1);
}

TEST_F(ContactTest, CallbackThatAddsABodyAndDestroysTheTrigger) {
  // A breakable prop: the first car in makes its piece physical and removes itself.
  struct Breaker : Component {
    // Must be set before the engine runs, as the callback uses it without a null check.
    GameObject* piece = nullptr;
    void onTriggerEnter(Collider&) override {
      // A second enter must not add another body to the piece. Both the new body and the
      // destruction are asked for while contact callbacks are being delivered, which is the case
      // under test.
      if (!piece->getComponent<Rigidbody>()) piece->addComponent<Rigidbody>();
      destroy(&gameObject());
    }
  };
  ground();
  GameObject* piece = staticBox("Piece", {10, 3, 0}, {0.5f, 0.5f, 0.5f});
  GameObject* zone = triggerBox("Zone", {0, 1, 0}, {2, 2, 2});
  zone->addComponent<Breaker>()->piece = piece;
  // The ball's front has 1.5 m to go to the zone and arrives after 0.3 s. That leaves 1.7 s for
  // the piece to fall from y 3 and come to rest with its centre near 0.25.
  Rigidbody* car = ball("Car", {0, 1, -3}, 0.5f);
  car->setUseGravity(false);
  car->setVelocity({0, 0, 5});
  eng.runSeconds(2.0f);
  EXPECT_EQ(GameObject::find("Zone"), nullptr);
  EXPECT_LT(piece->transform().position().y, 0.5f);
}

}  // namespace
