/*
 * Runs rigid bodies through the real simulation and compares their motion with simple mechanics.
 * Bodies are built with the shared fixture's helpers or by hand, then time advances in frames
 * while physics moves in fixed steps of 0.02 s, so a frame may contain no step at all. Tolerances
 * allow for that mismatch and for contact softness. Several tests check how the object's transform
 * and the physics body stay in agreement when either of them is changed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "PhysicsTestSupport.h"

using namespace physics_test;

namespace {

using BodyTest = PhysicsFixture;

TEST_F(BodyTest, DroppedBoxComesToRestOnABox) {
  staticBox("Table", {0, 0, 0}, {4, 1, 4});
  Rigidbody* box = dynamicBox("Box", {0.3f, 3, -0.2f}, {1, 1, 1}, 5);
  eng.runSeconds(1.0f);
  const Vector3 landed = box->transform().position();
  // The box's centre sits half its height above the table: 0.5 + 0.5 = 1.
  EXPECT_NEAR(landed.y, 1.0f, 0.02f);  // resting on the table's top at y = 0.5
  eng.runSeconds(3.0f);
  // Three more seconds must bring no creep or jitter, and the body must fall asleep.
  EXPECT_LT(Vector3::distance(box->transform().position(), landed), 0.01f);
  EXPECT_LT(box->velocity().magnitude(), 0.05f);
  EXPECT_TRUE(box->isSleeping());
}

TEST_F(BodyTest, FallsWithGravityUnlessTurnedOff) {
  Rigidbody* a = ball("A", {0, 100, 0}, 0.5f);
  Rigidbody* b = ball("B", {5, 100, 0}, 0.5f);
  b->setUseGravity(false);
  eng.runSeconds(1.0f);
  // Semi-implicit steps of 0.02 s over 1 s: g (1 + dt) / 2 below the exact drop.
  EXPECT_NEAR(a->transform().position().y, 100 - 0.5f * 9.81f * 1.02f, 0.05f);
  EXPECT_NEAR(a->velocity().y, -9.81f, 0.05f);
  // Without gravity nothing acts on this ball, so its height must not change at all.
  EXPECT_FLOAT_EQ(b->transform().position().y, 100.0f);
}

TEST_F(BodyTest, NothingMovesWhileTimeStandsStill) {
  Rigidbody* a = ball("A", {0, 10, 0}, 0.5f);
  Time::setTimeScale(0);
  // Frames still run at time scale 0, but no simulated time passes, so gravity has nothing to act
  // over.
  eng.runSeconds(1.0f);
  EXPECT_FLOAT_EQ(a->transform().position().y, 10.0f);
  Time::setTimeScale(1);
  eng.runSeconds(0.1f);
  EXPECT_LT(a->transform().position().y, 10.0f);
}

// A mass of 2 separates the modes that divide by mass from those that don't. For 10 units: Force
// gives 10 * 0.02 / 2 = 0.1, Acceleration 0.2, Impulse 5 and VelocityChange 10.
struct ForceCase {
  ForceMode mode;
  float mass;
  float expectedSpeed;  // after one step of 0.02 s, from 10 units applied once
};

class ForceModes : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeTheVelocityAsTheirUnitsSay) {
  const ForceCase c = GetParam();
  Rigidbody* rb = ball("Puck", {0, 10, 0}, 0.5f, c.mass);
  rb->setUseGravity(false);
  eng.step();  // in the world
  rb->addForce({10, 0, 0}, c.mode);
  // Two frames last 0.033 s, enough for one fixed step of 0.02 s. Were a force applied again on a
  // later step, the first two modes would come out too fast.
  eng.runFrames(2);  // at least one fixed step; forces last for one
  EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModes,
    ::testing::Values(ForceCase{ForceMode::Force, 2, 10 * 0.02f / 2},
                      ForceCase{ForceMode::Acceleration, 2, 10 * 0.02f},
                      ForceCase{ForceMode::Impulse, 2, 10.0f / 2},
                      ForceCase{ForceMode::VelocityChange, 2, 10.0f}));

TEST_F(BodyTest, ForceAtAnOffsetPointSpinsTheBody) {
  Rigidbody* rb = dynamicBox("Plank", {0, 10, 0}, {2, 0.2f, 0.2f});
  rb->setUseGravity(false);
  eng.step();
  // The lever arm is along x and the push along z, so the torque is about y. The impulse changes
  // both velocities at once, which is why they are read without another step.
  rb->addForceAtPosition({0, 0, 1}, rb->worldCenterOfMass() + Vector3{1, 0, 0}, ForceMode::Impulse);
  EXPECT_GT(std::fabs(rb->angularVelocity().y), 0.1f);
  EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-4f);
}

TEST_F(BodyTest, BodyAddedAtRunTimeToAStaticPieceFallsAndCanBePushed) {
  ground();
  GameObject* piece = staticBox("Piece", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
  eng.runSeconds(0.5f);
  EXPECT_FLOAT_EQ(piece->transform().position().y, 2.0f);  // static so far
  // The collider was static until now; adding the component turns the same object into a moving
  // body, with no need to build the collider again.
  Rigidbody* rb = piece->addComponent<Rigidbody>();
  eng.runSeconds(2.0f);
  // Half of its 0.5 height above the ground.
  EXPECT_NEAR(piece->transform().position().y, 0.25f, 0.03f);
  rb->addForce({0, 0, 5}, ForceMode::VelocityChange);
  eng.runSeconds(0.2f);
  // 5 m/s for 0.2 s covers at most 1 metre; the low bound leaves room for friction.
  EXPECT_GT(piece->transform().position().z, 0.3f);
}

TEST_F(BodyTest, ChildCollidersMakeOneBody) {
  GameObject* root = GameObject::create("Dumbbell");
  root->transform().setPosition({0, 10, 0});
  for (float x : {-1.0f, 1.0f}) {
    GameObject* end = GameObject::create("End");
    // false keeps the local pose instead of the world one; the next line then places the end
    // relative to the root.
    end->transform().setParent(&root->transform(), false);
    end->transform().setLocalPosition({x, 0, 0});
    end->addComponent<SphereCollider>()->setRadius(0.3f);
  }
  Rigidbody* rb = root->addComponent<Rigidbody>();
  rb->setUseGravity(false);
  eng.step();
  // Two equal spheres at x = -1 and 1 balance at the root's origin.
  EXPECT_TRUE(Vector3::approximately(rb->centerOfMass(), Vector3::zero(), 1e-4f));
  rb->setAngularVelocity({0, 1, 0});
  eng.runSeconds(0.5f);
  // The ends turn with the root, keeping their distance.
  const Transform& a = *root->transform().getChild(0);
  const Transform& b = *root->transform().getChild(1);
  EXPECT_NEAR(Vector3::distance(a.position(), b.position()), 2.0f, 1e-3f);
  // 1 rad/s for half a second is about 29 degrees, well past the bound.
  EXPECT_GT(std::fabs(root->transform().eulerAngles().y - 0.0f), 10.0f);
}

TEST_F(BodyTest, CentreOfMassFollowsTheCollidersUntilSet) {
  GameObject* g = GameObject::create("Offset");
  GameObject* child = GameObject::create("Lump");
  child->transform().setParent(&g->transform(), false);
  child->transform().setLocalPosition({0, 0, 2});
  child->addComponent<BoxCollider>();
  Rigidbody* rb = g->addComponent<Rigidbody>();
  rb->setUseGravity(false);
  eng.step();
  // The only collider sits at z = 2, so the computed centre of mass lies there and not at the
  // object's origin.
  EXPECT_TRUE(Vector3::approximately(rb->centerOfMass(), {0, 0, 2}, 1e-4f));
  rb->setCenterOfMass({0, -1, 0});
  // The explicit value has to survive a step and not be replaced by the one computed from the
  // colliders.
  eng.step();
  EXPECT_TRUE(Vector3::approximately(rb->centerOfMass(), {0, -1, 0}, 1e-4f));
  EXPECT_TRUE(Vector3::approximately(rb->worldCenterOfMass(), {0, -1, 0}, 1e-4f));
  // The object stays where it was: only the point it turns about moved.
  EXPECT_TRUE(Vector3::approximately(g->transform().position(), Vector3::zero(), 1e-4f));
}

TEST_F(BodyTest, MovingTheTransformTeleportsTheBody) {
  Rigidbody* rb = ball("Ball", {0, 10, 0}, 0.5f);
  rb->setUseGravity(false);
  rb->setVelocity({1, 0, 0});
  eng.runSeconds(0.5f);
  rb->transform().setPosition({50, 5, 0});
  // The step picks up the changed transform and moves the body there. At 1 m/s it may also travel
  // up to about 0.02 further, hence the wide tolerance.
  eng.step();
  EXPECT_NEAR(rb->transform().position().x, 50.0f, 0.05f);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);  // velocity kept
  // Unlike a move of the transform, this changes body and transform together at once, so no step
  // is needed before reading them.
  rb->setPosition({-5, 1, 0});
  EXPECT_TRUE(Vector3::approximately(rb->position(), {-5, 1, 0}, 1e-5f));
  EXPECT_TRUE(Vector3::approximately(rb->transform().position(), {-5, 1, 0}, 1e-5f));
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndPushes) {
  ground();
  GameObject* pusher = staticBox("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
  Rigidbody* k = pusher->addComponent<Rigidbody>();
  k->setIsKinematic(true);
  Rigidbody* crate = dynamicBox("Crate", {0, 0.5f, 0}, {1, 1, 1}, 10);
  eng.runSeconds(0.2f);
  // 60 moves of 0.05 take the pusher from x = -2 to 1, which puts its front face at 1.5. The crate
  // must have been shoved ahead of that face.
  for (int i = 0; i < 60; ++i) {
    pusher->transform().translate({0.05f, 0, 0}, Space::World);
    eng.step();
  }
  EXPECT_NEAR(pusher->transform().position().x, 1.0f, 1e-4f);
  EXPECT_GT(crate->transform().position().x, 1.5f);
}

TEST_F(BodyTest, InterpolationShowsAPoseBetweenSteps) {
  Rigidbody* rb = ball("Smooth", {0, 10, 0}, 0.5f);
  rb->setUseGravity(false);
  rb->setInterpolation(RigidbodyInterpolation::Interpolate);
  rb->setVelocity({3, 0, 0});
  eng.runSeconds(1.0f);
  // The physics pose leads; the object shows up to one step behind it.
  const float shown = rb->transform().position().x;
  const float body = rb->position().x;
  EXPECT_LE(shown, body + 1e-5f);
  // One fixed step at 3 m/s covers 0.06, the furthest the shown pose may trail.
  EXPECT_GE(shown, body - 3 * 0.02f - 1e-4f);
  // Between frames with no step, the shown pose still moves forward.
  eng.step(0.005f);
  EXPECT_GE(rb->transform().position().x, shown);
}

TEST_F(BodyTest, DragSlowsABodyDown) {
  Rigidbody* rb = ball("Sled", {0, 10, 0}, 0.5f);
  rb->setUseGravity(false);
  rb->setDrag(1.0f);
  rb->setVelocity({10, 0, 0});
  eng.runSeconds(1.0f);
  // v' = -drag v: about e^-1 of the speed after a second.
  EXPECT_NEAR(rb->velocity().x, 10.0f * std::exp(-1.0f), 0.1f);
}

TEST_F(BodyTest, BadValuesAreRefusedWithAnError) {
  LogCapture log;
  Rigidbody* rb = ball("Ball", {0, 10, 0}, 0.5f, 3);
  rb->setMass(0);
  rb->setMass(-1);
  rb->setMass(std::nanf(""));
  rb->setDrag(-1);
  rb->setVelocity({std::nanf(""), 0, 0});
  rb->addForce({INFINITY, 0, 0});
  EXPECT_FLOAT_EQ(rb->mass(), 3.0f);
  EXPECT_FLOAT_EQ(rb->drag(), 0.0f);
  // One error for each of the six refused calls, and the earlier mass and drag stay in force.
  EXPECT_EQ(log.count(LogLevel::Error), 6);
  eng.runSeconds(0.1f);
  // A NaN or infinity that got into the simulation would spread to the position within a few
  // steps.
  EXPECT_TRUE(rb->transform().position().isFinite());
}

TEST_F(BodyTest, CapsuleStandsOnItsEnd) {
  ground();
  GameObject* g = GameObject::create("Post");
  g->transform().setPosition({0, 3, 0});
  auto* cap = g->addComponent<CapsuleCollider>();
  cap->setRadius(0.25f);
  cap->setHeight(2.0f);
  g->addComponent<Rigidbody>();
  eng.runSeconds(2.0f);
  // The height of 2 includes the rounded ends, so the centre rests 1 above the ground.
  EXPECT_NEAR(g->transform().position().y, 1.0f, 0.03f);
}

TEST_F(BodyTest, CollisionsCanBeSwitchedOffForABody) {
  ground();
  Rigidbody* ghost = ball("Ghost", {0, 2, 0}, 0.5f);
  ghost->setDetectCollisions(false);
  eng.runSeconds(1.0f);
  // Gravity still acts, so the ball drops about 4.9 metres in a second, from 2 to well below the
  // ground it would otherwise rest on.
  EXPECT_LT(ghost->transform().position().y, -1.0f);
}

}  // namespace
