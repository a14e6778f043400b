// The car's frame step: torques, brakes, lights, friction and steering from
// the inputs, on a rig that physics does not move.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/TestRig.h"

namespace {

using Tervane::DriveType;
using vehicle_test::kFrontStiffness;
using vehicle_test::kRearStiffness;
using vehicle_test::kSidewaysStiffness;
using vehicle_test::makeRig;
using vehicle_test::Rig;
using vehicle_test::RigOptions;
using vehicle_test::TestEngine;

// Drives the car's update by hand. started builds a rig and steps the engine once so that its
// components start; after that a test sets inputs and calls frame, which writes the speed and runs
// update alone. No engine step happens in between, so the frame time stays that of the last step
// and physics cannot alter the speed a case asks for. Torques, angles and friction left on the
// wheels carry over from one frame to the next, and several tests rely on that.
class DriveStep : public ::testing::Test {
 protected:
  Rig started(RigOptions o = {}) {
    Rig r = makeRig(o);
    t.eng.step();  // start
    return r;
  }
  // One frame step at this (previous-frame) speed.
  static void frame(Rig& r, float mph) {
    // Written before each update, so a case does not depend on what the frame before left in the
    // field.
    r.car->currentSpeed = mph;
    r.car->update();
  }
  TestEngine t;
};

// One row of inputs and the outputs expected after a single frame. Wheels 0 and 1 are the front
// pair, 2 and 3 the rear. Rear drive at half throttle gives 0.5 * 2000 * 1.5 = 1500; full throttle
// would give 3000 and is held at 2000. Braking puts the pedal times brakePower on the front and
// half of that on the rear, so -0.5 gives 1000 and 500. Backward torque stops at -1000 unless the
// car is reversing, when it can reach -2000.
struct DriveCase {
  const char* name;
  DriveType drive;
  float throttle;
  bool reversing;
  float mph;
  float motor[4];
  float brake[4];
  float brakeLights, reverseLights, emission;
};

// enginePower 2000, brakePower 2000, first gear ratio 1.5.
const DriveCase kDriveCases[] = {
    {"rear full throttle uses the ratio, clamped", DriveType::Rear, 1, false, 20,
     {0, 0, 2000, 2000}, {0, 0, 0, 0}, 0, 0, 2},
    {"rear half throttle times the ratio", DriveType::Rear, 0.5f, false, 20,
     {0, 0, 1500, 1500}, {0, 0, 0, 0}, 0, 0, 2},
    {"front full throttle", DriveType::Front, 1, false, 20, {2000, 2000, 0, 0}, {0, 0, 0, 0}, 0, 0, 2},
    {"front half throttle ignores the ratio", DriveType::Front, 0.5f, false, 20,
     {1000, 1000, 0, 0}, {0, 0, 0, 0}, 0, 0, 2},
    {"front and rear", DriveType::FrontRear, 1, false, 20, {2000, 2000, 2000, 2000}, {0, 0, 0, 0}, 0, 0, 2},
    {"all wheels", DriveType::AllWheels, 0.25f, false, 20, {500, 500, 500, 500}, {0, 0, 0, 0}, 0, 0, 2},
    {"rear braking while rolling forwards", DriveType::Rear, -1, false, 20,
     {0, 0, -1000, -1000}, {2000, 2000, 1000, 1000}, 1, 0, 4},
    {"front braking at half pedal", DriveType::Front, -0.5f, false, 20,
     {-1000, -1000, 0, 0}, {1000, 1000, 500, 500}, 1, 0, 4},
    {"no brake at exactly 3 mph, the motor pulls back", DriveType::Front, -1, false, 3,
     {-1000, -1000, 0, 0}, {0, 0, 0, 0}, 0, 0, 2},
    {"reversing front at half throttle reaches full power", DriveType::Front, -0.5f, true, 5,
     {-2000, -2000, 0, 0}, {0, 0, 0, 0}, 0, 1, 2},
    {"reversing front-rear", DriveType::FrontRear, -1, true, 5,
     {-2000, -2000, -2000, -2000}, {0, 0, 0, 0}, 0, 1, 2},
    {"reversing all wheels", DriveType::AllWheels, -0.5f, true, 5,
     {-2000, -2000, -2000, -2000}, {0, 0, 0, 0}, 0, 1, 2},
    {"forward throttle while reversing brakes", DriveType::Rear, 1, true, 10,
     {0, 0, 2000, 2000}, {2000, 2000, 1000, 1000}, 1, 0, 4},
    {"reversing slowly with throttle forward does not brake", DriveType::Rear, 1, true, 2,
     {0, 0, 2000, 2000}, {0, 0, 0, 0}, 0, 0, 2},
    {"coasting", DriveType::Rear, 0, false, 30, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, 2},
};

TEST_F(DriveStep, TorquesBrakesAndLightsFollowTheInputs) {
  for (const DriveCase& c : kDriveCases) {
    SCOPED_TRACE(c.name);
    // A new rig for each row, because torques and lights left by the last row could hide a missing
    // write.
    Rig r = started();
    r.car->driveWheels = c.drive;
    r.car->throttleInput = c.throttle;
    r.car->reversing = c.reversing;
    frame(r, c.mph);
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(r.wheel(i).motorTorque(), c.motor[i]) << "motor of wheel " << i;
      EXPECT_FLOAT_EQ(r.wheel(i).brakeTorque(), c.brake[i]) << "brake of wheel " << i;
    }
    EXPECT_FLOAT_EQ(r.brakeLight(), c.brakeLights);
    EXPECT_FLOAT_EQ(r.brakeFlare(), c.brakeLights);
    EXPECT_FLOAT_EQ(r.reverseLight(), c.reverseLights);
    EXPECT_FLOAT_EQ(r.reverseFlare(), c.reverseLights);
    EXPECT_FLOAT_EQ(r.emission(), c.emission);
    // Red and alpha both carry the emission strength; green and blue stay 0.
    EXPECT_EQ(r.tailLamps->getColor("_EmissionColor"),
              engine::Color(c.emission, 0, 0, c.emission));
    // Removed at once, since the engine step in the next started() would otherwise update this rig
    // too.
    engine::destroyImmediate(r.root);
  }
}

