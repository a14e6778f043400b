// The gearbox sequence on a scripted speed, the revs in each state, and the
// player's camera effects.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Time.h"
#include "game/racing/vehicle/SmoothFollow.h"
#include "game/racing/vehicle/SmoothFollow2.h"
#include "tests/support/TestRig.h"

namespace {

using Tervane::EasyCarController;
using vehicle_test::makeRig;
using vehicle_test::Rig;
using vehicle_test::RigOptions;
using vehicle_test::TestEngine;

// Writes the car's speed after the car's own frame step, so the gearbox and
// the next drive step see the scripted value.
class SpeedScript : public engine::Component {
 public:
  // Until both fields are set the script writes nothing and the car keeps its own speed.
  EasyCarController* car = nullptr;
  std::function<float(float)> mph;  // of game time
  void update() override {
    if (car && mph) car->currentSpeed = mph(engine::Time::time());
  }
};

// The expected result of one eased frame: the fraction k × frame time, held to 0..1, of the way
// from x to y. It reads the current frame time, so call it before the engine steps again. At 1/60
// s, ease(60, 70, 1) is about 60.17.
float ease(float x, float y, float k) { return x + (y - x) * std::min(1.0f, std::max(0.0f, k * engine::Time::deltaTime())); }

class Gearbox : public ::testing::Test {
 protected:
  void SetUp() override {
    r = makeRig();
    // Added after the rig, because its write has to follow the car's own step in the frame.
    script = engine::GameObject::create("Speed Script")->addComponent<SpeedScript>();
    script->car = r.car;
  }
  void drive(std::function<float(float)> f) { script->mph = std::move(f); }
  TestEngine t;
  Rig r;
  SpeedScript* script = nullptr;
};

// CurveFactor is 1 - (1 - x)², so 0.5 gives 0.75. ULerp is a straight blend with no clamping:
// halfway from 0.2 to 1 is 0.6, and a value of 1.5 from 0 to 1 goes on to 1.5.
TEST_F(Gearbox, CurveFactorAndULerp) {
  struct {
    float in, out;
  } curve[] = {{0, 0}, {0.5f, 0.75f}, {1, 1}, {2.0f / 7.0f, 1 - (5.0f / 7) * (5.0f / 7)}};
  for (auto c : curve) EXPECT_FLOAT_EQ(EasyCarController::CurveFactor(c.in), c.out) << c.in;
  struct {
    float from, to, value, out;
  } lerp[] = {{0.2f, 1, 0, 0.2f}, {0.2f, 1, 1, 1}, {0.2f, 1, 0.5f, 0.6f}, {0, 1, 1.5f, 1.5f}, {0, 1, -1, -1}};
  for (auto c : lerp) EXPECT_FLOAT_EQ(EasyCarController::ULerp(c.from, c.to, c.value), c.out);
}

TEST_F(Gearbox, FirstUpShiftBeginsPast150Over7AndCompletesAfterTheDelay) {
  t.eng.step();
  // The ramp is measured from here, so the speed starts at 0 whatever the clock says.
  float t0 = engine::Time::time();
  drive([t0](float now) { return 10.0f * (now - t0); });  // 10 mph per second
  float shiftStart = -1, shiftDone = -1, speedAtShift = 0;
  // The ramp passes 150/7, about 21.4 mph, after some 2.1 s and the delay adds 0.7 s, roughly 170
  // frames. The limit of 400 ends the loop if no shift comes.
  for (int i = 0; i < 400 && shiftDone < 0; ++i) {
    t.eng.step();
    if (shiftStart < 0 && r.car->changingGearUP) {
      shiftStart = engine::Time::time();
      speedAtShift = r.car->currentSpeed;
      // The flag goes up first and the gear index stays put until the delay is over.
      EXPECT_EQ(r.car->currentGear, 0);
    }
    if (r.car->currentGear == 1) {
      shiftDone = engine::Time::time();
      EXPECT_FALSE(r.car->changingGearUP);
    }
  }
  ASSERT_GT(shiftStart, 0);
  EXPECT_GT(speedAtShift, 150.0f / 7.0f);
  // The speed gains about 0.17 mph a frame, so this leaves room for three frames of lag.
  EXPECT_LT(speedAtShift, 150.0f / 7.0f + 0.5f);
  EXPECT_NEAR(shiftDone - shiftStart, 0.7f, 1.5f / 60.0f);
}

TEST_F(Gearbox, DownShiftsOneGearPerStepWhileBraking) {
  t.eng.step();
  drive([](float) { return 70.0f; });
  r.car->currentGear = 3;  // 64.3 to 85.7 mph
  t.eng.runFrames(5);
  EXPECT_EQ(r.car->currentGear, 3);
  EXPECT_FALSE(r.car->changingGearDown);
  drive([](float) { return 10.0f; });
  // 10 mph belongs to gear 0. Down-shifts have no delay, so each step drops one gear; in the
  // bottom gear the index stays at 0 while the flag remains set.
  for (int expected : {2, 1, 0, 0}) {
    t.eng.step();
    EXPECT_EQ(r.car->currentGear, expected);
    EXPECT_TRUE(r.car->changingGearDown);
  }
}

TEST_F(Gearbox, ReversingHoldsFirstGear) {
  t.eng.step();
  drive([](float) { return 100.0f; });
  r.car->currentGear = 4;
  r.car->reversing = true;
  // Reversing goes from gear 4 to 0 in one step, unlike braking, which passes through the gears.
  t.eng.step();
  EXPECT_EQ(r.car->currentGear, 0);
  // One second is longer than the 0.7 s shift delay, so an up-shift started at 100 mph would have
  // finished by now.
  t.eng.runFrames(60);
  EXPECT_EQ(r.car->currentGear, 0);
  EXPECT_FALSE(r.car->changingGearUP);
}

TEST_F(Gearbox, TopGearNeverShiftsUp) {
  t.eng.step();
  drive([](float) { return 200.0f; });
  r.car->currentGear = 6;
  t.eng.runSeconds(3);
  EXPECT_EQ(r.car->currentGear, 6);
  EXPECT_FALSE(r.car->changingGearUP);
  // 200 mph lies far past the end of the last band at 150, and the factor is held at 1.
  EXPECT_NEAR(r.car->GearFactor, 1.0f, 1e-4f);
}

TEST_F(Gearbox, GearFactorFollowsThePlaceInTheBand) {
  t.eng.step();
  // Gear 1 spans 150/7 to 300/7 mph; three quarters of the way in.
  float mph = 150.0f / 7.0f * 1.75f;
  // 1.75 bands are 37.5 mph: (37.5 - 21.43) / 21.43 gives 0.75. The factor is eased and not set,
  // hence the start from 0 and the four seconds.
  drive([mph](float) { return mph; });
  r.car->currentGear = 1;
  r.car->GearFactor = 0;
  t.eng.runSeconds(4);
  EXPECT_EQ(r.car->currentGear, 1);
  EXPECT_NEAR(r.car->GearFactor, 0.75f, 1e-3f);
}

TEST_F(Gearbox, NothingAdvancesWhilePaused) {
  t.eng.step();
  drive([](float) { return 30.0f; });
  for (int i = 0; i < 10 && !r.car->changingGearUP; ++i) t.eng.step();
  ASSERT_TRUE(r.car->changingGearUP);
  float revs = r.car->Revs, factor = r.car->GearFactor;
  engine::Time::setTimeScale(0);
  // Three seconds would end the 0.7 s delay several times over if it ran on real time.
  t.eng.runSeconds(3);
  EXPECT_TRUE(r.car->changingGearUP);
  EXPECT_EQ(r.car->currentGear, 0);
  EXPECT_FLOAT_EQ(r.car->Revs, revs);
  EXPECT_FLOAT_EQ(r.car->GearFactor, factor);
  engine::Time::setTimeScale(1);
  t.eng.runSeconds(1);
  EXPECT_EQ(r.car->currentGear, 1);
}

class Revs : public ::testing::Test {
 protected:
  // Steps once so the rig has started before a test sets its fields. Most tests then call update()
  // by hand, which runs the car's frame logic without moving the clock, so the frame time stays
  // that of the last step.
  Rig started(RigOptions o = {}) {
    Rig rig = makeRig(o);
    t.eng.step();
    return rig;
  }
  TestEngine t;
};

TEST_F(Revs, GridLimiterBouncesBetween06And1Every014Seconds) {
  Rig r = started();
  r.car->Clutch = true;
  r.car->throttleInput = 1;
  r.car->Revs = 0.6f;
  // Set against the expected result, so the check in the loop shows that the limiter clears it.
  r.audio->stopRandom = true;
  float lowest = 2, highest = 0;
  for (int i = 0; i < 60; ++i) {
    t.eng.step();
    float now = engine::Time::time();
    // A triangle wave of game time with a period of 0.14 s: p is 0 at time 0, 0.5 at 0.035 s and 1
    // at 0.07 s, which puts the revs at 0.6, 0.8 and 1.
    float p = 1 - std::fabs(std::fmod(now / 0.07f, 2.0f) - 1);
    EXPECT_NEAR(r.car->Revs, 0.6f + 0.4f * p, 1e-4f) << now;
    lowest = std::min(lowest, r.car->Revs);
    highest = std::max(highest, r.car->Revs);
    EXPECT_TRUE(r.car->shaking);
    EXPECT_FALSE(r.audio->stopRandom);
  }
  // Loose bounds, because the frames need not land exactly on the wave's ends.
  EXPECT_LT(lowest, 0.7f);
  EXPECT_GT(highest, 0.9f);
  EXPECT_FLOAT_EQ(r.car->enginePower, 2000);
}

TEST_F(Revs, ReleasingTheLimiterEndsTheShakeAndTheBackfires) {
  Rig r = started();
  r.car->Clutch = true;
  r.car->throttleInput = 1;
  r.car->Revs = 0.8f;
  t.eng.step();
  ASSERT_TRUE(r.car->shaking);
  r.car->throttleInput = 0.9f;
  float before = r.car->Revs;
  r.car->update();
  EXPECT_FALSE(r.car->shaking);
  EXPECT_TRUE(r.audio->stopRandom);
  EXPECT_NEAR(r.car->Revs, ease(before, 0.9f, 10), 1e-5f);
}

TEST_F(Revs, OnTheGridBelowTheLimiterRevsFollowTheThrottle) {
  Rig r = started();
  r.car->Clutch = true;
  // A negative throttle counts by its size, so the revs settle at 0.5.
  r.car->throttleInput = -0.5f;
  r.car->shaking = true;
  for (int i = 0; i < 120; ++i) r.car->update();
  EXPECT_NEAR(r.car->Revs, 0.5f, 1e-3f);
  EXPECT_TRUE(r.car->shaking);  // only the limiter states touch it
}

TEST_F(Revs, NitroRaisesRevsAndPitchAndLeavesThePower) {
  Rig r = started();
  r.car->nitro_Mode = true;
  r.car->enginePower = 1000;
  r.car->Revs = 0.2f;
  r.audio->engineSource->setPitch(1);
  r.car->update();
  EXPECT_NEAR(r.car->Revs, ease(0.2f, 1, 5), 1e-5f);
  // The pitch eases toward 0.95 × 1.2 = 1.14, at a slower rate than the revs.
  EXPECT_NEAR(r.audio->engineSource->pitch(), ease(1, 0.95f * 1.2f, 1), 1e-5f);
  EXPECT_FLOAT_EQ(r.car->enginePower, 1000);
}

TEST_F(Revs, UpShiftCutsPowerAndDipsRevsAndVolume) {
  Rig r = started();
  r.car->changingGearUP = true;
  r.car->Revs = 0.9f;
  r.audio->engineSource->setVolume(1);
  r.car->update();
  EXPECT_FLOAT_EQ(r.car->enginePower, 2000 / 1.5f);
  EXPECT_NEAR(r.car->Revs, ease(0.9f, 0.3f, 5), 1e-5f);
  EXPECT_NEAR(r.audio->engineSource->volume(), ease(1, 0.1f, 2), 1e-5f);
}

TEST_F(Revs, InGearRevsRiseThroughTheBandTimesTheRatio) {
  Rig r = started();
  r.car->currentGear = 2;
  r.car->GearFactor = 0.5f;
  r.car->enginePower = 500;
  r.audio->engineVolume = 0.8f;
  r.audio->engineSource->setVolume(0.2f);
  // Hold the factor at 0.5: a speed half way through gear 2's band.
  r.car->currentSpeed = 150.0f / 7.0f * 2.5f;
  r.car->Revs = 0;
  r.car->update();
  // The gear's lowest revs come from the curve at 2/7, about 0.49. Halfway through the band the
  // target is then about 0.745.
  float low = EasyCarController::CurveFactor(2.0f / 7.0f);
  float target = EasyCarController::ULerp(low, 1, 0.5f) * 1.0f;  // gearRatio[3]
  EXPECT_FLOAT_EQ(r.car->enginePower, 2000);
  EXPECT_NEAR(r.car->Revs, ease(0, target, 1), 1e-5f);
  EXPECT_NEAR(r.audio->engineSource->volume(), ease(0.2f, 0.8f, 2), 1e-5f);
  // After a down-shift the revs jump to the target.
  r.car->changingGearDown = true;
  // Written again so the second update starts from the same place in the band as the first.
  r.car->currentSpeed = 150.0f / 7.0f * 2.5f;
  r.car->update();
  EXPECT_NEAR(r.car->Revs, target, 1e-4f);
}

TEST_F(Revs, GridBodyShakeRollsThePlayersBody) {
  RigOptions o;
  o.tag = "Player";
  Rig r = started(o);
  engine::GameObject* body = vehicle_test::childOf(r.root, "Body");
  r.car->body = body;
  r.car->shaking = true;
  for (bool clutch : {true, false}) {
    r.car->Clutch = clutch;
    r.car->Revs = 0;
    r.car->update();
    // A roll in degrees that swings with game time, up to 0.5 with the clutch held and about 0.29
    // without it.
    float angle = std::sin(30 * engine::Time::time()) * 5 / (clutch ? 10.0f : 17.0f);
    engine::Quaternion expected = engine::Quaternion::angleAxis(angle, engine::Vector3::forward());
    EXPECT_TRUE(engine::Quaternion::approximately(body->transform().localRotation(), expected, 0.01f))
        << "clutch " << clutch;
    // Moves the clock on, so the second round checks another point of the swing.
    t.eng.step();
  }
}

TEST_F(Revs, PlayersFieldOfViewAndUpShiftKick) {
  auto* follow = engine::GameObject::create("Follow")->addComponent<game::SmoothFollow>();
  auto* follow2 = engine::GameObject::create("Follow 2")->addComponent<game::SmoothFollow2>();
  // The setting and both followers exist before the rig starts; the check on dynamicCamera below
  // depends on the saved 3.
  engine::SavedPrefs::setInt("Dynamic Camera", 3);
  RigOptions o;
  o.tag = "Player";
  Rig r = started(o);
  ASSERT_TRUE(r.car->dynamicCamera);
  r.camera->fieldOfView = 60;
  r.car->nitro_Mode = true;
  float kick = follow->daynamicCameraIntensity;
  r.car->update();
  EXPECT_NEAR(r.camera->fieldOfView, ease(60, 70, 1), 1e-4f);
  EXPECT_FLOAT_EQ(follow->daynamicCameraIntensity, kick);  // no kick during nitro

  r.car->nitro_Mode = false;
  r.car->changingGearUP = true;
  float fov = r.camera->fieldOfView;
  float kick2 = follow2->daynamicCameraIntensity;
  r.car->update();
  // An up-shift narrows the view toward 55 while both followers lose 0.5 of intensity per second.
  EXPECT_NEAR(r.camera->fieldOfView, ease(fov, 55, 0.77f), 1e-4f);
  EXPECT_NEAR(follow->daynamicCameraIntensity, kick - 0.5f * engine::Time::deltaTime(), 1e-5f);
  EXPECT_NEAR(follow2->daynamicCameraIntensity, kick2 - 0.5f * engine::Time::deltaTime(), 1e-5f);

  r.car->changingGearUP = false;
  // Once the shift is over, the intensity eases back to 0 from wherever the kick left it.
  float v = follow->daynamicCameraIntensity;
  r.car->update();
  EXPECT_NEAR(follow->daynamicCameraIntensity, ease(v, 0, 3), 1e-5f);
}

TEST_F(Revs, OpponentsLeaveTheCameraAlone) {
  // The default rig does not ask for the Player tag, and the same nitro that widens the player's
  // view must leave this one at 60.
  Rig r = started();
  r.camera->fieldOfView = 60;
  r.car->nitro_Mode = true;
  r.car->update();
  EXPECT_FLOAT_EQ(r.camera->fieldOfView, 60);
}

}  // namespace
