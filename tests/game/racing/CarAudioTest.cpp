// The car's sound and effects: engine pitch, contacts, the launch, the
// backfires and the garage.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestCar.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/racing/vehicle/CollisionEffects.h"
#include "game/racing/vehicle/EasyCarAudio.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/Nitro_Feature.h"
#include "game/racing/vehicle/Racer_Nitro.h"
#include "game/racing/vehicle/Shake_Utility.h"

namespace {

using engine::Vector3;
using Tervane::EasyCarAudio;

class CarAudioTest : public ::testing::Test {
 protected:
  // A fixed seed makes the random gaps between backfires the same on each run. Audio is installed
  // before a test creates its car.
  void SetUp() override {
    engine::Random::seed(7);
    engine::installAudio(eng, true);
  }
  engine::Engine eng;
};

// ---- pitch -------------------------------------------------------------------

struct PitchCase {
  float revs;
  float revMultiplier;
  float pitchMultiplier;
  float pitch;
};

// Combines the shared audio fixture with the parameter interface, so each row gets its own engine
// and seed.
class PitchTest : public CarAudioTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchTest, FollowsTheRevs) {
  const PitchCase& c = GetParam();
  controlstest::TestCar car = controlstest::makeCar();
  car.audio->revMultiplier = c.revMultiplier;
  car.audio->pitchMultiplier = c.pitchMultiplier;
  car.controller->Revs = c.revs;
  // Easing at rate 5 for three seconds leaves a tiny fraction of the gap, far below the 1e-3
  // tolerance, so this checks the target pitch and not the way to it.
  eng.runSeconds(3.0f);
  EXPECT_NEAR(car.engine->pitch(), c.pitch, 1e-3f);
}

// The rows fit (0.43 + 0.77 * revs * revMultiplier) * pitchMultiplier, with the rev part held to
// 1. Half revs give 0.43 + 0.385 = 0.815; 1.6 gives the same 1.2 as 1.0; a pitch multiplier of 2
// turns 1.2 into 2.4.
INSTANTIATE_TEST_SUITE_P(CarAudio, PitchTest,
                         ::testing::Values(PitchCase{0.0f, 1, 1, 0.43f}, PitchCase{0.5f, 1, 1, 0.815f},
                                           PitchCase{1.0f, 1, 1, 1.2f}, PitchCase{1.6f, 1, 1, 1.2f},
                                           PitchCase{1.0f, 0.5f, 1, 0.815f}, PitchCase{1.0f, 1, 2, 2.4f}));

TEST_F(CarAudioTest, PitchEasesAtRateFive) {
  controlstest::TestCar car = controlstest::makeCar();
  eng.runSeconds(1.0f);
  const float before = car.engine->pitch();
  // The first second lets the pitch settle, so that one frame can be measured alone. It covers
  // 5/60, a twelfth, of the gap: from 0.43 towards 1.2 that is about 0.064.
  car.controller->Revs = 1.0f;
  eng.step();
  EXPECT_NEAR(car.engine->pitch(), before + (1.2f - before) * 5.0f / 60.0f, 1e-4f);
}

// ---- start ---------------------------------------------------------------------

