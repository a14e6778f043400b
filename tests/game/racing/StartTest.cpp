// The car's start steps, and how it copes with a set-up that is incomplete.

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/racing/vehicle/SmoothFollow.h"
#include "game/racing/vehicle/SmoothFollow2.h"
#include "tests/support/TestRig.h"

namespace {

using vehicle_test::makeRig;
using vehicle_test::Rig;
using vehicle_test::RigOptions;
using vehicle_test::TestEngine;

TEST(CarStart, FieldOfViewTargetIs46InTheGarageAnd55Elsewhere) {
  // "Garage 2" shows that the scene name has to match in full: a name that merely begins with
  // Garage gets 55.
  for (const char* scene : {"Garage", "Track 1", "Garage 2"}) {
    SCOPED_TRACE(scene);
    TestEngine t;
    Tervane::EasyCarController* car = nullptr;
    // The rig is built by the scene's own builder, so the car starts with that scene loaded and
    // can read its name. The pointer comes out through the capture, and the check for null below
    // catches a builder that never ran.
    t.eng.scenes().registerScene(scene, [&](engine::Scene&) {
      RigOptions o;
      o.tag = "Player";
      car = makeRig(o).car;
    });
    t.eng.scenes().loadScene(scene);
    t.eng.step();
    ASSERT_NE(car, nullptr);
    EXPECT_FLOAT_EQ(car->defaultFOV, std::string(scene) == "Garage" ? 46.0f : 55.0f);
  }
}

TEST(CarStart, FindsItsCollaboratorsAndCopiesTheWheelSettings) {
  TestEngine t;
  // The saved values and the two follow objects must exist before the first step, because the car
  // picks them up in its start.
  engine::SavedPrefs::setInt("Difficulty Level", 2);
  engine::SavedPrefs::setInt("Dynamic Camera", 3);
  auto* follow = engine::GameObject::create("Follow")->addComponent<game::SmoothFollow>();
  auto* follow2 = engine::GameObject::create("Follow 2")->addComponent<game::SmoothFollow2>();
  RigOptions o;
  o.tag = "Player";
  Rig r = makeRig(o);
  // These are changed after the rig is built but before the step, so finding 91 and 1234 in the
  // copies proves that they are taken at start and not at construction.
  r.car->maxSpeed = 91;
  r.car->enginePower = 1234;
  t.eng.step();

  Tervane::EasyCarController& c = *r.car;
  EXPECT_EQ(c.mainCamera.get(), r.camera);
  EXPECT_FLOAT_EQ(c.enginePowerTemp, 1234);
  EXPECT_EQ(c.difficultyLevel, 2);
  EXPECT_EQ(c.smoothFollow_1.get(), follow);
  EXPECT_EQ(c.smoothFollow_2.get(), follow2);
  // Each wheel's skidmark component must carry the index its collider has in the car's list.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(r.wheel(i).getComponent<game::WheelSkidmarks>()->wheelID, i);
  EXPECT_TRUE(c.isPlayer);
  EXPECT_TRUE(c.dynamicCamera);
  EXPECT_EQ(c.rayPosition.get(), r.rayOrigin);
  EXPECT_FLOAT_EQ(c.originalMaxSpeed, 91);
  EXPECT_EQ(c.rigid.get(), r.body);
  EXPECT_EQ(r.body->interpolation(), engine::RigidbodyInterpolation::Interpolate);
  EXPECT_TRUE(engine::Vector3::approximately(r.body->centerOfMass(), {0, 0.3f, 0.1f}, 1e-5f));
  EXPECT_EQ(c.vehicleAudio.get(), r.audio);
  EXPECT_FLOAT_EQ(c.defaultStiffness_ForwardWheels, vehicle_test::kFrontStiffness);
  EXPECT_FLOAT_EQ(c.defaultStiffness_BackwardWheels, vehicle_test::kRearStiffness);
  EXPECT_FLOAT_EQ(c.defaultStiffness_Sideways, vehicle_test::kSidewaysStiffness);
  // The working copies are wheel 2's curves; the first frame already set
  // their stiffness.
  engine::WheelFrictionCurve side = c.handBrakeFrictionCurve, forward = c.brakeFrictionCurve;
  // Taking over the live stiffness leaves the curves' other fields as the thing the two
  // comparisons test.
  side.stiffness = r.wheel(2).sidewaysFriction().stiffness;
  forward.stiffness = r.wheel(2).forwardFriction().stiffness;
  EXPECT_EQ(side, r.wheel(2).sidewaysFriction());
  EXPECT_EQ(forward, r.wheel(2).forwardFriction());
}

// Both conditions are needed: a saved 3 turns the camera on for the player and does nothing for a
// racer, and a saved 1 leaves it off even for the player.
TEST(CarStart, DynamicCameraNeedsThePlayerAndTheSavedFlag) {
  struct Case {
    const char* tag;
    int saved;
    bool expected;
  } cases[] = {{"Player", 3, true}, {"Player", 1, false}, {"Racer", 3, false}};
  for (const auto& c : cases) {
    TestEngine t;
    engine::SavedPrefs::setInt("Dynamic Camera", c.saved);
    RigOptions o;
    o.tag = c.tag;
    Rig r = makeRig(o);
    t.eng.step();
    EXPECT_EQ(r.car->isPlayer, std::string(c.tag) == "Player");
    EXPECT_EQ(r.car->dynamicCamera, c.expected) << c.tag << " " << c.saved;
  }
}

// This is the baseline for the tests below that count errors: with a complete rig the count is
// zero, so what they find comes from the part they take away.
TEST(CarStart, AWellBuiltCarLogsNothing) {
  TestEngine t;
  engine::LogCapture log;
  RigOptions o;
  o.tag = "Player";
  Rig r = makeRig(o);
  t.eng.runFrames(5);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
}

TEST(CarStart, FewerThanFourWheelsDisablesTheDriveStep) {
  TestEngine t;
  engine::LogCapture log;
  RigOptions o;
  // With three colliders the drive and steering are skipped as a whole; the wheels that do exist
  // get no torque or angle either.
  o.wheels = 3;
  Rig r = makeRig(o);
  t.eng.step();
  EXPECT_EQ(log.count(engine::LogLevel::Error, "four wheel colliders"), 1);
  r.car->throttleInput = 1;
  r.car->steerInput = 1;
  for (int i = 0; i < 5; ++i) {
    // The speed is set again before each update, so that every pass sees 10 whatever the one
    // before left in the field.
    r.car->currentSpeed = 10;
    r.car->update();
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(r.wheel(i).motorTorque(), 0);
    EXPECT_FLOAT_EQ(r.wheel(i).steerAngle(), 0);
  }
  EXPECT_GT(r.car->Revs, 0);  // revs and poses still run
  // The count is still one after five more updates, so the fault is reported once and not per
  // frame.
  EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

TEST(CarStart, MissingWheelTransformsArePosedForTheShorterList) {
  TestEngine t;
  engine::LogCapture log;
  Rig r = makeRig();
  // Four colliders now face two transforms. Wheels 0 and 1 are still posed, and wheel 1 is the
  // last index both lists have.
  r.car->Wheel_Transforms.resize(2);
  t.eng.runFrames(3);
  EXPECT_EQ(log.count(engine::LogLevel::Error, "wheel transforms"), 1);
  engine::Vector3 p;
  engine::Quaternion q;
  r.wheel(1).getWorldPose(p, q);
  EXPECT_TRUE(engine::Vector3::approximately(r.car->Wheel_Transforms[1]->transform().position(), p, 1e-4f));
  // Extra transforms are left where they are.
  TestEngine t2;
  Rig r2 = makeRig();
  engine::GameObject* extra = vehicle_test::childOf(r2.root, "Spare", {5, 5, 5});
  // The fifth transform has no collider to take a pose from, so its local position must survive
  // three frames unchanged.
  r2.car->Wheel_Transforms.push_back(extra);
  t2.eng.runFrames(3);
  EXPECT_TRUE(engine::Vector3::approximately(extra->transform().localPosition(), {5, 5, 5}, 1e-6f));
}

TEST(CarStart, ShortGearRatioListReadsTheLastEntry) {
  TestEngine t;
  engine::LogCapture log;
  Rig r = makeRig();
  // The ratio is looked up at gear + 1. Index 6 is past the end, so the last entry, 0.25, is used:
  // 0.25 of the full 2000 gives the 500 expected below.
  r.car->gearRatio = {0, 0.5f, 0.25f};
  t.eng.step();
  EXPECT_EQ(log.count(engine::LogLevel::Error, "gear ratios"), 1);
  r.car->driveWheels = Tervane::DriveType::Rear;
  r.car->throttleInput = 1;
  r.car->currentGear = 5;  // ratio index 6 is missing
  r.car->currentSpeed = 20;
  r.car->update();
  EXPECT_FLOAT_EQ(r.wheel(2).motorTorque(), 500);
  // No ratios at all drive as a ratio of 1.
  TestEngine t2;
  Rig r2 = makeRig();
  r2.car->gearRatio.clear();
  t2.eng.step();
  // Half throttle at a ratio of 1 gives 0.5 * 2000 = 1000.
  r2.car->throttleInput = 0.5f;
  r2.car->update();
  EXPECT_FLOAT_EQ(r2.wheel(3).motorTorque(), 1000);
}

TEST(CarStart, GearCountBelowOneIsTakenAsOne) {
  TestEngine t;
  engine::LogCapture log;
  Rig r = makeRig();
  // Start raises the count to 1 in the public field itself. With a single gear the index has
  // nowhere to go, so it stays 0 even at a speed of 300.
  r.car->numberOfGears = 0;
  t.eng.step();
  EXPECT_EQ(log.count(engine::LogLevel::Error, "numberOfGears"), 1);
  EXPECT_EQ(r.car->numberOfGears, 1);
  t.eng.runFrames(10);
  for (int i = 0; i < 10; ++i) {
    r.car->currentSpeed = 300;
    r.car->update();
  }
  EXPECT_EQ(r.car->currentGear, 0);
  // The finite checks catch a NaN or an infinity, which would otherwise pass on from frame to
  // frame unnoticed.
  EXPECT_TRUE(std::isfinite(r.car->GearFactor));
  EXPECT_TRUE(std::isfinite(r.car->Revs));
}

TEST(CarStart, TheLargestGearCountIsLoggedAsShortOfRatiosAndDrives) {
  TestEngine t;
  engine::LogCapture log;
  Rig r = makeRig();
  // The car needs one ratio more than it has gears, and INT_MAX + 1 does not fit an int. The error
  // must still be logged, and the gear index below must not turn negative.
  r.car->numberOfGears = INT_MAX;
  t.eng.step();
  EXPECT_EQ(log.count(engine::LogLevel::Error, "one more is needed"), 1);
  for (int i = 0; i < 10; ++i) {
    t.eng.step();
    r.car->currentSpeed = 300;
    r.car->update();
  }
  EXPECT_GE(r.car->currentGear, 0);
  EXPECT_TRUE(std::isfinite(r.car->GearFactor));
  EXPECT_TRUE(std::isfinite(r.car->Revs));
}

TEST(CarStart, MissingCollaboratorsLogOnceAndSkipTheirSteps) {
  struct Case {
    const char* name;
    RigOptions options;
    const char* message;
  };
  // The tag is Player in every case because the camera and the shake are missed for the player
  // alone; an opponent without a camera logs nothing, as the last test shows.
  auto opts = [](bool camera, bool shake, bool ai, bool audio) {
    RigOptions o;
    o.tag = "Player";
    o.camera = camera;
    o.shake = shake;
    o.carAI = ai;
    o.audio = audio;
    return o;
  };
  // Each case takes away one collaborator, so the one message expected can be tied to it.
  const Case cases[] = {
      {"no main camera", opts(false, true, true, true), "MainCamera"},
      {"no camera shake", opts(true, false, true, true), "camera shake"},
      {"no Car_AI", opts(true, true, false, true), "Car_AI"},
      {"no EasyCarAudio", opts(true, true, true, false), "EasyCarAudio"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine t;
    engine::LogCapture log;
    Rig r = makeRig(c.options);
    // Throttle and nitro are held so that the frames run with the car driving and not idle.
    r.car->throttleInput = 1;
    r.car->nitro_Mode = true;
    t.eng.runFrames(30);
    // The physics step is also called directly, so it too has to cope with the missing part.
    r.car->fixedUpdate();
    EXPECT_EQ(log.count(engine::LogLevel::Error, c.message), 1);
    // Together with the count above, this shows that the expected message is the sole error in 30
    // frames: nothing repeats and no second fault follows from the first.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_FLOAT_EQ(r.wheel(2).motorTorque(), 2000);  // it still drives
  }
}

TEST(CarStart, AnOpponentNeedsNoCameraOrShake) {
  TestEngine t;
  engine::LogCapture log;
  RigOptions o;
  // The tag stays at the rig's default here. The same missing camera costs the player an error in
  // the test above.
  o.camera = false;
  Rig r = makeRig(o);
  r.car->throttleInput = 1;
  t.eng.runFrames(10);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

}  // namespace
