// The player's car driven into a wall with the real physics: the bounce's
// push down sets the hull on the road or the grass, and that is no second hit.

#include <gtest/gtest.h>

#include <string>

#include "content/cars/CarBuilder.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/racing/vehicle/EasyCarAudio.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/Shake_Utility.h"
#include "tests/support/TestRig.h"

namespace {

// Both the ground's tag and the speed vary, since the second contact to be ruled out is with the
// ground itself.
struct WallCase {
  const char* groundTag;
  float mph;
};

class WallHit : public ::testing::TestWithParam<WallCase> {};

TEST_P(WallHit, OneBounceOneSoundAndTheShakeKept) {
  const WallCase& c = GetParam();
  vehicle_test::TestEngine t;
  engine::GameObject* ground = engine::GameObject::create("Ground");
  ground->setTag(c.groundTag);
  auto* box = ground->addComponent<engine::BoxCollider>();
  box->setCenter({0, -0.5f, 0});
  box->setSize({100, 1, 400});
  engine::GameObject* wall = engine::GameObject::create("Wall");
  wall->transform().setPosition({0, 1, 30});
  wall->addComponent<engine::BoxCollider>()->setSize({40, 2, 1});
  engine::GameObject::create("Camera")->addComponent<engine::Camera>()->gameObject().setTag("MainCamera");
  auto* shake = engine::GameObject::create("Shake")->addComponent<game::Shake_Utility>();
  content::CarBuildOptions o;
  o.role = content::CarRole::Player;
  auto* car = content::buildCar(content::firstPlayableCar(), o)->getComponent<Tervane::EasyCarController>();
  auto* audio = car->getComponent<Tervane::EasyCarAudio>();
  // The car settles on its springs before it is given any speed, so the run starts from a level,
  // quiet car.
  t.eng.runSeconds(1.0f);
  car->rigid->setVelocity(car->transform().forward() * (c.mph / Tervane::EasyCarController::kMphPerMetrePerSecond));

  int bounces = 0, sounds = 0;
  float hitSpeed = 0, lastTime = 0;
  bool playing = false;
  // Cleared after the settling, so that a contact made while the car dropped onto its wheels is
  // not counted as the hit.
  audio->bounce = 0;
  for (int frame = 0; frame < 240; ++frame) {
    t.eng.step();
    if (audio->bounce != 0) {
      ++bounces;
      // The recorded bounce is the hit speed times collisioBackForce, so dividing gives the speed
      // back. Zeroing it afterwards makes the next non-zero value a new hit.
      hitSpeed = audio->bounce / audio->collisioBackForce;
      audio->bounce = 0;
    }
    const bool now = audio->collisionSource->isPlaying();
    const float time = audio->collisionSource->time();
    // A sound counts as new when silence turns to playing, or when the clip's time jumps back:
    // 0.30 s followed by 0.02 s is a restart with no silent frame between.
    if (now && (!playing || time < lastTime)) ++sounds;
    playing = now;
    lastTime = time;
  }
  EXPECT_EQ(bounces, 1);
  EXPECT_EQ(sounds, 1);
  EXPECT_GT(hitSpeed, 0.7f * c.mph);
  // A later, weaker contact that overwrote the shake would fail here. A hit at 25 mph must leave 5
  // times collisionShakeIntensity.
  EXPECT_FLOAT_EQ(shake->shakeIntensity, hitSpeed / 5.0f * car->collisionShakeIntensity);
  // The wall's near face is at z = 29.5: centre 30, less half its depth of 1.
  EXPECT_LT(car->transform().position().z, 28.0f) << "it bounced back off the wall";
}

INSTANTIATE_TEST_SUITE_P(Walls, WallHit,
                         ::testing::Values(WallCase{"Road", 30}, WallCase{"Road", 60}, WallCase{"Ground", 30},
                                           WallCase{"Ground", 60}),
                         [](const auto& info) {
                           return std::string(info.param.groundTag) + std::to_string(int(info.param.mph));
                         });

}  // namespace