TEST_F(CarAudioTest, StartSetsUpEverySource) {
  controlstest::TestCar car = controlstest::makeCar();
  car.audio->engineVolume = 0.8f;
  car.audio->skidVolume = 0.6f;
  // Switched on beforehand, so finding the smoke off after the first step shows that the start did
  // it.
  for (auto* smoke : car.smokes) smoke->emission().enabled = true;
  eng.step();

  EXPECT_TRUE(car.engine->isPlaying());
  EXPECT_TRUE(car.engine->loop());
  EXPECT_FLOAT_EQ(car.engine->volume(), 0.8f);
  EXPECT_FLOAT_EQ(car.audio->engineStartVolume, 0.8f);
  // What a source other than the engine must look like after the start: silent, but with its clip,
  // loop flag and volume ready for later.
  struct Quiet {
    engine::AudioSource* source;
    bool loop;
    float volume;
  };
  // Only the two surface skids loop and take skidVolume; the others are single sounds at full
  // volume.
  for (const Quiet& q : {Quiet{car.gear, false, 1.0f}, Quiet{car.collision, false, 1.0f},
                         Quiet{car.startSkid, false, 1.0f}, Quiet{car.asphaltSkid, true, 0.6f},
                         Quiet{car.grassSkid, true, 0.6f}, Quiet{car.flame, false, 1.0f}}) {
    SCOPED_TRACE(q.source->gameObject().name());
    EXPECT_FALSE(q.source->isPlaying());
    EXPECT_FALSE(q.source->playOnAwake());
    EXPECT_EQ(q.source->loop(), q.loop);
    EXPECT_FLOAT_EQ(q.source->volume(), q.volume);
    EXPECT_NE(q.source->clip(), nullptr);
  }
  EXPECT_EQ(car.audio->checkWheel.size(), 4u);
  EXPECT_EQ(car.audio->shakeUtility.get(), car.shake);
  for (auto* smoke : car.smokes) EXPECT_FALSE(smoke->emission().enabled);
  EXPECT_FALSE(car.spark->emission().enabled);
}

// silent covers two effects: the engine sound does not play and the audio component ends up
// disabled.
struct GarageCase {
  const char* scene;
  const char* garageSceneName;
  bool silent;
};

class GarageTest : public CarAudioTest, public ::testing::WithParamInterface<GarageCase> {};

TEST_P(GarageTest, SilencesTheCarInTheGarage) {
  const GarageCase& c = GetParam();
  controlstest::TestCar car;
  // The car is built inside the scene callback so that it belongs to the loaded scene and starts
  // under that scene's name. The captured variable is filled during the load, so it must not be
  // used before the frames below have run.
  eng.scenes().registerScene(c.scene, [&](engine::Scene&) {
    car = controlstest::makeCar();
    car.audio->garageSceneName = c.garageSceneName;
  });
  eng.scenes().loadScene(c.scene);
  eng.runFrames(3);
  EXPECT_EQ(car.engine->isPlaying(), !c.silent);
  EXPECT_EQ(car.audio->enabled(), !c.silent);
}

// The garage name only has to occur within the scene name: "Night Garage 2" contains "Garage" and
// is silenced, while "Proving Ground" does not and keeps its sound.
INSTANTIATE_TEST_SUITE_P(CarAudio, GarageTest,
                         ::testing::Values(GarageCase{"Garage", "Garage", true},
                                           GarageCase{"Night Garage 2", "Garage", true},
                                           GarageCase{"Showroom", "Showroom", true},
                                           GarageCase{"Proving Ground", "Garage", false}));

TEST_F(CarAudioTest, CheckInRoadTakesTheLastWheel) {
  controlstest::TestCar car = controlstest::makeCar();
  eng.step();
  // The two lists rule out other readings: the first holds a false yet gives true, so not every
  // wheel must be on the road; the second holds two trues yet gives false, so one wheel is not
  // enough. The last entry decides.
  for (const auto& [flags, expected] :
       std::vector<std::pair<std::vector<bool>, bool>>{{{true, false, true}, true}, {{true, true, false}, false}}) {
    car.audio->checkWheel = flags;
    car.audio->Check_InRoad();
    EXPECT_EQ(car.audio->inRoadCheck, expected);
  }
}

// ---- contacts ----------------------------------------------------------------

struct ContactCase {
  const char* name;
  bool wall;  // the other side has no rigid body
  float speed;     // mph of this car
  float relative;  // m/s of the contact
  bool player;
  // Non-zero only for a player's car against a wall. It grows with the car's speed, not the
  // contact's: 300 per mph, so 30 gives 9000 and 10 gives 3000.
  float bounce;  // impulse away from the wall; half of it downward
  // Needs the player, a wall and more than 20 mph: the row at exactly 20 has none. The contact
  // speed plays no part, as the soft wall row shows.
  bool timedShake;
  bool shaking;
  bool sparks;
  bool sound;
};