// The two drive types run on the same rig in turn, so wheel 4 still holds the first frame's torque
// when the second has written only wheels 0 to 3. Half throttle gives the rear pair 1000 here, not
// the 1500 of pure rear drive: the gear ratio is not applied to FrontRear.
TEST_F(DriveStep, AllWheelDriveDrivesEveryListedWheel) {
  RigOptions o;
  o.wheels = 6;
  Rig r = started(o);
  r.car->driveWheels = DriveType::AllWheels;
  r.car->throttleInput = 1;
  frame(r, 20);
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(r.wheel(i).motorTorque(), 2000) << i;
  r.car->driveWheels = DriveType::FrontRear;
  r.car->throttleInput = 0.5f;
  frame(r, 20);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(r.wheel(i).motorTorque(), 1000) << i;
  // Wheels the drive type does not name keep their torque.
  EXPECT_FLOAT_EQ(r.wheel(4).motorTorque(), 2000);
}

TEST_F(DriveStep, StartsAtTheStartingTailLampEmission) {
  Rig r = started();
  EXPECT_FLOAT_EQ(r.emission(), 2);
  EXPECT_FLOAT_EQ(r.car->enginePowerTemp, 2000);
}

struct SteerCase {
  float mph, input, expected;
};

TEST_F(DriveStep, SteeringIsLimitedBySpeed) {
  const SteerCase cases[] = {
      {0, 1, 43},           // unbounded at a standstill
      {0, -1, -43},
      {20, 1, 21.5f},       // maxSteer / 2
      {43, 1, 10},          // 43 mph gives 10 degrees
      {43, -1, -10},
      {5, 1.5f, 64.5f},     // an unclamped input passes below about 6.7 mph
      {8, 1.5f, 53.75f},    // then the speed limit holds it
      {100, 0.1f, 4.3f},
  };
  for (const SteerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mph << " mph, input " << c.input);
    Rig r = started();
    r.car->steerInput = c.input;
    // Steering eases toward its target, so it needs many frames to settle. At 60 frames a second
    // each closes a sixth of the gap, and after 200 nothing measurable is left.
    for (int i = 0; i < 200; ++i) frame(r, c.mph);
    EXPECT_NEAR(r.wheel(0).steerAngle(), c.expected, 1e-3f);
    EXPECT_FLOAT_EQ(r.wheel(0).steerAngle(), r.wheel(1).steerAngle());
    EXPECT_FLOAT_EQ(r.wheel(2).steerAngle(), 0);
    engine::destroyImmediate(r.root);
  }
}

TEST_F(DriveStep, SteeringEasesFromWheelOneAtTheSensibilityRate) {
  Rig r = started();
  // Wheel 1 is still at 0, so easing from it gives 43 * k on both wheels; easing from wheel 0
  // would give 30 + 13 * k.
  r.wheel(0).setSteerAngle(30);  // wheel 0 is overwritten from wheel 1
  r.car->steerInput = 1;
  frame(r, 0);
  // The share of the gap closed in one frame, at most 1 so that a long frame cannot overshoot; at
  // 60 frames a second it is 1/6, about 7.2 degrees.
  float k = std::min(1.0f, 10 * engine::Time::deltaTime());
  EXPECT_NEAR(r.wheel(1).steerAngle(), 43 * k, 1e-4f);
  EXPECT_FLOAT_EQ(r.wheel(0).steerAngle(), r.wheel(1).steerAngle());
}

