/*
 * Runs the wheel solver on one wheel under one body and checks what it writes back into the wheel.
 * Each test starts from a fresh Quarter, changes some fields and calls solve, then reads force,
 * load, spin or slip from the same wheel. The parameterised suite spoils the input one way per
 * case and asks only for finite, bounded results. The plain tests check standing, driving and
 * spinning in the air.
 */
#include "engine/physics/WheelSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace ws = engine::WheelSolver;

namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

bool finite(const btVector3& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

// A 300 kg corner of a car, its wheel standing on flat ground.
struct Quarter {
  ws::Body body;
  ws::Wheel wheel;
  // The contact numbers agree with each other: attach height 0.566 minus hit distance 0.566 puts
  // the hit point at y = 0. A test that changes hitDistance alone leaves attach and hitPoint where
  // they are.
  Quarter() {
    body.inverseMass = 1.0f / 300.0f;
    body.inverseInertia = btMatrix3x3::getIdentity() * (1.0f / 500.0f);
    body.centerOfMass = btVector3(0, 0.6f, 0);
    body.linearAcceleration = btVector3(0, -9.81f, 0);
    wheel.attach = btVector3(0, 0.566f, 0);
    wheel.hit = true;
    wheel.hitDistance = 0.566f;
    wheel.hitPoint = btVector3(0, 0, 0);
  }
};

struct BadInput {
  const char* name;
  std::function<void(Quarter&)> spoil;
};

class SolverInputs : public ::testing::TestWithParam<BadInput> {};

TEST_P(SolverInputs, ForcesStayFinite) {
  Quarter q;
  GetParam().spoil(q);
  float dt = 0.02f;
  // The step is not part of Quarter, so this case is picked by its name and its spoil function
  // does nothing. Renaming the case without changing this string would leave it testing a good
  // step.
  if (std::string(GetParam().name) == "nan step") dt = kNan;
  ws::solve(q.body, &q.wheel, 1, dt);
  EXPECT_TRUE(finite(q.wheel.force)) << GetParam().name;
  EXPECT_TRUE(std::isfinite(q.wheel.spin)) << GetParam().name;
  EXPECT_TRUE(std::isfinite(q.wheel.forwardSlip)) << GetParam().name;
  EXPECT_TRUE(std::isfinite(q.wheel.sidewaysSlip)) << GetParam().name;
  // A NaN spin fails here too, since an ordered comparison with NaN is false.
  EXPECT_LE(std::fabs(q.wheel.spin), ws::kMaxSpin) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Bad, SolverInputs,
    ::testing::Values(
        BadInput{"nan velocity", [](Quarter& q) { q.body.velocity.setX(kNan); }},
        BadInput{"infinite spin", [](Quarter& q) { q.wheel.spin = kInf; }},
        BadInput{"nan hit distance", [](Quarter& q) { q.wheel.hitDistance = kNan; }},
        BadInput{"nan normal", [](Quarter& q) { q.wheel.hitNormal = btVector3(kNan, 0, 0); }},
        BadInput{"zero normal", [](Quarter& q) { q.wheel.hitNormal.setZero(); }},
        BadInput{"heading along normal", [](Quarter& q) { q.wheel.heading = btVector3(0, 1, 0); }},
        BadInput{"huge motor", [](Quarter& q) { q.wheel.motorTorque = 1e30f; }},
        BadInput{"huge speed", [](Quarter& q) { q.body.velocity = btVector3(1e20f, 0, 1e20f); }},
        BadInput{"weightless body", [](Quarter& q) { q.body.inverseMass = 0; }},
        BadInput{"no travel", [](Quarter& q) { q.wheel.suspensionDistance = 0; }},
        BadInput{"tiny wheel", [](Quarter& q) {
          q.wheel.mass = 1e-9f;
          q.wheel.radius = 1e-6f;
        }},
        BadInput{"buried", [](Quarter& q) { q.wheel.hitDistance = 0; }},
        BadInput{"nan step", [](Quarter&) {}}));

TEST(WheelSolver, StandsStillOnFlatGround) {
  Quarter q;
  // The spring's share of a 300 kg corner: target compression plus weight / k.
  const float x = 0.15f + 300.0f * 9.81f / 35000.0f;
  // x is 0.15 + 2943 / 35000 = 0.2341, so the distance is 0.5659. The fixture's rounded 0.566
  // would change the spring force by about 3 N, more than the 1 N allowed below.
  q.wheel.hitDistance = 0.3f + 0.5f - x;
  ws::solve(q.body, &q.wheel, 1, 0.02f);
  EXPECT_TRUE(q.wheel.grounded);
  EXPECT_NEAR(q.wheel.load, 300.0f * 9.81f, 1.0f);
  EXPECT_NEAR(q.wheel.force.x(), 0.0f, 1e-3f);
  EXPECT_NEAR(q.wheel.force.z(), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(q.wheel.spin, 0.0f);
}

// Rolling at 10 m/s: a small torque passes whole; a huge one, either way,
// leaves the tyre at the drive slip with the grip the curve gives there.
TEST(WheelSolver, TheDrivePassesItsTorqueUpToTheTyresBestSlip) {
  for (float torque : {50.0f, 1e5f, -1e5f}) {
    SCOPED_TRACE(torque);
    Quarter q;
    q.wheel.hitDistance = 0.3f + 0.5f - (0.15f + 300.0f * 9.81f / 35000.0f);
    q.body.velocity = btVector3(0, 0, 10);
    // The tyre's surface speed equals the ground speed, so the step starts without slip.
    q.wheel.spin = 10.0f / q.wheel.radius;
    q.wheel.motorTorque = torque;
    const float h = 0.02f;
    ws::solve(q.body, &q.wheel, 1, h);
    // Speed after the step, as impulse over mass: 1500 N for 0.02 s on 300 kg would add 0.1 m/s.
    // The slip is taken against this new speed but divided by the starting 10 m/s.
    const float vEnd = 10.0f + q.wheel.force.z() * h / 300.0f;
    const float slipEnd = (q.wheel.spin * q.wheel.radius - vEnd) / 10.0f;
    if (std::fabs(torque) < 100) {
      EXPECT_GT(q.wheel.force.z(), 0.0f);
      EXPECT_GT(slipEnd, 0.0f);
      EXPECT_LT(slipEnd, 0.5f * ws::kDriveSlip * q.wheel.forward.extremumSlip);
    } else {
      // copysign gives the expected slip the sign of the torque, so the -1e5 run wants the same
      // slip backwards.
      const float slip = std::copysign(ws::kDriveSlip * q.wheel.forward.extremumSlip, torque);
      EXPECT_NEAR(slipEnd, slip, 0.01f);  // the body's pitch moves the contact a little
      EXPECT_NEAR(q.wheel.force.z(), q.wheel.forward.evaluate(slip) * q.wheel.load, 0.01f * q.wheel.load);
    }
  }
}

TEST(WheelSolver, InTheAirTheMotorSpinsTheWheel) {
  Quarter q;
  q.wheel.hit = false;
  q.wheel.motorTorque = 100;
  ws::solve(q.body, &q.wheel, 1, 0.02f);
  EXPECT_FALSE(q.wheel.grounded);
  EXPECT_GT(q.wheel.spin, 0.0f);
  EXPECT_TRUE(q.wheel.force.isZero());
  // The second solve starts from the spin the first one left, which gives the brake something to
  // stop.
  q.wheel.motorTorque = 0;
  q.wheel.brakeTorque = 1e6f;
  ws::solve(q.body, &q.wheel, 1, 0.02f);
  EXPECT_FLOAT_EQ(q.wheel.spin, 0.0f);  // a brake stops it, never reverses it
}

}  // namespace
