// The proving ground driven as a player would: on the keyboard of a desktop,
// and through the on-screen controls of a touch screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/effects/CarSoundRig.h"
#include "content/proving_ground/ProvingGround.h"
#include "content/proving_ground/ProvingGroundControls.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputModule.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/racing/race/Pause_Menu.h"
#include "game/racing/vehicle/EasyCarAudio.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/InputSystem.h"
#include "tests/support/ProvingGroundFixture.h"

namespace {

using Tervane::EasyCarController;
using Tervane::InputSystem;

// Runs the same driving tests twice, once with injected keys and axes and once with fingers on the
// on-screen buttons. The helpers hide the difference: touch() picks the path, and a button is
// pressed at its centre. Input is queued between steps, so its effect is read after the next
// eng.step().
class ProvingGroundControlsTest : public testsupport::ProvingGroundFixture {
 protected:
  void SetUp() override {
    loadProvingGround(2);
    car = engine::GameObject::findWithTag("Player")->getComponent<EasyCarController>();
    in = engine::findObjectOfType<InputSystem>();
  }

  // Finger 0 works the pedals, finger 1 everything else.
  void press(const char* name, int finger = 1) { engine::InputInjector::pointerDown(finger, centreOf(name)); }
  void release(const char* name, int finger = 1) { engine::InputInjector::pointerUp(finger, centreOf(name)); }
  // The step between press and release lets the UI see the finger down before it goes up.
  void tap(const char* name) {
    press(name);
    eng.step();
    release(name);
    eng.step();
  }
  void throttle(float value) {
    if (!touch()) {
      engine::InputInjector::setAxis("Vertical", value);
      return;
    }
    // Both pedals share finger 0, so the old one is let go before the next is pressed. Going from
    // 1 to -1 releases the throttle and presses the brake; 0 just releases.
    if (pedal_) release(pedal_, 0);
    pedal_ = value > 0 ? content::kThrottleButtonName : value < 0 ? content::kBrakeButtonName : nullptr;
    if (pedal_) press(pedal_, 0);
  }

  EasyCarController* car = nullptr;
  InputSystem* in = nullptr;
  // The pedal finger 0 is holding, or null when it is up.
  const char* pedal_ = nullptr;
};

TEST_P(ProvingGroundControlsTest, ChoosesTheControlsByTheMachine) {
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->controlType, touch() ? Tervane::InputType::Mobile : Tervane::InputType::Keyboard);
  EXPECT_TRUE(in->canControl);
  EXPECT_EQ(in->controller.get(), car);
  engine::GameObject* hud = engine::GameObject::find(content::kMobileControlsName);
  EXPECT_EQ(hud != nullptr, touch()) << "shown only for touch";
  if (touch()) {
    EXPECT_NE(engine::GameObject::find(content::kArrowKeysName), nullptr) << "the first-run scheme is the arrows";
    EXPECT_EQ(engine::GameObject::find(content::kJoystickName), nullptr);
  }
  auto* audio = car->getComponent<Tervane::EasyCarAudio>();
  EXPECT_TRUE(audio->engineSource->isPlaying());
  // One smoke effect for each wheel collider.
  EXPECT_EQ(audio->wheelSmokes.size(), car->Wheel_Colliders.size());
  // Engine, gear, collision, launch, asphalt, grass and backfire, once each,
  // however often the car is fitted.
  content::effects::fitCarSoundAndEffects(car->gameObject());
  // The car was fitted when the scene loaded, so this second fitting must reuse the sources;
  // adding them again would give 14.
  EXPECT_EQ(car->gameObject().getComponentsInChildren<engine::AudioSource>().size(), 7u);
}

TEST_P(ProvingGroundControlsTest, DrivesBrakesAndPauses) {
  auto* audio = car->getComponent<Tervane::EasyCarAudio>();
  eng.runSeconds(1.0f);
  EXPECT_NEAR(audio->engineSource->pitch(), 0.43f, 0.02f) << "idle";
  throttle(1);
  float highest = 0;
  // 480 steps, 8 s at 60 steps a second. The highest pitch is kept because the pitch drops at each
  // upshift.
  for (int i = 0; i < 8 * 60; ++i) {
    eng.step();
    highest = std::max(highest, audio->engineSource->pitch());
  }
  EXPECT_GT(car->currentSpeed, 40.0f);
  // Gears count from zero, so 2 is third gear.
  EXPECT_GE(car->currentGear, 2);
  EXPECT_GT(highest, 0.85f) << "the engine climbs through each gear";

  // Steer right while driving on.
  if (touch()) {
    press(content::kSteerRightButtonName);
  } else {
    engine::InputInjector::setAxis("Horizontal", 1);
  }
  // Half a second gives the steering time to build up; after the release a single step must bring
  // it back to exactly 0.
  eng.runSeconds(0.5f);
  EXPECT_GT(car->steerInput, 0.5f);
  if (touch()) {
    release(content::kSteerRightButtonName);
  } else {
    engine::InputInjector::setAxis("Horizontal", 0);
  }
  eng.step();
  EXPECT_FLOAT_EQ(car->steerInput, 0.0f);
  // The car starts out facing along z, so a positive x in its forward vector means a turn to the
  // right.
  EXPECT_GT(car->transform().forward().x, 0.05f) << "turned right";

  throttle(0);
  eng.step();
  throttle(-1);
  int frames = 0;
  // Stops at 3 mph, short of a standstill where the brake input could go on into reverse. The cap
  // of 360 frames ends the loop if the brakes fail, and the 180 frame limit below then reports it.
  while (car->currentSpeed > 3.0f && frames < 6 * 60) {
    eng.step();
    ++frames;
  }
  EXPECT_LT(frames, 3 * 60) << "brakes to a stop within 3 s";
  throttle(0);
  eng.step();

  if (touch()) {
    tap(content::kPauseButtonName);
  } else {
    engine::InputInjector::tapKey(engine::KeyCode::Escape);
    eng.step();
  }
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_NE(engine::GameObject::find("Pause Panel"), nullptr);
  // Resume is tapped with a pointer in the keyboard run as well. The game time stands still here,
  // so the menu has to react while timeScale is 0.
  tap(content::kResumeButtonName);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(engine::GameObject::find("Pause Panel"), nullptr);
}

TEST_P(ProvingGroundControlsTest, Handbrake) {
  if (touch()) {
    press(content::kHandbrakeButtonName);
  } else {
    // Held with keyDown rather than tapped, so the handbrake has to stay on across both frames.
    engine::InputInjector::keyDown(engine::KeyCode::Space);
  }
  eng.runFrames(2);
  EXPECT_TRUE(car->handBrake);
  if (touch()) {
    release(content::kHandbrakeButtonName);
  } else {
    engine::InputInjector::keyUp(engine::KeyCode::Space);
  }
  eng.runFrames(2);
  EXPECT_FALSE(car->handBrake);
}

// The parameter is the answer to touch(): false names the run Keyboard, true names it Touch.
INSTANTIATE_TEST_SUITE_P(ProvingGround, ProvingGroundControlsTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Touch" : "Keyboard"); });

}  // namespace