// The contact speeds 9, 6 and 4 straddle the limits: 9 gives sound and sparks, 6 only sound, 4
// neither. Sound and sparks do not depend on who drives or what was hit, whereas the collision
// shake is kept for the player.
const ContactCase kContacts[] = {
    {"WallHardPlayer", true, 30, 9, true, 9000, true, true, true, true},
    {"WallMediumPlayer", true, 30, 6, true, 9000, true, true, false, true},
    {"WallSoftPlayer", true, 30, 4, true, 9000, true, false, false, false},
    {"WallSlowPlayer", true, 10, 9, true, 3000, false, true, true, true},
    {"WallAtTwentyPlayer", true, 20, 9, true, 6000, false, true, true, true},
    {"CarHardPlayer", false, 30, 9, true, 0, false, true, true, true},
    {"WallHardOpponent", true, 30, 9, false, 0, false, false, true, true},
    {"CarMediumOpponent", false, 30, 6, false, 0, false, false, false, true},
};

class ContactTest : public CarAudioTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactTest, ImpulsesShakeSparksAndSound) {
  const ContactCase& c = GetParam();
  controlstest::TestCar car = controlstest::makeCar();
  // Stands 10 units aside, clear of the first car; it only lends its rigid body to make the
  // contact one between cars.
  controlstest::TestCar other = controlstest::makeCar("Other", {10, 0, 0});
  eng.step();
  car.controller->isPlayer = c.player;
  // Set after the step and read by the handler before another one runs, so the controller's own
  // update has no chance to replace it.
  car.controller->currentSpeed = c.speed;

  const Vector3 point{0, 0, 2};  // level with the car: the push is horizontal
  engine::Collision hit = controlstest::contact(point, c.relative, c.wall ? nullptr : other.body);
  const Vector3 before = car.body->velocity();
  car.audio->onCollisionEnter(hit);

