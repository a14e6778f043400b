// Opponents' nitro: a seeded coin flip every randomizerDelay seconds from
// ten seconds on, once the launch is over; never inside a speed-limit zone.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/Racer_Nitro.h"

namespace {

using engine::GameObject;

// Puts Racer_Nitro on a bare car, runs the engine past the flip times and compares each flip with
// the coin the seeded generator is known to give. coins() draws the expected values and then seeds
// again, so the component gets the same series from its start; this holds only while nothing else
// draws from engine::Random. The effect is read from outside through the car's mass, the nitro
// sound and the flame, which boosting() and resting() test together.
constexpr std::uint64_t kSeed = 42;

class RacerNitroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::installAudio(eng, true);
    GameObject* car = GameObject::create("Rival");
    car->setTag("Racer");
    body = car->addComponent<engine::Rigidbody>();
    body->setMass(900);
    // Without gravity and with the controller off the car is left alone, so a changed mass can
    // come only from the nitro.
    body->setUseGravity(false);
    controller = car->addComponent<Tervane::EasyCarController>();
    controller->setEnabled(false);
    nitro = car->addComponent<game::Racer_Nitro>();
    // The default is X2; the mass of 450 that boosting() expects, half of 900, belongs to X1.
    nitro->nitroBoost = game::NitroBoostPower::X1;
    sound = GameObject::create("Rival Nitro")->addComponent<engine::AudioSource>();
    // The clip lasts 44100 / 44100 = 1 s. It has to loop, or it would have run out long before the
    // next flip, 5 s later, and a running boost would look silent.
    sound->setClip(engine::AudioClip::fromSamples("roar", std::vector<float>(44100, 0.1f), 1, 44100));
    sound->setLoop(true);
    GameObject* flameObject = GameObject::create("Rival Flame");
    flame = flameObject->addComponent<engine::ParticleSystem>();
    nitro->nitroSource = sound;
    nitro->nitroParticles = {flameObject};
  }

  // The coins the seeded engine gives, in order.
  static std::vector<int> coins(int n) {
    engine::Random::seed(kSeed);
    std::vector<int> r;
    for (int i = 0; i < n; ++i) r.push_back(engine::Random::range(0, 2));
    // Seeding again puts the generator back to its first draw. Without this the component would
    // start at coin n instead of coin 0.
    engine::Random::seed(kSeed);
    return r;
  }
  // All three signs must agree. A boost that is only partly switched is neither boosting nor
  // resting and fails both ways.
  bool boosting() const { return body->mass() == 450 && sound->isPlaying() && flame->isEmitting(); }
  bool resting() const { return body->mass() == 900 && !sound->isPlaying() && !flame->isEmitting(); }

  engine::Engine eng;
  engine::Rigidbody* body = nullptr;
  Tervane::EasyCarController* controller = nullptr;
  game::Racer_Nitro* nitro = nullptr;
  engine::AudioSource* sound = nullptr;
  engine::ParticleSystem* flame = nullptr;
};

TEST_F(RacerNitroTest, Defaults) {
  game::Racer_Nitro fresh;
  EXPECT_EQ(fresh.randomizerDelay, 5);
  EXPECT_EQ(fresh.nitroBoost, game::NitroBoostPower::X2);
  EXPECT_FALSE(fresh.nitroState);
  EXPECT_EQ(fresh.randomNitro, 0);
  EXPECT_FALSE(fresh.raceIsStarted);
  EXPECT_FALSE(fresh.inSpeedLimiter);
}

TEST_F(RacerNitroTest, EachFlipSwitchesTheBoostUntilTheNext) {
  const std::vector<int> expected = coins(8);
  // The series must hold both a 1 and a 0, or the test could pass without ever seeing the boost
  // switch on or off.
  ASSERT_NE(std::count(expected.begin(), expected.end(), 1), 0);
  ASSERT_NE(std::count(expected.begin(), expected.end(), 0), 0);
  nitro->raceIsStarted = true;
  eng.step();
  EXPECT_EQ(nitro->mass, 900);
  EXPECT_FALSE(flame->isEmitting());
  eng.runSeconds(9.9f);
  EXPECT_TRUE(resting());  // no flip before ten seconds
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    // The first run goes from 9.9 to about 10.1 s, just past the first flip. Steps of 5 s then
    // keep each check about 0.1 s behind its flip: 15.1, 20.1 and so on.
    eng.runSeconds(i == 0 ? 0.2f : 5.0f);
    EXPECT_EQ(nitro->randomNitro, expected[i]);
    EXPECT_EQ(nitro->nitroState, expected[i] == 1);
    EXPECT_TRUE(expected[i] == 1 ? boosting() : resting());
    // The boost works on the car directly; the controller's own nitro flag stays off throughout.
    EXPECT_FALSE(controller->nitro_Mode);
  }
}

// The coin is still flipped and nitroState still follows it inside the zone. Only the effect is
// held back, so the series does not shift.
TEST_F(RacerNitroTest, NoBoostInsideASpeedLimitZone) {
  const std::vector<int> expected = coins(8);
  nitro->raceIsStarted = true;
  nitro->inSpeedLimiter = true;
  eng.runSeconds(10.1f);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(nitro->nitroState, expected[i] == 1);
    EXPECT_TRUE(resting());
    eng.runSeconds(5.0f);
  }
}

TEST_F(RacerNitroTest, NoFlipBeforeTheLaunchIsOver) {
  engine::Random::seed(kSeed);
  // Thirty seconds would hold several flips if the ten-second mark alone decided.
  eng.runSeconds(30.0f);
  EXPECT_EQ(nitro->randomNitro, 0);
  EXPECT_TRUE(resting());
  // The engine's draws were left alone, so the first flip after the mark is
  // the seed's first coin.
  const int first = coins(1)[0];
  nitro->raceIsStarted = true;
  // Flips are 5 s apart, so this run meets one.
  eng.runSeconds(5.0f);
  EXPECT_EQ(nitro->randomNitro, first);
}

}  // namespace
