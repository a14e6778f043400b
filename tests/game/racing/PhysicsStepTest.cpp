// The car's physics step: telling forwards from backwards, and the player's
// ground ray with the grass skid sound.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "game/racing/vehicle/SmoothFollow2.h"
#include "tests/support/TestRig.h"

namespace {

using engine::Vector3;
using vehicle_test::makeRig;
using vehicle_test::Rig;
using vehicle_test::RigOptions;
using vehicle_test::TestEngine;

// What counts is how much of the velocity lies along the car's forward axis. At {3, 0, 3} that
// share is about 0.71 and decides the direction; at {-5, 0, 0.5} it is about 0.1, too little, and
// the flag keeps its earlier value.
TEST(CarPhysicsStep, ReversingFollowsTheDirectionOfTravel) {
  struct Case {
    const char* name;
    Vector3 velocity;
    bool before, after;
  } cases[] = {
      {"forwards", {0, 0, 5}, true, false},
      {"backwards", {0, 0, -5}, false, true},
      {"forwards at 45 degrees", {3, 0, 3}, true, false},
      {"backwards at 45 degrees", {3, 0, -3}, false, true},
      {"sideways keeps it", {5, 0, 0}, true, true},
      {"sideways keeps it off", {-5, 0, 0.5f}, false, false},
      {"at rest keeps it", {0, 0, 0}, true, true},
      {"a crawl under the threshold keeps it", {0, 0, -0.000005f}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine t;
    Rig r = makeRig();
    t.eng.step();
    r.car->reversing = c.before;
    r.body->setVelocity(c.velocity);
    // Calling the step by hand lets the car see the velocity exactly as set, with no engine frame
    // in between to change it.
    r.car->fixedUpdate();
    EXPECT_EQ(r.car->reversing, c.after);
  }
}

// A reversing player turns the camera to 180 and forward travel puts it back to 0. Other cars must
// not touch it.
TEST(CarPhysicsStep, ThePlayersReversingTurnsTheChaseCamera) {
  struct Case {
    const char* tag;
    float mph;
    Vector3 velocity;
    float yOffset;
  } cases[] = {
      {"Player", 5, {0, 0, -2}, 180},
      {"Player", 0.5f, {0, 0, -0.2f}, 7},  // too slow: left as it was
      {"Player", 20, {0, 0, 9}, 0},
      {"Racer", 5, {0, 0, -2}, 7},
      {"Racer", 20, {0, 0, 9}, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tag << " " << c.mph);
    TestEngine t;
    auto* cam = engine::GameObject::create("Chase")->addComponent<game::SmoothFollow2>();
    RigOptions o;
    o.tag = c.tag;
    Rig r = makeRig(o);
    t.eng.step();
    // 7 is neither 0 nor 180, so finding it afterwards means that the step left the camera alone.
    cam->YOffset = 7;
    r.car->currentSpeed = c.mph;
    r.body->setVelocity(c.velocity);
    r.car->fixedUpdate();
    EXPECT_FLOAT_EQ(cam->YOffset, c.yOffset);
  }
}

TEST(CarPhysicsStep, GroundRayTellsRoadFromOffRoad) {
  struct Case {
    const char* name;
    const char* carTag;
    const char* groundTag;
    // The ray reaches the ground from 1 but not from 3.5; a miss leaves inRoad as it was.
    float height;  // of the ray origin above the ground
    bool inRoadBefore, inRoadAfter;
  } cases[] = {
      {"grass", "Player", "Ground", 1, true, false},
      {"asphalt", "Player", "Road", 1, false, true},
      {"anything else counts as road", "Player", "Untagged", 1, false, true},
      {"out of reach", "Player", "Ground", 3.5f, true, true},
      {"only the player's car looks", "Racer", "Ground", 1, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine t;
    engine::GameObject* ground = engine::GameObject::create("Floor");
    ground->setTag(c.groundTag);
    auto* box = ground->addComponent<engine::BoxCollider>();
    // Centre -0.5 with a height of 1 puts the top face at y = 0, so a car's y is its height above
    // the ground.
    box->setCenter({0, -0.5f, 0});
    box->setSize({50, 1, 50});
    RigOptions o;
    o.tag = c.carTag;
    o.position = {0, c.height, 0};
    Rig r = makeRig(o);
    t.eng.step();
    // The engine step may have moved the body, so the height is set again just before the ray is
    // cast.
    r.root->transform().setPosition({0, c.height, 0});
    r.car->inRoad = c.inRoadBefore;
    r.car->fixedUpdate();
    EXPECT_EQ(r.car->inRoad, c.inRoadAfter);
  }
}

TEST(CarPhysicsStep, GrassSkidSoundPlaysOffRoadAbove14Mph) {
  TestEngine t;
  engine::GameObject* ground = engine::GameObject::create("Floor");
  ground->setTag("Ground");
  auto* box = ground->addComponent<engine::BoxCollider>();
  box->setCenter({0, -0.5f, 0});
  box->setSize({50, 1, 50});
  RigOptions o;
  o.tag = "Player";
  o.position = {0, 1, 0};
  Rig r = makeRig(o);
  auto* grass = r.root->addComponent<engine::AudioSource>();
  grass->setPlayOnAwake(false);
  grass->setLoop(true);
  // The clip lasts only 0.1 s (4410 samples at 44100 Hz); looping keeps it playing until the car
  // stops it.
  grass->setClip(engine::AudioClip::fromSamples("grass", std::vector<float>(4410, 0.1f), 1, 44100));
  r.audio->grassSkidSource = grass;
  t.eng.step();
  r.root->transform().setPosition({0, 1, 0});

  r.car->currentSpeed = 20;
  r.car->fixedUpdate();
  EXPECT_TRUE(grass->isPlaying());
  // The limit itself is already too slow: at exactly 14 the sound stops.
  r.car->currentSpeed = 14;
  r.car->fixedUpdate();
  EXPECT_FALSE(grass->isPlaying());
  r.car->currentSpeed = 30;
  r.car->fixedUpdate();
  EXPECT_TRUE(grass->isPlaying());
  // The speed stays at 30, so only the change of ground can stop the sound here.
  ground->setTag("Road");
  r.car->fixedUpdate();
  EXPECT_FALSE(grass->isPlaying());
  EXPECT_TRUE(r.car->inRoad);
}

}  // namespace
