// The track decorations: the turning object, the scrolling texture and the
// clock, at game time scales 0, 1 and 2.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Scalar.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/racing/race/Rotator.h"
#include "game/racing/race/Timer.h"
#include "game/racing/race/UV_Panner.h"

namespace {

// SetUp makes this the physics step as well, so a frame at time scale 0, 1 or 2 covers 0, 1 or 2
// steps.
constexpr float kFrame = 1.0f / 50.0f;  // a whole number of physics steps

// Runs each test once per time scale. The test framework constructs eng before it calls SetUp, so
// the step length and the scale are set while the engine already exists. run takes unscaled
// seconds, which is why the expected changes are multiplied by scale().
class DecorationsTest : public ::testing::TestWithParam<float> {
 protected:
  void SetUp() override {
    engine::Time::setFixedDeltaTime(kFrame);
    engine::Time::setTimeScale(GetParam());
  }
  void run(float realSeconds) {
    // Rounds to whole frames: 0.5 / 0.02 can land just under 25, and a plain cast would then lose
    // a frame.
    for (int i = 0; i < static_cast<int>(std::lround(realSeconds / kFrame)); ++i) eng.step(kFrame);
  }
  float scale() const { return GetParam(); }
  engine::Engine eng;
};

// Degrees about the up axis that the object's forward has turned.
float yaw(const engine::GameObject& g) {
  // Zero is +z and positive turns toward +x. The angle wraps at 180 degrees, so subtracting two
  // yaws works only for turns that stay below that; the largest here ends near 104, at scale 2.
  const engine::Vector3 f = g.transform().forward();
  return std::atan2(f.x, f.z) * 180.0f / engine::math::kPi;
}

TEST_P(DecorationsTest, ARotatorTurnsItsObjectAHundredDegreesPerGameSecondPerUnitOfDir) {
  auto* turning = engine::GameObject::create("Sign")->addComponent<game::Rotator>();
  turning->dir = {0, 1, 0};
  auto* still = engine::GameObject::create("Still")->addComponent<game::Rotator>();
  auto* slow = engine::GameObject::create("Slow")->addComponent<game::Rotator>();
  slow->dir = {0, 0.25f, 0};
  eng.step(kFrame);  // they start
  // Taken after the first step, so a turn made during that step does not count.
  const float before = yaw(turning->gameObject()), slowBefore = yaw(slow->gameObject());
  run(0.5f);
  EXPECT_NEAR(yaw(turning->gameObject()) - before, 50.0f * scale(), 0.05f);
  EXPECT_NEAR(yaw(slow->gameObject()) - slowBefore, 12.5f * scale(), 0.05f);
  EXPECT_NEAR(yaw(still->gameObject()), 0.0f, 1e-4f);
  EXPECT_EQ(turning->target.get(), &turning->gameObject());
}

TEST_P(DecorationsTest, AUvPannerSetsTheSharedOffsetFromGameTimeAndTheSwitchFreezesIt) {
  auto material = engine::Material::create("Billboard");
  game::UV_Panner* panners[2];
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* g = engine::GameObject::create("Billboard");
    g->addComponent<engine::MeshRenderer>()->setSharedMaterial(material);
    panners[i] = g->addComponent<game::UV_Panner>();
    panners[i]->verticalScrollSpeed = 0.0f;
  }
  panners[1]->setEnabled(false);  // one is enough: the material is shared
  run(1.0f);
  EXPECT_NEAR(material->mainTextureOffset().x, 0.25f * engine::Time::time(), 1e-4f);
  EXPECT_NEAR(material->mainTextureOffset().x, 0.25f * scale(), 0.01f);
  EXPECT_FLOAT_EQ(material->mainTextureOffset().y, 0.0f);

  panners[0]->DoActivateTrigger();
  const engine::Vector2 frozen = material->mainTextureOffset();
  run(1.0f);
  EXPECT_EQ(material->mainTextureOffset().x, frozen.x);
  panners[0]->DoActivateTrigger();
  run(kFrame);
  // The offset follows the clock and is no running sum, so it jumps on resuming: at scale 1 from
  // 0.25 to about 0.505, not to 0.255.
  EXPECT_NEAR(material->mainTextureOffset().x, 0.25f * engine::Time::time(), 1e-4f) << "the offset of the time now";
}

TEST_P(DecorationsTest, ATimerCountsGameTimeSinceItStarted) {
  // A timer that counted from the start of the engine would read 33.75 at scale 1 and fail.
  run(1.0f);  // started later than the game
  auto* timer = engine::GameObject::create("Clock")->addComponent<game::Timer>();
  timer->timerLabel = engine::GameObject::create("Label")->addComponent<engine::Text>();
  run(32.75f);
  // 32.75 s is 1637.5 frames; rounding that to a whole number shifts the count by at most 0.02 s,
  // at scale 2.
  EXPECT_NEAR(timer->timecount, 32.75f * scale(), 0.05f);
}

// At 0 the expected changes are all zero, so that run checks that nothing moves while the game is
// paused.
INSTANTIATE_TEST_SUITE_P(TimeScales, DecorationsTest, ::testing::Values(0.0f, 1.0f, 2.0f));

TEST(TimerTest, ShowsMinutesSecondsAndHundredths) {
  engine::Engine eng;
  eng.step();
  auto* timer = engine::GameObject::create("Clock")->addComponent<game::Timer>();
  timer->timerLabel = engine::GameObject::create("Label")->addComponent<engine::Text>();
  // With the clock standing still, the 65.5 s set below cannot grow before the label is read: 1
  // minute, 5 seconds and 50 hundredths.
  engine::Time::setTimeScale(0.0f);
  eng.step();
  timer->starttime = engine::Time::time() - 65.5f;
  eng.step();
  EXPECT_EQ(timer->minutes, 1);
  EXPECT_EQ(timer->seconds, 5);
  EXPECT_EQ(timer->fraction, 50);
  EXPECT_EQ(timer->timerLabel->text(), "01 : 05 : 50");
}

}  // namespace
