// A wheel's slides on asphalt: when it marks, how its streak runs, and the
// skid sound and smoke it hands to the car.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelHit.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "game/racing/vehicle/EasyCarAudio.h"
#include "game/racing/vehicle/Skidmarks_Manager.h"
#include "game/racing/vehicle/WheelSkidmarks.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Gives the tests a parentless road and grass, one marks manager, and a car whose two wheels share
// one skid source and two smoke systems. The tests call checkContact by hand with made-up hits, so
// no driving or real collision takes part.
class WheelSkidmarksTest : public ::testing::Test {
 public:
  void SetUp() override {
    engine::installAudio(eng, true);
    GameObject* m = GameObject::create("Skidmarks");
    m->addComponent<engine::MeshFilter>();
    marks = m->addComponent<game::Skidmarks_Manager>();

    road = ground("Road");
    grass = ground("Ground");

    car = GameObject::create("Car");
    body = car->addComponent<engine::Rigidbody>();
    // With gravity off, the step that ends SetUp adds no fall speed to the body, whose velocity
    // shifts the place where a mark is put.
    body->setUseGravity(false);
    audio = car->addComponent<Tervane::EasyCarAudio>();
    GameObject* skid = GameObject::create("Asphalt Skid");
    skid->transform().setParent(&car->transform(), false);
    skidSource = skid->addComponent<engine::AudioSource>();
    audio->asphaltSkidSource = skidSource;
    // A tenth of a second of sound, 4410 samples at 44100 a second. No test steps the engine
    // between starting the source and asking isPlaying, so the length does not matter.
    audio->asphaltSkidClip = engine::AudioClip::fromSamples("skid", std::vector<float>(4410, 0.1f), 1, 44100);
    for (int i = 0; i < 2; ++i) {
      GameObject* s = GameObject::create("Smoke");
      s->transform().setParent(&car->transform(), false);
      smokes.push_back(s->addComponent<engine::ParticleSystem>());
      audio->wheelSmokes.push_back(s);
    }
    for (int i = 0; i < 2; ++i) {
      GameObject* w = GameObject::create("Wheel");
      w->transform().setParent(&car->transform(), false);
      wheels.push_back(w->addComponent<game::WheelSkidmarks>());
      wheels.back()->wheelID = i;
    }
    // The wheels look up the car, its audio and the manager in their start, which runs in this
    // step, so everything above must exist by now.
    eng.step();
    // No car controller here, so the audio sized no wheel flags.
    audio->checkWheel.assign(2, false);
    audio->raceIsStarted = true;
  }

  GameObject* ground(const char* tag) {
    GameObject* g = GameObject::create(tag);
    g->setTag(tag);
    return g;
  }

  // Builds a contact by hand. The ground gets its BoxCollider on the first hit and later hits
  // reuse it; a null ground leaves the collider null, which stands for a wheel in the air.
  engine::WheelHit hit(float slip, GameObject* on, const Vector3& point = {0, 0, 0}) {
    engine::WheelHit h;
    h.point = point;
    h.normal = Vector3::up();
    h.sidewaysSlip = slip;
    h.collider = on ? on->getComponent<engine::BoxCollider>() : nullptr;
    if (on && !h.collider) h.collider = on->addComponent<engine::BoxCollider>();
    return h;
  }

  // One sliding wheel is expected to switch on both smoke systems, so true needs both.
  bool smoking() const { return smokes[0]->emission().enabled && smokes[1]->emission().enabled; }

  engine::Engine eng;
  game::Skidmarks_Manager* marks = nullptr;
  GameObject* road = nullptr;
  GameObject* grass = nullptr;
  GameObject* car = nullptr;
  engine::Rigidbody* body = nullptr;
  Tervane::EasyCarAudio* audio = nullptr;
  engine::AudioSource* skidSource = nullptr;
  std::vector<engine::ParticleSystem*> smokes;
  std::vector<game::WheelSkidmarks*> wheels;
};

TEST_F(WheelSkidmarksTest, StartFindsTheCarAndTheManager) {
  const game::WheelSkidmarks& w = *wheels[0];
  // carRigid refers to the car's GameObject, not to its Rigidbody.
  EXPECT_EQ(w.carRigid.get(), car);
  EXPECT_EQ(w.carAudio.get(), audio);
  EXPECT_EQ(w.skidmarksMananger.get(), marks);
  EXPECT_EQ(w.startSlipValue, 0.4f);
  // -1 means that no streak is running, so the next mark will join no earlier one.
  EXPECT_EQ(w.lastSkidmark, -1);
}