// Two separate rules meet here. The rear stiffness depends on speed alone, changing somewhere
// between 7 and 10 mph, while the front depends on negative throttle alone. The 10 mph braking
// case tells them apart: 4 in front, the normal value at the rear.
TEST_F(DriveStep, LowSpeedGrip) {
  struct Case {
    float mph, throttle;
    float front, rear;
  } cases[] = {
      {5, 0, kFrontStiffness, 4},   // rear gets the brake friction, front is reset
      {7, 0, kFrontStiffness, 4},
      {5, -1, 4, 4},                // braking: the front too
      {10, 0, kFrontStiffness, kRearStiffness},
      {10, -1, 4, kRearStiffness},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mph << " mph, throttle " << c.throttle);
    Rig r = started();
    r.car->throttleInput = c.throttle;
    frame(r, c.mph);
    EXPECT_FLOAT_EQ(r.wheel(0).forwardFriction().stiffness, c.front);
    EXPECT_FLOAT_EQ(r.wheel(1).forwardFriction().stiffness, c.front);
    EXPECT_FLOAT_EQ(r.wheel(2).forwardFriction().stiffness, c.rear);
    EXPECT_FLOAT_EQ(r.wheel(3).forwardFriction().stiffness, c.rear);
    // Only the stiffness changes; the curve is wheel 2's.
    EXPECT_FLOAT_EQ(r.wheel(0).forwardFriction().extremumSlip, 0.4f);
    engine::destroyImmediate(r.root);
  }
}

// The first frame leaves 2000 on the front brakes and the lights on. Zero throttle without the
// handbrake would clear both, as the coasting row shows, so finding them unchanged means the
// handbrake frame writes only to the rear.
TEST_F(DriveStep, HandbrakeGripsTheRearAndKeepsTheFrontBrakes) {
  Rig r = started();
  r.car->throttleInput = -1;
  frame(r, 30);  // braking: front 2000
  r.car->handBrake = true;
  r.car->throttleInput = 0;
  frame(r, 30);
  EXPECT_FLOAT_EQ(r.wheel(2).sidewaysFriction().stiffness, 0.75f);
  EXPECT_FLOAT_EQ(r.wheel(3).sidewaysFriction().stiffness, 0.75f);
  EXPECT_FLOAT_EQ(r.wheel(2).brakeTorque(), 2000);
  EXPECT_FLOAT_EQ(r.wheel(3).brakeTorque(), 2000);
  EXPECT_FLOAT_EQ(r.wheel(0).brakeTorque(), 2000);  // the last frame's
  EXPECT_FLOAT_EQ(r.brakeLight(), 1);               // lights as they were
  EXPECT_FLOAT_EQ(r.wheel(0).sidewaysFriction().stiffness, kSidewaysStiffness);
}

// For a player, level 0 goes by the road, level 1 gets full grip back after a pull even off the
// road, and level 2 stays at 0.75 once the handbrake has been used. An opponent gets full grip
// back whatever its level says.
TEST_F(DriveStep, ReleasedHandbrakeGripByDifficulty) {
  struct Case {
    const char* name;
    bool player;
    int difficulty;
    bool inRoad;
    bool pulledBefore;
    float expected;
  } cases[] = {
      {"opponent", false, 2, false, true, kSidewaysStiffness},
      {"player, level 0, on the road", true, 0, true, true, kSidewaysStiffness},
      {"player, level 0, off the road", true, 0, false, false, 0.75f},
      {"player, level 1, off the road", true, 1, false, true, kSidewaysStiffness},
      {"player, level 2, after a pull", true, 2, true, true, 0.75f},
      {"player, level 2, never pulled", true, 2, true, false, kSidewaysStiffness},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r = started();
    r.car->isPlayer = c.player;
    r.car->difficultyLevel = c.difficulty;
    r.car->inRoad = c.inRoad;
    if (c.pulledBefore) {
      r.car->handBrake = true;
      frame(r, 30);
      r.car->handBrake = false;
    }
    // Several frames without the handbrake, so the value checked is the lasting one and not just
    // that of the first frame after release.
    for (int i = 0; i < 3; ++i) frame(r, 30);
    EXPECT_FLOAT_EQ(r.wheel(2).sidewaysFriction().stiffness, c.expected);
    EXPECT_FLOAT_EQ(r.wheel(3).sidewaysFriction().stiffness, c.expected);
    engine::destroyImmediate(r.root);
  }
}

// The threshold includes 74 itself. 60 mph lies under it, so the last part lowers maxSpeed to 50
// to put the car above its limit again.
TEST_F(DriveStep, TopSpeedDrag) {
  Rig r = started();
  frame(r, 73.9f);
  EXPECT_FLOAT_EQ(r.body->drag(), 0.05f);
  frame(r, 74);
  EXPECT_FLOAT_EQ(r.body->drag(), 0.3f);
  r.car->maxSpeed = 50;  // a speed-limit zone
  frame(r, 60);
  EXPECT_FLOAT_EQ(r.body->drag(), 0.3f);
}

