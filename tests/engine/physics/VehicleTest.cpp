/*
 * Drives the lab car through its wheel colliders and checks how it rests, accelerates, brakes,
 * steers and slides. Tests place the body, let the springs settle for a second or so, set velocity
 * or wheel inputs, run the engine and compare the motion with bounds worked out from simple
 * mechanics. Inputs stay in force until they are changed, so tests that loop over cases clear them
 * in between. The last tests cover the wheel's own interface: pose, ground hit, value copies, bad
 * input and ignored colliders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "content/physics_lab/PhysicsLab.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "PhysicsTestSupport.h"

using namespace physics_test;
using content::LabCar;

namespace {

// Turns km/h into m/s: 100 * kKmh is about 27.8.
constexpr float kKmh = 1.0f / 3.6f;

struct VehicleTest : PhysicsFixture {
  content::PhysicsLab lab;
  LabCar car;
  // The lab is built here, after the base constructor has added the physics module its colliders
  // and wheels need.
  void SetUp() override {
    lab = content::buildPhysicsLab();
    car = lab.car;
  }
  // Sets the pose only. Velocity, spin and wheel inputs carry over, so a test that reuses the car
  // resets them itself.
  void place(const Vector3& p, const Quaternion& q = Quaternion::identity()) {
    car.body->setPosition(p);
    car.body->setRotation(q);
  }
  // The torque goes to each of the two rear wheels, so rear(600) drives the car with 1200 in
  // total.
  void rear(float motor) {
    car.wheels[2]->setMotorTorque(motor);
    car.wheels[3]->setMotorTorque(motor);
  }
  void brakes(float torque) {
    for (WheelCollider* w : car.wheels) w->setBrakeTorque(torque);
  }
  // Positive degrees turn the front wheels to the right.
  void steer(float deg) {
    car.wheels[0]->setSteerAngle(deg);
    car.wheels[1]->setSteerAngle(deg);
  }
  float speed() const { return car.body->velocity().magnitude(); }
  // Folds the heading into -180 to 180, so that 350 degrees reads as -10 and the sign tells left
  // from right.
  float yaw() const { return math::deltaAngle(0, car.root->transform().eulerAngles().y); }
};

class RestingCar : public VehicleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RestingCar, MovesLessThanACentimetreInAMinute) {
  // Runs once with the default substeps and once with these, set through a single wheel.
  if (GetParam()) car.wheels[0]->configureVehicleSubsteps(5, 12, 15);
  eng.runSeconds(2.0f);  // settle on the springs
  const Vector3 start = car.root->transform().position();
  for (WheelCollider* w : car.wheels) {
    WheelHit hit;
    ASSERT_TRUE(w->getGroundHit(hit));
    // On level ground each wheel carries a quarter of the car's weight.
    EXPECT_NEAR(hit.force, content::kLabCarMass * 9.81f / 4, 30.0f);
    EXPECT_EQ(hit.collider, lab.ground->getComponent<Collider>());
    EXPECT_NEAR(hit.sidewaysSlip, 0.0f, 1e-3f);
  }
  eng.runSeconds(60.0f);
  EXPECT_LT(Vector3::distance(car.root->transform().position(), start), 0.01f);
  EXPECT_LT(speed(), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Substeps, RestingCar, ::testing::Bool());

// Braked to a stop or rolled out: the car does not rock back and forth on
// its springs, and once settled it stands exactly still.
TEST_F(VehicleTest, AStoppedCarStandsWithoutRocking) {
  // The first pass brakes hard from 15 m/s, the second rolls out from 1 m/s with no brakes.
  for (float brake : {3000.0f, 0.0f}) {
    SCOPED_TRACE(brake);
    place({0, 0, -150});
    car.body->setVelocity({0, 0, 0});
    eng.runSeconds(1.0f);
    car.body->setVelocity({0, 0, brake > 0 ? 15.0f : 1.0f});
    brakes(brake);
    // The lowest forward speed seen, starting at 0. Springs that unload after the stop would push
    // the car back and make it negative.
    float backwards = 0;
    for (float t = 0; t < 30; t += Time::deltaTime()) {
      // By now the car should stand, and it must stay still without the brakes holding it.
      if (t > 8) brakes(0);
      eng.step();
      backwards = std::min(backwards, car.body->velocity().z);
    }
    EXPECT_GT(backwards, -1e-5f);
    EXPECT_LE(car.body->velocity().magnitude(), 1e-5f);
    EXPECT_LE(car.body->angularVelocity().magnitude(), 1e-5f);
  }
}

TEST_F(VehicleTest, FullBrakesHoldItOnATenDegreeSlope) {
  place(content::labSlopePoint(0), content::labSlopeRotation());
  brakes(3000);
  eng.runSeconds(2.0f);
  // Taken after two seconds, so that the settling of the springs does not count as creeping.
  const Vector3 start = car.root->transform().position();
  eng.runSeconds(10.0f);
  EXPECT_LT(Vector3::distance(car.root->transform().position(), start), 0.05f);
  // Without brakes it rolls back down.
  brakes(0);
  eng.runSeconds(2.0f);
  // On ten degrees gravity pulls with about 9.81 * 0.17 = 1.7 m/s² along the slope, some 3.4 m/s
  // after 2 s. The limit of 2 leaves room for rolling resistance and the turning wheels.
  EXPECT_GT(speed(), 2.0f);
  EXPECT_LT(car.body->velocity().z, 0.0f);
}

TEST_F(VehicleTest, MotorTorqueAccelerates) {
  place({0, 0, -150});
  eng.runSeconds(1.0f);
  rear(1000);
  eng.runSeconds(5.0f);
  EXPECT_GT(speed(), 12.0f);
  EXPECT_GT(car.body->velocity().z, 0.0f);
  EXPECT_NEAR(car.root->transform().position().x, 0.0f, 0.2f);  // straight
  // The driven wheels roll at about the car's speed.
  const float surface = car.wheels[2]->rpm() * 2 * math::kPi / 60 * car.wheels[2]->radius();
  // Revolutions per minute times 2 pi / 60 times the radius is the speed of the tread: 500 rpm at
  // 0.5 m is about 26 m/s. Driven tyres slip a little, hence the 20 percent.
  EXPECT_NEAR(surface, speed(), 0.2f * speed());
  // The front wheels have no motor torque, so only the road can be turning them.
  EXPECT_GT(car.wheels[0]->rpm(), 0.0f);
}

// Torque beyond what the tyres take: the driven wheels stay under the
// curve's extremum slip instead of spinning up, and more torque or less mass
// is never slower. Forwards and in reverse.
TEST_F(VehicleTest, ExcessTorqueHoldsTheTyresAtTheirPeak) {
  struct Case {
    float torque;
    float mass;
  };
  const float m = content::kLabCarMass;
  for (float direction : {1.0f, -1.0f}) {
    // Large enough for the first case to pass. After that each case is held against the one before
    // it, so the order of the list matters: rising torque first, then the lighter car.
    float lastTime = 1e9f;
    for (Case c : {Case{300, m}, Case{1500, m}, Case{6000, m}, Case{50000, m}, Case{6000, m / 3}}) {
      SCOPED_TRACE(testing::Message() << c.torque << " N·m, " << c.mass << " kg, " << direction);
      place({0, 0, 0});
      car.body->setVelocity({0, 0, 0});
      car.body->setMass(c.mass);
      eng.runSeconds(1.0f);
      rear(direction * c.torque);
      float time = 0, maxSlip = 0;
      // The time limit ends the loop for a car that never reaches 15 m/s.
      while (speed() < 15.0f && time < 30.0f) {
        eng.step();
        time += Time::deltaTime();
        for (int i : {2, 3}) {
          WheelHit hit;
          ASSERT_TRUE(car.wheels[i]->getGroundHit(hit));
          // Multiplying by the direction makes driving slip positive in reverse too, so one
          // maximum serves both ways.
          maxSlip = std::max(maxSlip, direction * hit.forwardSlip);
        }
      }
      EXPECT_LT(maxSlip, car.wheels[2]->forwardFriction().extremumSlip);
      EXPECT_GT(car.body->velocity().z * direction, 0.0f);
      EXPECT_LE(time, lastTime);
      lastTime = time;
      // Otherwise the next case would drive off during its settling second.
      rear(0);
    }
  }
}

TEST_F(VehicleTest, LinearDragCapsTheSpeed) {
  place({0, 0, -190});
  // Drag slows the car by 0.3 of its speed per second, a time constant of 3.3 s. After 30 s, about
  // nine of them, the speed has levelled off and five more seconds may hardly change it.
  car.body->setDrag(0.3f);
  rear(600);
  eng.runSeconds(30.0f);
  const float v1 = speed();
  eng.runSeconds(5.0f);
  const float v2 = speed();
  EXPECT_NEAR(v2, v1, 0.01f * v1);
  // Drive force against drag and rolling resistance.
  const float expected = (2 * 600 / 0.5f - 0.015f * content::kLabCarMass * 9.81f) /
                         (content::kLabCarMass * 0.3f);
  // At top speed the drive force of 1200 / 0.5 = 2400 N equals rolling resistance plus mass * drag
  // * speed. The resistance takes 0.015 * 9.81 / 0.3 = 0.49 m/s off the result, whatever the mass.
  EXPECT_NEAR(v2, expected, 0.1f * expected);
}

TEST_F(VehicleTest, FullBrakesFromAHundredStopItStraight) {
  place({0, 0, -150});
  eng.runSeconds(1.0f);
  car.body->setVelocity({0, 0, 100 * kKmh});
  brakes(3000);
  // Measured from the moment the brakes go on, after the settling second.
  const float z0 = car.root->transform().position().z;
  eng.runSeconds(1.0f);
  for (WheelCollider* w : car.wheels) EXPECT_NEAR(w->rpm(), 0.0f, 1.0f);  // locked
  eng.runSeconds(9.0f);
  const float distance = car.root->transform().position().z - z0;
  EXPECT_LT(speed(), 0.05f);
  // From 27.8 m/s, stopping in 35 m takes about 11 m/s² and in 100 m about 3.9, so the bounds
  // allow any plausible tyre grip between the two.
  EXPECT_GT(distance, 35.0f);
  EXPECT_LT(distance, 100.0f);
  EXPECT_LT(std::fabs(yaw()), 1.0f);
  EXPECT_NEAR(car.root->transform().position().x, 0.0f, 0.3f);
}

TEST_F(VehicleTest, PositiveSteerTurnsRightNegativeLeft) {
  for (float angle : {15.0f, -15.0f}) {
    place({0, 0, -100});
    car.body->setVelocity({0, 0, 10});
    // Placing the car does not stop its rotation, and the second pass would start with the turn of
    // the first.
    car.body->setAngularVelocity({0, 0, 0});
    steer(angle);
    rear(200);
    eng.runSeconds(2.0f);
    // The product is positive only if yaw and steer have the same sign, so one check does for both
    // sides: 300 / 15 = 20 degrees.
    EXPECT_GT(yaw() * angle, 300.0f) << angle;  // at least 20 degrees the same way
    EXPECT_GT(car.root->transform().position().x * angle, 0.0f) << angle;
    steer(0);
  }
}

TEST_F(VehicleTest, SidewaysSlipReadsAsASlide) {
  struct Case {
    float angleDeg;  // between heading and travel
    float speed;
    float lo, hi;
  };
  // tan of the slide angle: 22 degrees is a visible slide, sideways is full.
  for (Case c : {Case{0, 15, -0.01f, 0.01f}, Case{22, 15, 0.35f, 0.45f},
                 Case{90, 5, 2.0f, 100.0f}}) {
    place({0, 0, 0});
    eng.runSeconds(1.0f);
    const float a = c.angleDeg * math::kDeg2Rad;
    car.body->setVelocity({c.speed * std::sin(a), 0, c.speed * std::cos(a)});
    // Just long enough for the wheels to see the new velocity, before the tyres have bent the path
    // much.
    eng.runFrames(2);
    for (int i : {2, 3}) {
      WheelHit hit;
      ASSERT_TRUE(car.wheels[i]->getGroundHit(hit));
      EXPECT_GE(hit.sidewaysSlip, c.lo) << c.angleDeg;
      EXPECT_LE(hit.sidewaysSlip, c.hi) << c.angleDeg;
      // The directions belong to the wheel, not to the travel, so they stay the same at every
      // slide angle.
      EXPECT_TRUE(Vector3::approximately(hit.sidewaysDir, {1, 0, 0}, 0.05f));
      EXPECT_TRUE(Vector3::approximately(hit.forwardDir, {0, 0, 1}, 0.05f));
      EXPECT_TRUE(Vector3::approximately(hit.normal, {0, 1, 0}, 1e-3f));
    }
  }
}

TEST_F(VehicleTest, MassChangeMidDriveCarriesTheWheels) {
  place({0, 0, -150});
  eng.runSeconds(1.0f);
  rear(500);
  eng.runSeconds(3.0f);
  const float v0 = speed();
  eng.runSeconds(1.0f);
  const float gainHeavy = speed() - v0;
  // The same torque on half the mass should nearly double the gain in speed. The factor of 1.6
  // below leaves room for what does not scale along, such as the wheels' own inertia.
  car.body->setMass(content::kLabCarMass / 2);
  eng.runSeconds(2.0f);  // springs settle
  const float v1 = speed();
  eng.runSeconds(1.0f);
  const float gainLight = speed() - v1;
  EXPECT_GT(gainLight, 1.6f * gainHeavy);
  for (WheelCollider* w : car.wheels) {
    WheelHit hit;
    ASSERT_TRUE(w->getGroundHit(hit));
    // The load on the wheels must follow the new mass, again a quarter for each.
    EXPECT_NEAR(hit.force, content::kLabCarMass / 2 * 9.81f / 4, 300.0f);
  }
  // Twice the lab mass is four times what the car has just weighed. The brakes must still bring it
  // to a straight stop.
  car.body->setMass(content::kLabCarMass * 2);
  rear(0);
  brakes(3000);
  eng.runSeconds(6.0f);
  EXPECT_LT(speed(), 0.05f);
  EXPECT_LT(std::fabs(yaw()), 1.0f);
}

TEST_F(VehicleTest, WorldPoseHasSteerSpinAndSuspension) {
  eng.runSeconds(1.0f);
  Vector3 p;
  Quaternion q;
  car.wheels[0]->getWorldPose(p, q);
  EXPECT_NEAR(p.y, car.wheels[0]->radius(), 0.02f);  // hub one radius up
  steer(30);
  // No step has run since the steering call, so the pose has to take the angle from the input
  // itself.
  car.wheels[0]->getWorldPose(p, q);
  const Vector3 f = q * Vector3::forward();
  EXPECT_NEAR(f.x, std::sin(30 * math::kDeg2Rad), 1e-3f);
  car.body->setVelocity({0, 0, 5});
  steer(0);
  eng.runSeconds(0.3f);
  car.wheels[0]->getWorldPose(p, q);
  // Rolling forward turns the wheel's top toward +Z.
  const Vector3 u = q * Vector3::up();
  EXPECT_NE(u.z, 0.0f);
  const float angle = std::atan2(u.z, u.y);
  // Distance over radius is the angle rolled: 1.5 m at a radius of 0.5 m is 3 radians.
  const float travelled = 5 * 0.3f / car.wheels[0]->radius();
  // atan2 knows the angle only up to whole turns, so the difference is taken modulo 2 pi. The
  // slack covers the wheel spinning up from rest.
  EXPECT_NEAR(std::remainder(angle - travelled, 2 * math::kPi), 0.0f, 0.3f);
}

TEST_F(VehicleTest, InTheAirNoGroundHit) {
  place({0, 20, 0});
  eng.runFrames(2);
  WheelHit hit;
  // A stale value, to show that a failed query clears the record instead of leaving it as it was.
  hit.force = 5;
  EXPECT_FALSE(car.wheels[0]->getGroundHit(hit));
  EXPECT_EQ(hit.collider, nullptr);
  EXPECT_FLOAT_EQ(hit.force, 0.0f);
  EXPECT_FALSE(car.wheels[0]->isGrounded());
  Vector3 p;
  Quaternion q;
  car.wheels[0]->getWorldPose(p, q);
  const float top = car.wheels[0]->transform().position().y;
  // The wheel's transform marks the top of the suspension travel. With no ground to push it up,
  // the hub hangs the full distance below.
  EXPECT_NEAR(p.y, top - car.wheels[0]->suspensionDistance(), 1e-3f);  // fully extended
}

TEST_F(VehicleTest, FrictionCurvesAreValueRecords) {
  WheelCollider* w = car.wheels[2];
  WheelFrictionCurve c = w->sidewaysFriction();
  EXPECT_EQ(c, (WheelFrictionCurve{0.2f, 1.0f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(w->forwardFriction(), (WheelFrictionCurve{0.4f, 1.0f, 0.8f, 0.5f, 1.0f}));
  // Changing the record that was read out must not reach the wheel until it is handed back through
  // the setter.
  c.stiffness = 0.75f;
  EXPECT_FLOAT_EQ(w->sidewaysFriction().stiffness, 1.0f);  // a copy
  w->setSidewaysFriction(c);
  c.stiffness = 3;
  EXPECT_FLOAT_EQ(w->sidewaysFriction().stiffness, 0.75f);  // copied in
  const JointSpring s = w->suspensionSpring();
  EXPECT_FLOAT_EQ(s.spring, 35000);
  EXPECT_FLOAT_EQ(s.damper, 4500);
  EXPECT_FLOAT_EQ(s.targetPosition, 0.5f);
  EXPECT_FLOAT_EQ(w->radius(), 0.5f);
  EXPECT_FLOAT_EQ(w->mass(), 20);
  EXPECT_FLOAT_EQ(w->suspensionDistance(), 0.3f);
}

TEST_F(VehicleTest, NoNaNReachesThePhysicsWhateverTheInputs) {
  LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  WheelCollider* w = car.wheels[0];
  // Eight calls with one bad value each, matching the eight errors counted below. A refused call
  // leaves the old setting, so the torque stays 0 and the radius 0.5.
  w->setMotorTorque(nan);
  w->setBrakeTorque(inf);
  w->setSteerAngle(nan);
  w->setRadius(0);
  w->setMass(-1);
  w->setSuspensionSpring({nan, 1, 0.5f});
  w->setForwardFriction({0.4f, nan, 0.8f, 0.5f, 1});
  w->setSidewaysFriction({0.2f, 1, 0.5f, 0.75f, -1});
  EXPECT_EQ(log.count(LogLevel::Error), 8);
  EXPECT_FLOAT_EQ(w->motorTorque(), 0.0f);
  EXPECT_FLOAT_EQ(w->radius(), 0.5f);
  // Extreme but finite values are taken and stay harmless.
  for (WheelCollider* x : car.wheels) {
    x->setMotorTorque(1e12f);
    x->setSteerAngle(1e9f);
  }
  car.wheels[1]->setSuspensionSpring({1e12f, 1e12f, 2.0f});
  // The target position of 2 is taken as 1, the upper end of its range, while the spring and
  // damper next to it are merely huge.
  EXPECT_FLOAT_EQ(car.wheels[1]->suspensionSpring().targetPosition, 1.0f);
  eng.runSeconds(3.0f);
  EXPECT_TRUE(car.root->transform().position().isFinite());
  EXPECT_TRUE(car.root->transform().rotation().isFinite());
  EXPECT_TRUE(car.body->velocity().isFinite());
  for (WheelCollider* x : car.wheels) EXPECT_TRUE(std::isfinite(x->rpm()));
}

TEST_F(VehicleTest, WheelWithoutABodyWarnsAndDoesNothing) {
  LogCapture log;
  GameObject* g = GameObject::create("Loose wheel");
  auto* w = g->addComponent<WheelCollider>();
  eng.runSeconds(0.1f);
  // One warning for the whole run, not one for every step.
  EXPECT_EQ(log.count(LogLevel::Warning, "no rigid body"), 1);
  EXPECT_FALSE(w->isGrounded());
}

TEST_F(VehicleTest, IgnoredColliderIsDrivenThrough) {
  // The ramp's top is at y 0.2 and it spans z 4 to 6, so the car placed at z 5 stands right over
  // it.
  GameObject* ramp = staticBox("Ramp", {0, 0.1f, 5}, {4, 0.2f, 2});
  place({0, 0, 0});
  eng.runSeconds(1.0f);
  for (WheelCollider* w : car.wheels) Physics::ignoreCollision(w, ramp->getComponent<Collider>());
  // The wheels and the shell are separate colliders, and each needs its own pair. If the shell
  // still touched the ramp, it could hold the car up.
  Physics::ignoreCollision(car.shell, ramp->getComponent<Collider>());
  place({0, 0, 5});
  eng.runSeconds(1.0f);
  WheelHit hit;
  ASSERT_TRUE(car.wheels[0]->getGroundHit(hit));
  // The wheel must look past the ignored ramp and report the ground beneath, not come back without
  // a hit.
  EXPECT_EQ(hit.collider, lab.ground->getComponent<Collider>());
}

}  // namespace