  const Vector3 v = car.body->velocity() - before;  // impulse / 1000 kg
  // The contact lies ahead on z, so the push is backwards: 9000 / 1000 kg is 9 m/s back and 4.5
  // m/s down.
  EXPECT_NEAR(v.z, -c.bounce / 1000.0f, 1e-3f);
  EXPECT_NEAR(v.y, -0.5f * c.bounce / 1000.0f, 1e-3f);
  EXPECT_NEAR(v.x, 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(car.audio->bounce, c.bounce);
  EXPECT_EQ(car.shake->isShaking, c.timedShake);
  EXPECT_EQ(car.shake->collisionShaking, c.shaking);
  if (c.shaking) {
    // The shake's strength follows the car's speed: 30 mph gives 6.
    EXPECT_FLOAT_EQ(car.shake->shakeIntensity, c.speed / 5.0f);
  }
  EXPECT_EQ(car.spark->emission().enabled, c.sparks);
  if (c.sparks) {
    // The spark and the collision source are moved to the contact point. Both belong to the car,
    // so the last check makes sure that its root stayed behind.
    EXPECT_TRUE(Vector3::approximately(car.spark->transform().position(), point));
  }
  EXPECT_EQ(car.collision->isPlaying(), c.sound);
  if (c.sound) {
    EXPECT_TRUE(Vector3::approximately(car.collision->transform().position(), point));
  }
  EXPECT_TRUE(Vector3::approximately(car.root->transform().position(), Vector3::zero())) << "the car never moves to the contact";
}

INSTANTIATE_TEST_SUITE_P(CarAudio, ContactTest, ::testing::ValuesIn(kContacts),
                         [](const auto& info) { return std::string(info.param.name); });

struct CalmCase {
  const char* name;
  bool withSpark;
  int event;  // 0 stay below the spark speed, 1 stay above it, 2 contact ends
  // Expected state of the collision shake after the event. It must clear even on a car without a
  // spark, so the two effects cannot share one early exit.
  bool shakingAfter;
  bool sparksAfter;
};

class CalmTest : public CarAudioTest, public ::testing::WithParamInterface<CalmCase> {};

TEST_P(CalmTest, TheShakeFlagClearsWithOrWithoutASpark) {
  const CalmCase& c = GetParam();
  controlstest::TestCar car = controlstest::makeCar("Car", {}, c.withSpark);
  eng.step();
  car.controller->isPlayer = true;
  car.controller->currentSpeed = 40;
  car.audio->onCollisionEnter(controlstest::contact({0, 0, 2}, 12));
  // Without this the cleared cases would pass trivially, because the flag would have been off from
  // the beginning.
  ASSERT_TRUE(car.shake->collisionShaking);

  if (c.event == 2) {
    // An exit arrives here with no contacts and no object, so the handler has to work without
    // reading either.
    car.audio->onCollisionExit(engine::Collision{});
  } else {
    // 7.9 and 8.5 lie on either side of the spark speed: the slower contact calms the shake and
    // the sparks, the faster one keeps them.
    car.audio->onCollisionStay(controlstest::contact({0, 0, 2}, c.event == 0 ? 7.9f : 8.5f));
  }
  EXPECT_EQ(car.shake->collisionShaking, c.shakingAfter);
  if (c.withSpark) {
    EXPECT_EQ(car.spark->emission().enabled, c.sparksAfter);
  }
}

INSTANTIATE_TEST_SUITE_P(CarAudio, CalmTest,
                         ::testing::Values(CalmCase{"SlowStay", true, 0, false, false},
                                           CalmCase{"FastStay", true, 1, true, true},
                                           CalmCase{"Exit", true, 2, false, false},
                                           CalmCase{"SlowStayNoSpark", false, 0, false, false},
                                           CalmCase{"ExitNoSpark", false, 2, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The road and the grass have no rigid body either, but the hull touching
// them is no hit: no bounce, sound or shake, and a wall's shake and sparks
// stay on while the hull scrapes along.
TEST_F(CarAudioTest, TheRoadAndTheGroundAreNoWalls) {
  for (const char* tag : {"Road", "Ground"}) {
    SCOPED_TRACE(tag);
    controlstest::TestCar car = controlstest::makeCar();
    engine::GameObject* floor = engine::GameObject::create("Floor");
    floor->setTag(tag);
    eng.step();
    car.controller->isPlayer = true;
    car.controller->currentSpeed = 40;
    car.audio->onCollisionEnter(controlstest::contact({0, 0, 2}, 12));  // the wall
    // Silences the wall's own sound; if the source plays later, the floor contact started it.
    car.collision->stop();
    const Vector3 after = car.body->velocity();

    engine::Collision touch = controlstest::contact({0, -0.5f, 0}, 12);
    touch.gameObject = floor;
    // A lower speed makes a second shake visible: the intensity would drop from 40 / 5 = 8 to 20 /
    // 5 = 4.
    car.controller->currentSpeed = 20;
    car.audio->onCollisionEnter(touch);
    // At 1 m/s a contact with a wall would end the shake and sparks, so their staying on shows
    // that the tag is checked in the stay handler as well.
    touch.relativeVelocity = {0, 0, -1};
    car.audio->onCollisionStay(touch);
    car.audio->onCollisionExit(touch);
    EXPECT_TRUE(Vector3::approximately(car.body->velocity(), after)) << "no second bounce";
    EXPECT_FALSE(car.collision->isPlaying());
    EXPECT_FLOAT_EQ(car.shake->shakeIntensity, 40 / 5.0f);
    EXPECT_TRUE(car.shake->collisionShaking);
    EXPECT_TRUE(car.spark->emission().enabled);
    // Both rounds share one engine, so the car and floor are removed before the next tag is tried.
    engine::destroy(car.root);
    engine::destroy(floor);
    eng.step();
  }
}

TEST_F(CarAudioTest, AContactWithoutAPointOnlySounds) {
  controlstest::TestCar car = controlstest::makeCar();
  eng.step();
  car.controller->isPlayer = true;
  car.controller->currentSpeed = 30;
  const Vector3 soundAt = car.collision->transform().position();
  engine::Collision hit = controlstest::contact({0, 0, 2}, 12);
  // The contact speed of 12 is well above the spark limit, so what is missing afterwards is
  // missing for want of a point: there is no direction for a bounce and no place for sparks.
  hit.contacts.clear();
  car.audio->onCollisionEnter(hit);

  EXPECT_TRUE(Vector3::approximately(car.body->velocity(), Vector3::zero())) << "no bounce";
  EXPECT_TRUE(car.collision->isPlaying());
  // The source stays where it was, since there is no contact point to move it to.
  EXPECT_TRUE(Vector3::approximately(car.collision->transform().position(), soundAt));
  EXPECT_FALSE(car.spark->emission().enabled) << "sparks need a place";
  EXPECT_TRUE(car.shake->collisionShaking);
}

TEST_F(CarAudioTest, TheCollisionSoundIsNotRestartedWhilePlaying) {
  controlstest::TestCar car = controlstest::makeCar();
  eng.step();
  car.audio->onCollisionEnter(controlstest::contact({0, 0, 2}, 9));
  eng.runSeconds(0.2f);
  const float t = car.collision->time();
  // Guards the comparison below: had playback not advanced, a restarted sound could not be told
  // from one that ran on.
  ASSERT_GT(t, 0.1f);
  car.audio->onCollisionEnter(controlstest::contact({0, 0, 2}, 9));
  EXPECT_GE(car.collision->time(), t);
}

// ---- extra colliders ---------------------------------------------------------

TEST_F(CarAudioTest, CollisionEffectsPlayTheCarsEffectsWithoutABounce) {
  controlstest::TestCar car = controlstest::makeCar();
  auto* bumper = engine::GameObject::create("Bumper");
  // The bumper has no audio of its own; as a child of the car it picks up the car's EasyCarAudio
  // by the first step.
  bumper->transform().setParent(&car.root->transform());
  auto* fx = bumper->addComponent<Tervane::CollisionEffects>();
  eng.step();
  car.controller->isPlayer = true;
  car.controller->currentSpeed = 50;
  ASSERT_EQ(fx->carAudio.get(), car.audio);

  // 4 is under the limit and 9 over it, the same two speeds that separate silence from sound on
  // the car's own contacts.
  fx->onCollisionEnter(controlstest::contact({1, 0, 2}, 4));
  EXPECT_FALSE(car.collision->isPlaying()) << "below collisionVelocity";

  fx->onCollisionEnter(controlstest::contact({1, 0, 2}, 9));
  EXPECT_TRUE(car.collision->isPlaying());
  EXPECT_TRUE(car.spark->emission().enabled);
  EXPECT_TRUE(Vector3::approximately(car.spark->transform().position(), {1, 0, 2}));
  // The player's car at 50 mph would bounce and shake if its own handler took this hit. The extra
  // collider only borrows sound and sparks.
  EXPECT_TRUE(Vector3::approximately(car.body->velocity(), Vector3::zero()));
  EXPECT_FALSE(car.shake->collisionShaking);
  EXPECT_FALSE(car.shake->isShaking);

  fx->onCollisionExit(engine::Collision{});
  EXPECT_FALSE(car.spark->emission().enabled);

  car.collision->stop();
  // Despite its name the flag also governs the sound, so the hit that played a moment ago now
  // leaves both off.
  fx->sparks = false;
  fx->onCollisionEnter(controlstest::contact({1, 0, 2}, 9));
  EXPECT_FALSE(car.collision->isPlaying());
  EXPECT_FALSE(car.spark->emission().enabled);
}

TEST_F(CarAudioTest, CollisionEffectsWithoutACarAudioLogOnceAndStayQuiet) {
  engine::LogCapture log;
  auto* loose = engine::GameObject::create("Loose");
  auto* fx = loose->addComponent<Tervane::CollisionEffects>();
  eng.step();
  // The speed of 20 is high enough for effects, so this reaches the missing audio. Start, enter
  // and exit together may log one warning.
  fx->onCollisionEnter(controlstest::contact({0, 0, 1}, 20));
  fx->onCollisionExit(engine::Collision{});
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "CollisionEffects"), 1);
}

// ---- launch --------------------------------------------------------------------

struct LaunchCase {
  const char* name;
  bool withSource;
  // Stands for another component writing the mass during the launch. The value to restore must be
  // the one from before the launch, not whatever the body holds at its end.
  float nitroMassAt1s;  // 0: nitro leaves the mass alone
  bool secondStart;     // StartSkid again half-way
};

class LaunchTest : public CarAudioTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchTest, HalvesTheMassAndGivesItBack) {
  const LaunchCase& c = GetParam();
  engine::LogCapture log;
  controlstest::TestCar car = controlstest::makeCar("Car", {}, true, c.withSource);
  controlstest::TestCar rival = controlstest::makeCar("Rival", {10, 0, 0});
  // One car's launch also releases the rivals: their Racer_Nitro gets raceIsStarted, while the
  // Nitro_Feature on the launching car stays untouched.
  auto* rivalNitro = rival.root->addComponent<game::Racer_Nitro>();
  auto* playerNitro = car.root->addComponent<game::Nitro_Feature>();
  eng.step();
  // All the smokes start on, so the checks after the launch can show that it switches off the
  // first two and leaves the third alone.
  for (auto* smoke : car.smokes) smoke->emission().enabled = true;