// At a standstill these inputs would otherwise turn the front wheels and drive the rear ones.
TEST_F(DriveStep, ClutchLeavesTheWheelsAlone) {
  Rig r = started();
  r.car->Clutch = true;
  r.car->throttleInput = 1;
  r.car->steerInput = 1;
  frame(r, 0);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(r.wheel(i).motorTorque(), 0);
  EXPECT_FLOAT_EQ(r.wheel(0).steerAngle(), 0);
  EXPECT_GT(r.car->Revs, 0);  // the revs still run
}

TEST_F(DriveStep, FeedsThePlayersCameraShake) {
  RigOptions o;
  // Set in the options so that the rig already has the tag when its components start.
  o.tag = "Player";
  Rig r = started(o);
  r.car->inRoad = false;
  frame(r, 42);
  EXPECT_FLOAT_EQ(r.shake->currentSpeed, 42);
  EXPECT_TRUE(r.shake->offRoadShaking);
  r.car->inRoad = true;
  frame(r, 12);
  EXPECT_FLOAT_EQ(r.shake->currentSpeed, 12);
  EXPECT_FALSE(r.shake->offRoadShaking);
}

// Move takes throttle, steering and handbrake in that order and stores them as given. Under nitro
// the throttle argument is ignored, so even full braking becomes 1.
TEST_F(DriveStep, MoveSetsTheInputsAndNitroHoldsFullThrottle) {
  Rig r = started();
  r.car->Move(-0.4f, 0.3f, true);
  EXPECT_FLOAT_EQ(r.car->throttleInput, -0.4f);
  EXPECT_FLOAT_EQ(r.car->steerInput, 0.3f);
  EXPECT_TRUE(r.car->handBrake);
  r.car->nitro_Mode = true;
  r.car->Move(-1, 0, false);
  EXPECT_FLOAT_EQ(r.car->throttleInput, 1);
}

TEST_F(DriveStep, NonFiniteValuesNeverReachAWheel) {
  engine::LogCapture log;
  Rig r = started();
  // A marker value: a skipped write leaves 123 in place, while replacing the bad torque with 0
  // would show.
  r.wheel(2).setMotorTorque(123);
  r.car->throttleInput = std::nanf("");
  r.car->steerInput = std::numeric_limits<float>::infinity();
  frame(r, 0);  // 0 mph: the steer limit is unbounded, the target infinite
  frame(r, 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(std::isfinite(r.wheel(i).motorTorque()));
    EXPECT_TRUE(std::isfinite(r.wheel(i).steerAngle()));
  }
  EXPECT_FLOAT_EQ(r.wheel(2).motorTorque(), 123);
  // Two frames with both inputs bad still log a single error, so the message does not repeat each
  // frame.
  EXPECT_EQ(log.count(engine::LogLevel::Error, "non-finite"), 1);
  // A standstill with no steer asks for 0, not 0/0.
  r.car->steerInput = 0;
  r.car->throttleInput = 0;
  // Easing starts from wheel 1, so its angle is cleared to leave 0 as the only correct result for
  // wheel 0.
  r.wheel(1).setSteerAngle(0);
  frame(r, 0);
  EXPECT_FLOAT_EQ(r.wheel(0).steerAngle(), 0);
}

TEST_F(DriveStep, PosesTheWheelsAndTheSteeringWheel) {
  Rig r = started();
  engine::GameObject* sw = vehicle_test::childOf(r.root, "Steering Wheel");
  r.car->steeringWheel = sw;
  // The angle already equals the target, 43 * 5 / 43 = 5, so easing changes nothing and the pose
  // can be checked after one frame.
  r.wheel(1).setSteerAngle(5);
  r.car->steerInput = 5.0f / 43.0f;
  frame(r, 0);
  for (int i = 0; i < 4; ++i) {
    engine::Vector3 p;
    engine::Quaternion q;
    r.wheel(i).getWorldPose(p, q);
    EXPECT_TRUE(engine::Vector3::approximately(r.car->Wheel_Transforms[static_cast<std::size_t>(i)]->transform().position(), p, 1e-4f));
  }
  float steer = r.wheel(0).steerAngle();
  // The steering wheel keeps a 34 degree tilt in the car's own frame and rolls six times the road
  // wheel angle the opposite way: 5 degrees gives -30.
  engine::Quaternion expected = r.root->transform().rotation() * engine::Quaternion::euler(34, 0, -6 * steer);
  EXPECT_TRUE(engine::Quaternion::approximately(sw->transform().rotation(), expected, 0.05f));
}

}  // namespace
