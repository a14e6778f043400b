// The proving ground's nitro, used as a player would: Left Shift on a
// desktop, the on-screen NITRO button on a touch screen, both at once
// without a race start.

#include <gtest/gtest.h>

#include "content/proving_ground/ProvingGround.h"
#include "content/proving_ground/ProvingGroundNitro.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/Nitro.h"
#include "game/racing/vehicle/Nitro_Feature.h"
#include "tests/support/ProvingGroundFixture.h"

namespace {

using engine::GameObject;

// Uses the nitro with the key or the on-screen button and follows one boost through everything it
// touches: the car's mass and throttle, the sound, the flame and the meter. SetUp looks up the car
// and its parts once, and hold() and meter() choose the desktop or touch variant. A boost lasts
// from hold(true) to hold(false), with time run in between for it to act.
class ProvingGroundNitroTest : public testsupport::ProvingGroundFixture {
 protected:
  void SetUp() override {
    loadProvingGround(3);
    GameObject* player = GameObject::findWithTag("Player");
    car = player->getComponent<Tervane::EasyCarController>();
    body = player->getComponent<engine::Rigidbody>();
    feature = player->getComponent<game::Nitro_Feature>();
    nitro = engine::findObjectOfType<game::Nitro>();
  }
  void hold(bool on) {
    if (!touch()) {
      on ? engine::InputInjector::keyDown(engine::KeyCode::LeftShift)
         : engine::InputInjector::keyUp(engine::KeyCode::LeftShift);
    } else if (on) {
      // Finger 1 must be lifted again by hold(false), or the button stays pressed.
      engine::InputInjector::pointerDown(1, centreOf(content::kNitroButtonName));
    } else {
      engine::InputInjector::pointerUp(1, centreOf(content::kNitroButtonName));
    }
  }
  engine::Image* meter() {
    GameObject* g = GameObject::find(touch() ? content::kNitroMeterMobileName : content::kNitroMeterPcName);
    // Null when the variant for these controls is not on show, which the boost test asserts
    // against first.
    return g ? g->getComponent<engine::Image>() : nullptr;
  }
  engine::ParticleSystem* flame() {
    return car->transform().find(content::kNitroFlameName)->gameObject().getComponent<engine::ParticleSystem>();
  }

  Tervane::EasyCarController* car = nullptr;
  engine::Rigidbody* body = nullptr;
  game::Nitro_Feature* feature = nullptr;
  game::Nitro* nitro = nullptr;
};

TEST_P(ProvingGroundNitroTest, ShowsTheHudOfTheControls) {
  ASSERT_NE(nitro, nullptr);
  ASSERT_NE(feature, nullptr);
  // Set although no race was started, so the nitro works right away.
  EXPECT_TRUE(feature->raceIsStarted);
  EXPECT_EQ(nitro->carController.get(), car);
  EXPECT_EQ(nitro->PC_Mode, !touch());
  // Exactly one of the two HUDs can be found: the mobile one with touch, the other without.
  EXPECT_EQ(GameObject::find(content::kNitroMobileName) != nullptr, touch());
  EXPECT_EQ(GameObject::find(content::kNitroPcName) != nullptr, !touch());
  EXPECT_FALSE(flame()->isEmitting());
}

TEST_P(ProvingGroundNitroTest, BoostsWhileHeldAndRefillsAfter) {
  ASSERT_NE(meter(), nullptr);
  // Read before the boost, as the mass changes while nitro is on.
  const float normal = body->mass();
  hold(true);
  eng.runSeconds(1.0f);
  EXPECT_TRUE(car->nitro_Mode);
  // A third of the mass gives three times the acceleration for the same force: 1200 kg would
  // become 400.
  EXPECT_NEAR(body->mass(), normal / 3, 1e-2f);
  EXPECT_TRUE(feature->nitroSource->isPlaying());
  EXPECT_TRUE(flame()->isEmitting());
  // One second of boost leaves the meter half full.
  EXPECT_NEAR(meter()->fillAmount(), 0.5f, 0.02f);
  EXPECT_GT(car->throttleInput, 0.99f) << "nitro floors the throttle";

  hold(false);
  eng.runSeconds(0.5f);
  EXPECT_FALSE(car->nitro_Mode);
  // Compared exactly: the original mass has to come back as it was, without rounding left over
  // from the division by 3.
  EXPECT_EQ(body->mass(), normal);
  EXPECT_FALSE(feature->nitroSource->isPlaying());
  EXPECT_FALSE(flame()->isEmitting());
  // Half a second refills 0.05, from 0.5 to 0.55, so the meter fills at about 0.1 a second, far
  // slower than it drains.
  EXPECT_NEAR(meter()->fillAmount(), 0.55f, 0.02f);
}

// Each test runs with false for the keyboard and true for touch.
INSTANTIATE_TEST_SUITE_P(Nitro, ProvingGroundNitroTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Touch" : "Keyboard"; });

}  // namespace