  car.audio->StartSkid();
  // The halving happens within the call, before any frame runs.
  EXPECT_FLOAT_EQ(car.body->mass(), 500.0f);
  if (c.withSource) {
    EXPECT_TRUE(car.startSkid->isPlaying());
  }
  eng.runSeconds(1.0f);
  if (c.nitroMassAt1s > 0) car.body->setMass(c.nitroMassAt1s);
  // A second call must neither halve again, which would give 250, nor restart the clock. The
  // launch still ends between 2.2 and 2.4 s after the first call.
  if (c.secondStart) car.audio->StartSkid();
  eng.runSeconds(1.2f);
  EXPECT_FALSE(car.audio->raceIsStarted) << "still launching at 2.2 s";

  eng.runSeconds(0.2f);
  // Back to 1000 in every row, including the one where the mass was set to 333 half-way.
  EXPECT_FLOAT_EQ(car.body->mass(), 1000.0f);
  EXPECT_TRUE(car.audio->raceIsStarted);
  EXPECT_TRUE(rivalNitro->raceIsStarted);
  EXPECT_FALSE(playerNitro->raceIsStarted) << "the race sets the player's own";
  EXPECT_FALSE(car.smokes[0]->emission().enabled);
  EXPECT_FALSE(car.smokes[1]->emission().enabled);
  EXPECT_TRUE(car.smokes[2]->emission().enabled);
  if (c.withSource) {
    EXPECT_FALSE(car.startSkid->isPlaying());
  }
  // A missing skid source costs one warning but does not stop the launch: the mass, the flags and
  // the smoke are handled as usual.
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "launch skid"), c.withSource ? 0 : 1);

  // Long enough for a launch begun by the second call to run out, so a late change of mass would
  // show here.
  eng.runSeconds(3.0f);
  EXPECT_FLOAT_EQ(car.body->mass(), 1000.0f) << "a second start changes nothing later either";
}

