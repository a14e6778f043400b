// The view's roll: the three kinds of shake in their order, the timed shake
// and the rest pose.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/racing/vehicle/Shake_Utility.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

class ShakeTest : public ::testing::Test {
 protected:
  engine::Engine eng;
  game::Shake_Utility* shake = nullptr;

  void SetUp() override {
    shake = engine::GameObject::create("Camera Shake")->addComponent<game::Shake_Utility>();
  }
  // The time scale is set through a static call and not on this fixture's engine, so it goes back
  // to 1 here, where a failed check in the pause test cannot skip it.
  void TearDown() override { engine::Time::setTimeScale(1.0f); }

  // The roll the object shows now, degrees.
  float shownRoll() const {
    // A positive turn about z carries up towards -x, hence the minus sign: at 10 degrees up is
    // about (-0.17, 0.98), and atan2(0.17, 0.98) gives 10 back.
    const Vector3 up = shake->transform().localRotation() * Vector3::up();
    return std::atan2(-up.x, up.y) * 180.0f / 3.14159265f;
  }
};

TEST_F(ShakeTest, RollFormulaAndPrecedence) {
  const float t = 0.05f;  // sin(1.5)
  // The wave is about 0.997 here, close to its peak, so a wrong factor shows clearly. Collision
  // and timed shakes scale it by intensity / 10 (12 gives 1.2); the off-road one by intensity *
  // speed / 1523, which is 0 at a standstill.
  const float wave = std::sin(30.0f * t);
  struct Case {
    const char* name;
    bool collision, offRoad, delay;
    float intensity, speed, expected;
  } cases[] = {
      {"collision", true, false, false, 5, 0, wave * 0.5f},
      {"collision beats off-road", true, true, false, 12, 100, wave * 1.2f},
      {"off-road at 100 mph", false, true, false, 5, 100, wave * 5 * 100 / 1523.0f},
      {"off-road at a standstill", false, true, false, 5, 0, 0},
      {"timed", false, false, true, 5, 60, wave * 0.5f},
      {"off-road beats timed", false, true, true, 5, 50, wave * 5 * 50 / 1523.0f},
  };
  for (const Case& c : cases) {
    shake->collisionShaking = c.collision;
    shake->offRoadShaking = c.offRoad;
    shake->delayShaking = c.delay;
    shake->shakeIntensity = c.intensity;
    shake->currentSpeed = c.speed;
    // No case expects 99, so a call that returned true without writing the roll would fail.
    float roll = 99;
    ASSERT_TRUE(shake->roll(t, roll)) << c.name;
    EXPECT_NEAR(roll, c.expected, 1e-5f) << c.name;
  }
  shake->collisionShaking = shake->offRoadShaking = shake->delayShaking = false;
  float roll = 0;
  EXPECT_FALSE(shake->roll(t, roll));
}

TEST_F(ShakeTest, RollsAboutForwardAndRestsAtOnce) {
  eng.step();
  shake->collisionShaking = true;
  eng.runFrames(3);
  // The clock is read after the last frame, so the formula uses the same time as the roll on show.
  const float expected = std::sin(30.0f * engine::Time::time()) * shake->shakeIntensity / 10.0f;
  EXPECT_NEAR(shownRoll(), expected, 1e-3f);
  EXPECT_NEAR((shake->transform().localRotation() * Vector3::forward()).z, 1, 1e-6f) << "roll only";

  // One step is enough to be back at the rest pose: the roll does not fade out.
  shake->collisionShaking = false;
  eng.step();
  EXPECT_TRUE(Quaternion::approximately(shake->transform().localRotation(), shake->originalRotation, 1e-4f));
}

TEST_F(ShakeTest, TimedShakeRunsItsTimeAndIgnoresASecondRequest) {
  eng.step();
  shake->Shake_Now(0.5f, 8);
  EXPECT_TRUE(shake->isShaking);
  EXPECT_TRUE(shake->delayShaking);
  EXPECT_FLOAT_EQ(shake->shakeIntensity, 8);
  eng.runSeconds(0.3f);
  // Had this request been taken, the shake would run past 2 s; instead it is still on at 0.45 s
  // and over by 0.55 s, as the first call asked.
  shake->Shake_Now(2.0f, 3);  // ignored: neither longer nor weaker
  EXPECT_FLOAT_EQ(shake->shakeIntensity, 8);
  eng.runSeconds(0.15f);
  EXPECT_TRUE(shake->delayShaking);
  eng.runSeconds(0.1f);
  EXPECT_FALSE(shake->isShaking);
  EXPECT_FALSE(shake->delayShaking);
  EXPECT_FLOAT_EQ(shake->shakeIntensity, 8) << "keeps the last intensity";
  EXPECT_NEAR(shownRoll(), 0, 1e-4f);
}

TEST_F(ShakeTest, PauseFreezesTheRollAndStretchesTheTimedShake) {
  eng.step();
  shake->Shake_Now(0.5f, 5);
  eng.runSeconds(0.2f);
  const float held = shownRoll();
  engine::Time::setTimeScale(0);
  // These frames would outlast the 0.5 s shake at normal speed. Scaled time stands at 0.2 s, so
  // the 0.4 s run below is what ends it.
  eng.runFrames(120);
  EXPECT_TRUE(shake->delayShaking);
  EXPECT_FLOAT_EQ(shownRoll(), held);
  engine::Time::setTimeScale(1);
  eng.runSeconds(0.4f);
  EXPECT_FALSE(shake->delayShaking);
}

}  // namespace