// Slip counts by its size, and 0.4 itself does not mark yet. The intensity is half the slip,
// capped at 1: -1.2 gives 0.6, while 3.0 would give 1.5 and is held at 1.
TEST_F(WheelSkidmarksTest, MarksOnlyWhenSlidingOnAsphalt) {
  struct Case {
    float slip;
    bool onRoad;
    bool airborne;
    bool marks;
    float intensity;
  };
  const Case cases[] = {
      {0.3f, true, false, false, 0},  {0.4f, true, false, false, 0}, {0.5f, true, false, true, 0.25f},
      {-1.2f, true, false, true, 0.6f}, {3.0f, true, false, true, 1.0f}, {1.0f, false, false, false, 0},
      {1.0f, false, true, false, 0},
  };
  for (const Case& c : cases) {
    // Marks are appended, so the old count is also the index of the mark this contact may add.
    const int before = marks->numMarks;
    // Silenced first, so that isPlaying afterwards tells what this contact did and not what an
    // earlier case left.
    skidSource->stop();
    wheels[0]->checkContact(hit(c.slip, c.airborne ? nullptr : (c.onRoad ? road : grass)));
    SCOPED_TRACE(testing::Message() << "slip " << c.slip << " road " << c.onRoad << " air " << c.airborne);
    EXPECT_EQ(wheels[0]->inRoad, c.onRoad && !c.airborne);
    EXPECT_EQ(marks->numMarks, before + (c.marks ? 1 : 0));
    EXPECT_EQ(audio->checkWheel[0], c.marks);
    EXPECT_EQ(skidSource->isPlaying(), c.marks);
    EXPECT_EQ(smoking(), c.marks);
    if (c.marks) {
      EXPECT_FLOAT_EQ(marks->skidmarks[static_cast<std::size_t>(before)].intensity, c.intensity);
    }
    wheels[0]->checkContact(hit(0, road));  // close the streak for the next case
  }
}

TEST_F(WheelSkidmarksTest, ConsecutiveSlidesMakeOneStreakAndAGapStartsAnother) {
  game::WheelSkidmarks& w = *wheels[0];
  // Contacts at z = 0, 1 and 2 give marks 0, 1 and 2, each linked to the one before through
  // lastIndex.
  for (int i = 0; i < 3; ++i) w.checkContact(hit(1, road, {0, 0, static_cast<float>(i)}));
  EXPECT_EQ(w.lastSkidmark, 2);
  EXPECT_EQ(marks->skidmarks[2].lastIndex, 1);
  EXPECT_EQ(marks->skidmarks[0].lastIndex, -1);
  // A slip of 0.1 is below the start value: it adds no mark but ends the streak, so the next slide
  // becomes mark 3 with no link back.
  w.checkContact(hit(0.1f, road));
  EXPECT_EQ(w.lastSkidmark, -1);
  w.checkContact(hit(1, road, {0, 0, 5}));
  EXPECT_EQ(marks->skidmarks[3].lastIndex, -1) << "no quad joins the new streak to the old one";
}

TEST_F(WheelSkidmarksTest, MarkLeadsTheContactByTwoStepsOfTravel) {
  body->setVelocity({0, 0, 10});
  const float dt = engine::Time::fixedDeltaTime();
  // Twice the distance covered in one fixed step; with a step of 0.02 s that would be 0.4 m ahead
  // along z. The expected mark also lies 0.02 above the contact.
  const Vector3 lead = Vector3(0, 0, 10) * (dt * 2.0f);
  ASSERT_EQ(body->velocity(), Vector3(0, 0, 10));
  wheels[0]->checkContact(hit(1, road, {1, 0, 1}));
  EXPECT_TRUE(Vector3::approximately(marks->skidmarks[0].pos, Vector3(1, 0.02f, 1) + lead, 1e-4f));
}

// The wheels share one sound, so a wheel that regains grip may stop it only when no other wheel's
// flag is still set.
TEST_F(WheelSkidmarksTest, SoundStaysWhileTheLastWheelStillSkids) {
  wheels[0]->checkContact(hit(1, road));
  wheels[1]->checkContact(hit(1, road));
  wheels[0]->checkContact(hit(0, road));
  EXPECT_TRUE(audio->inRoadCheck);
  EXPECT_TRUE(skidSource->isPlaying()) << "wheel 1 still skids";
  wheels[1]->checkContact(hit(0, road));
  EXPECT_FALSE(audio->inRoadCheck);
  EXPECT_FALSE(skidSource->isPlaying());
  EXPECT_FALSE(smokes[0]->emission().enabled);
}

TEST_F(WheelSkidmarksTest, NothingBeforeTheRaceStarts) {
  audio->raceIsStarted = false;
  // Started by hand because wheel 1's grip below would stop the sound in a running race; here it
  // must play on.
  skidSource->play();
  wheels[0]->checkContact(hit(3, road));
  wheels[1]->checkContact(hit(0, road));
  EXPECT_EQ(marks->numMarks, 0);
  EXPECT_FALSE(audio->checkWheel[0]);
  EXPECT_TRUE(skidSource->isPlaying()) << "the skid sound is not touched";
}

TEST_F(WheelSkidmarksTest, NoManagerNoMarks) {
  // An inactive manager is not found by the lookup in start. The fixture's own wheels already
  // found theirs in SetUp, hence the new wheel.
  marks->gameObject().setActive(false);
  GameObject* w = GameObject::create("Lone Wheel");
  w->transform().setParent(&car->transform(), false);
  auto* lone = w->addComponent<game::WheelSkidmarks>();
  eng.step();
  EXPECT_FALSE(lone->skidmarksMananger);
  lone->checkContact(hit(3, road));
  EXPECT_FALSE(skidSource->isPlaying());
}

}  // namespace