INSTANTIATE_TEST_SUITE_P(CarAudio, LaunchTest,
                         ::testing::Values(LaunchCase{"Plain", true, 0, false},
                                           LaunchCase{"NitroMeanwhile", true, 333, false},
                                           LaunchCase{"StartedTwice", true, 0, true},
                                           LaunchCase{"NoSource", false, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarAudioTest, AHiddenCarGetsItsMassBackWhenShown) {
  controlstest::TestCar car = controlstest::makeCar();
  eng.step();
  car.audio->StartSkid();
  eng.runSeconds(0.5f);
  // Hidden in the middle of the launch, for longer than the launch lasts. Its normal ending cannot
  // be relied on to restore the mass.
  car.root->setActive(false);
  eng.runSeconds(3.0f);
  car.root->setActive(true);
  // No step runs between showing the car and this check, so the mass must already be back once
  // activation returns.
  EXPECT_FLOAT_EQ(car.body->mass(), 1000.0f);
  car.audio->StartSkid();
  // Exactly half of 1000 shows two things: the interrupted launch no longer blocks a new one, and
  // the new one starts from the full mass.
  EXPECT_FLOAT_EQ(car.body->mass(), 500.0f) << "a new launch can run";
}

// ---- backfires -------------------------------------------------------------------

TEST_F(CarAudioTest, RandomBackfiresRunUntilStopRandom) {
  controlstest::TestCar car = controlstest::makeCar();
  eng.step();
  // The flag must be cleared before the call, because the backfires run only while it is false.
  car.audio->stopRandom = false;
  car.audio->Play_RandomFlame_Sound();
  EXPECT_TRUE(car.audio->isFlamePlaying);

  int flames = 0;
  bool wasPlaying = false;
  // Counts the frames on which the exhaust goes from stopped to playing, so one flame lasting
  // several frames counts once. wasPlaying is kept between calls, so a flame that spans two
  // watches is not counted twice.
  auto watch = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      eng.step();
      const bool now = car.exhaust->isPlaying();
      if (now && !wasPlaying) ++flames;
      wasPlaying = now;
    }
  };
  watch(5.0f);
  // One flame every 0.3 to 1.0 s.
  EXPECT_GE(flames, 5);
  // Gaps of 0.3 s fit at most 17 flames into five seconds (5 / 0.3 = 16.7), and gaps of 1.0 s give
  // the lower limit of 5.
  EXPECT_LE(flames, 17);

  car.audio->stopRandom = true;
  // Slightly longer than the longest gap of 1.0 s, so a wait already under way can finish and
  // notice the flag. A flame in this window still counts, which is why the total is taken only
  // afterwards.
  watch(1.1f);
  EXPECT_FALSE(car.audio->isFlamePlaying);
  const int afterStop = flames;
  watch(3.0f);
  EXPECT_EQ(flames, afterStop);

  car.audio->stopRandom = false;
  car.audio->Play_RandomFlame_Sound();
  EXPECT_TRUE(car.audio->isFlamePlaying) << "they can start again";
}

TEST_F(CarAudioTest, FlameAndGearSoundsPlayOnce) {
  engine::LogCapture log;
  // The last argument builds the car without its flame sound source.
  controlstest::TestCar car = controlstest::makeCar("Car", {}, true, true, false);
  eng.step();
  car.audio->Play_ChangeGear_Sound();
  // The gear sound is played as a one-shot, so it is checked by count and not by the source's
  // playing state.
  EXPECT_EQ(car.gear->oneShotCount(), 1);
  car.audio->Play_Flame_Sound();
  car.audio->Play_Flame_Sound();
  eng.step();
  EXPECT_TRUE(car.exhaust->isPlaying());
  // Two calls without a flame source log one warning, and the exhaust flame still shows: the
  // missing sound does not hold back the particles.
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "flame source"), 1);
}

}  // namespace
