// The player's nitro: the meter drains while boosting and refills without,
// the car is lighter, loud and flaming only while boosting, the key or the
// on-screen buttons ask for it, and nothing happens before the start mark.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/InputSystem.h"
#include "game/racing/vehicle/Nitro.h"
#include "game/racing/vehicle/NitroBoostPower.h"
#include "game/racing/vehicle/Nitro_Feature.h"

namespace {

using engine::GameObject;
using game::Nitro;
using game::NitroBoostPower;
using game::Nitro_Feature;

constexpr float kFrame = 1.0f / 60.0f;
constexpr engine::KeyCode kShift = engine::KeyCode::LeftShift;

struct MassCase {
  // A plain int, cast to the enum in the test, so that a number without a matching strength can be
  // tried as well.
  int boost;
  float kg;
};

class BoostedMassTest : public ::testing::TestWithParam<MassCase> {};

TEST_P(BoostedMassTest, FromTheNormalMass) {
  EXPECT_NEAR(game::boostedMass(1200, static_cast<NitroBoostPower>(GetParam().boost)), GetParam().kg, 1e-3f);
}

// The normal mass is divided by the boost number plus two: 1200 / 2, 1200 / 3 and 1200 / 4. The
// value 7 matches no strength and leaves the mass at 1200.
INSTANTIATE_TEST_SUITE_P(Nitro, BoostedMassTest,
                         ::testing::Values(MassCase{0, 600}, MassCase{1, 400}, MassCase{2, 300}, MassCase{7, 1200}));

// The meter and its rates live in the feature on the car, while Nitro sits on an object of its
// own, takes the requests and drives the meter, mass, sound and flame. Tests change the feature or
// the button lists first, then call start(), then press.
class NitroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::installInput(eng);
    engine::installAudio(eng, true);

    car = GameObject::create("Car");
    car->setTag("Player");
    body = car->addComponent<engine::Rigidbody>();
    body->setMass(1200);
    // Keeps the body from falling during the longer runs; only its mass matters here.
    body->setUseGravity(false);
    controller = car->addComponent<Tervane::EasyCarController>();
    // The controller serves as the holder of nitro_Mode and does no driving of its own.
    controller->setEnabled(false);
    feature = car->addComponent<Nitro_Feature>();
    sound = GameObject::create("Nitro Sound")->addComponent<engine::AudioSource>();
    sound->setClip(engine::AudioClip::fromSamples("roar", std::vector<float>(44100, 0.1f), 1, 44100));
    // The clip is exactly one second long, so without the loop isPlaying() would turn false in the
    // middle of a longer boost.
    sound->setLoop(true);
    GameObject* flameObject = GameObject::create("Nitro Flame");
    flame = flameObject->addComponent<engine::ParticleSystem>();
    feature->nitroSource = sound;
    // The empty slot after the flame has to be skipped each time the particles are switched.
    feature->nitroParticles = {flameObject, nullptr};

    in = GameObject::create("Controls")->addComponent<Tervane::InputSystem>();
    // Disabled so that it does not choose a control type by itself; the tests set controlType by
    // hand.
    in->setEnabled(false);

    GameObject* nitroObject = GameObject::create("Nitro");
    nitro = nitroObject->addComponent<Nitro>();
    mobileUI = GameObject::create("Mobile UI");
    pcUI = GameObject::create("PC UI");
    nitro->mobileUI = mobileUI;
    nitro->PcUI = pcUI;
    meterPC = GameObject::create("Meter")->addComponent<engine::Image>();
    // Half full differs from both a full and an empty meter, so a test can tell whether the bar
    // was written to at all.
    meterPC->setFillAmount(0.5f);
    nitro->nitroSliderPC = meterPC;
  }

  // The car is known after the end of the second frame.
  void start(bool keyboard, bool raceStarted = true) {
    // Set before the frames run, because the choice between keyboard and buttons is made during
    // the start sequence.
    in->controlType = keyboard ? Tervane::InputType::Keyboard : Tervane::InputType::Mobile;
    feature->raceIsStarted = raceStarted;
    eng.runFrames(2);
    // A failed ASSERT leaves only this helper; the calling test would still carry on.
    ASSERT_TRUE(nitro->carController);
  }
  engine::Button* button(const char* name) {
    GameObject* g = GameObject::create(name);
    auto* img = g->addComponent<engine::Image>();
    auto* b = g->addComponent<engine::Button>();
    b->setTargetGraphic(img);
    return b;
  }
  // Calls the handlers of the trigger directly, without a pointer on the screen. button() adds no
  // trigger of its own, so start() must have run before the first press.
  void press(engine::Button* b, engine::EventTriggerType type) {
    engine::PointerEventData e;
    auto* trigger = b->getComponent<engine::EventTrigger>();
    ASSERT_NE(trigger, nullptr);
    if (type == engine::EventTriggerType::PointerDown)
      trigger->onPointerDown(e);
    else
      trigger->onPointerUp(e);
  }
  bool boosting() const {
    // All four signs must agree. A half-switched state fails both this and resting(), so a test
    // should ask for the one it means and not negate the other.
    return controller->nitro_Mode && body->mass() < 1200 && sound->isPlaying() && flame->isEmitting();
  }
  bool resting() const {
    return !controller->nitro_Mode && body->mass() == 1200 && !sound->isPlaying() && !flame->isEmitting();
  }

  engine::Engine eng;
  GameObject* car = nullptr;
  engine::Rigidbody* body = nullptr;
  Tervane::EasyCarController* controller = nullptr;
  Nitro_Feature* feature = nullptr;
  engine::AudioSource* sound = nullptr;
  engine::ParticleSystem* flame = nullptr;
  Tervane::InputSystem* in = nullptr;
  Nitro* nitro = nullptr;
  GameObject* mobileUI = nullptr;
  GameObject* pcUI = nullptr;
  engine::Image* meterPC = nullptr;
};

TEST_F(NitroTest, DefaultsAndParticlesOffAtStart) {
  EXPECT_TRUE(feature->enableNitro);
  EXPECT_EQ(feature->nitroBoost, NitroBoostPower::X2);
  EXPECT_EQ(feature->reduceRate, 50);
  EXPECT_EQ(feature->increaseRate, 10);
  EXPECT_EQ(feature->Amount, 100);
  EXPECT_FALSE(feature->raceIsStarted);
  eng.step();
  EXPECT_FALSE(flame->isEmitting());
}

TEST_F(NitroTest, HudFollowsTheControlType) {
  for (bool keyboard : {true, false}) {
    SCOPED_TRACE(keyboard);
    in->controlType = keyboard ? Tervane::InputType::Keyboard : Tervane::InputType::Mobile;
    // Cleared so that the repeated start has to find the car again instead of keeping the result
    // of the round before.
    nitro->carController = nullptr;
    nitro->start();  // the start sequence again, as a fresh scene would
    eng.runFrames(2);
    EXPECT_EQ(nitro->PC_Mode, keyboard);
    EXPECT_EQ(pcUI->activeSelf(), keyboard);
    EXPECT_EQ(mobileUI->activeSelf(), !keyboard);
    EXPECT_EQ(nitro->mass, 1200);
  }
}

TEST_F(NitroTest, DisabledNitroHidesBothHuds) {
  feature->enableNitro = false;
  feature->raceIsStarted = true;
  // The key is held and the race has started, so the switched-off feature is the only thing that
  // keeps the meter at 100.
  engine::InputInjector::keyDown(kShift);
  eng.runFrames(10);
  EXPECT_FALSE(mobileUI->activeSelf());
  EXPECT_FALSE(pcUI->activeSelf());
  EXPECT_FALSE(nitro->carController);
  EXPECT_EQ(feature->Amount, 100);
  EXPECT_TRUE(resting());
}

TEST_F(NitroTest, HeldKeyDrainsTheMeterAndBoosts) {
  start(true);
  engine::InputInjector::keyDown(kShift);
  eng.runSeconds(1.0f);
  // The drain is 50 per second, so one second takes the meter from 100 to 50; the tolerance of 1
  // allows about one frame's share of 0.83.
  EXPECT_NEAR(feature->Amount, 50, 1.0f);
  EXPECT_TRUE(boosting());
  EXPECT_NEAR(body->mass(), 400, 1e-3f);
  EXPECT_NEAR(meterPC->fillAmount(), feature->Amount / 100, 1e-5f);

  engine::InputInjector::keyUp(kShift);
  // One step after the key goes up is enough for mass, sound and flame to be back at rest.
  eng.step();
  EXPECT_FALSE(nitro->nitroState);
  EXPECT_TRUE(resting());
  const float after = feature->Amount;
  eng.runSeconds(1.0f);
  EXPECT_NEAR(feature->Amount, after + 10, 0.5f);
}

TEST_F(NitroTest, FullMeterLastsTwoSecondsAndRefillsInTen) {
  start(true);
  engine::InputInjector::keyDown(kShift);
  // 100 / 50 gives two seconds of boost. At 1.9 s about 5 is left, and at 2.1 s the meter has run
  // out.
  eng.runSeconds(1.9f);
  EXPECT_TRUE(boosting());
  eng.runSeconds(0.2f);
  EXPECT_LT(feature->Amount, kFrame * 50);
  EXPECT_FALSE(controller->nitro_Mode);
  EXPECT_EQ(body->mass(), 1200);
  EXPECT_EQ(meterPC->fillAmount(), 0.0f);

  engine::InputInjector::keyUp(kShift);
  // Refilling at 10 per second takes ten seconds from empty, so 9.9 s falls just short and 10.1 s
  // is past it.
  eng.runSeconds(9.9f);
  EXPECT_LT(feature->Amount, 100);
  eng.runSeconds(0.2f);
  EXPECT_GE(feature->Amount, 100);
  EXPECT_LT(feature->Amount, 100 + kFrame * 10 + 1e-3f);  // one frame over at most
  // The amount may pass 100 slightly, but the bar stops at 1.
  EXPECT_EQ(meterPC->fillAmount(), 1.0f);
}

TEST_F(NitroTest, KeyHeldOnAnEmptyMeterGivesNoBoost) {
  start(true);
  feature->Amount = -0.1f;
  engine::InputInjector::keyDown(kShift);
  int boostedFrames = 0;
  // 600 frames are ten seconds, in which a free refill would reach 100. The amount must stay below
  // 1 throughout, and not one frame may boost.
  for (int i = 0; i < 600; ++i) {
    eng.step();
    if (controller->nitro_Mode) ++boostedFrames;
    ASSERT_LT(feature->Amount, 1.0f);
  }
  EXPECT_EQ(boostedFrames, 0);
  EXPECT_EQ(body->mass(), 1200);
}

TEST_F(NitroTest, ExactlyEmptyMeterNeitherDrainsNorSwitchesOff) {
  start(false);
  nitro->Apply_Nitro();
  eng.step();
  ASSERT_TRUE(boosting());
  // Zero is neither above nor below empty, so nothing happens to the meter and the boost stays as
  // it was. A drain would have taken about 0.83 off in this frame.
  feature->Amount = 0;
  eng.step();
  EXPECT_EQ(feature->Amount, 0);
  EXPECT_TRUE(controller->nitro_Mode);
}

// The stronger boost is chosen before start() and gives 1200 / 4 = 300 kg, which must return to
// 1200 in a single step.
TEST_F(NitroTest, MassReturnsInTheFirstFrameWithoutARequest) {
  feature->nitroBoost = NitroBoostPower::X3;
  start(false);
  nitro->Apply_Nitro();
  eng.step();
  EXPECT_NEAR(body->mass(), 300, 1e-3f);
  nitro->Release_Nitro();
  eng.step();
  EXPECT_TRUE(resting());
}

TEST_F(NitroTest, TwoButtonsHeldOneReleasedKeepsTheBoost) {
  engine::Button* a = button("Nitro A");
  engine::Button* b = button("Nitro B");
  // The null entry between the two buttons must be passed over without stopping the set-up of the
  // second one.
  nitro->nitroButtonsMobile = {a, nullptr, b};
  start(false);
  press(a, engine::EventTriggerType::PointerDown);
  press(b, engine::EventTriggerType::PointerDown);
  eng.step();
  ASSERT_TRUE(boosting());
  // The buttons are tracked separately, so the request ends only when the last held one is let go.
  press(a, engine::EventTriggerType::PointerUp);
  EXPECT_TRUE(nitro->nitroState);
  eng.step();
  EXPECT_TRUE(boosting());
  press(b, engine::EventTriggerType::PointerUp);
  EXPECT_TRUE(controller->nitro_Mode);  // the step follows in the next frame
  eng.step();
  EXPECT_TRUE(resting());
}

TEST_F(NitroTest, HeldButtonRunsTheMeterOutAndWaitsForRelease) {
  engine::Button* a = button("Nitro A");
  nitro->nitroButtonsMobile = {a};
  start(false);
  press(a, engine::EventTriggerType::PointerDown);
  // Runs 0.1 s past the two seconds that a full meter lasts, with the button held all the time.
  eng.runSeconds(2.1f);
  EXPECT_LT(feature->Amount, 0);
  EXPECT_TRUE(resting());
  const float empty = feature->Amount;
  eng.runSeconds(1.0f);
  // While the button stays down the empty meter does not refill at all; the refill begins only
  // after the release below.
  EXPECT_EQ(feature->Amount, empty);
  press(a, engine::EventTriggerType::PointerUp);
  eng.runSeconds(1.0f);
  EXPECT_GT(feature->Amount, empty + 9);
}

// Tries both the button and a direct Apply_Nitro() call, and a full meter after five frames shows
// that neither was taken as a request.
TEST_F(NitroTest, KeyboardModeIgnoresButtons) {
  engine::Button* a = button("Nitro A");
  nitro->nitroButtonsMobile = {a};
  start(true);
  press(a, engine::EventTriggerType::PointerDown);
  nitro->Apply_Nitro();
  eng.runFrames(5);
  EXPECT_FALSE(nitro->nitroState);
  EXPECT_EQ(feature->Amount, 100);
}

TEST_F(NitroTest, NothingBeforeTheStartMark) {
  engine::Button* a = button("Nitro A");
  nitro->nitroButtonsMobile = {a};
  start(false, false);
  press(a, engine::EventTriggerType::PointerDown);
  nitro->Apply_Nitro();
  // Below full on purpose: a refill in the next second would bring it to 50 and a drain would
  // empty it, so an unchanged 40 rules out both.
  feature->Amount = 40;
  eng.runSeconds(1.0f);
  EXPECT_FALSE(nitro->nitroState);
  EXPECT_EQ(feature->Amount, 40);
  EXPECT_EQ(meterPC->fillAmount(), 0.5f);  // keeps its scene value
  EXPECT_TRUE(resting());

  // The mark comes; the button must be pressed again.
  feature->raceIsStarted = true;
  // The press made before the mark was dropped, not stored, so the first frame after the mark does
  // not boost although the button was never released.
  eng.step();
  EXPECT_FALSE(controller->nitro_Mode);
  press(a, engine::EventTriggerType::PointerDown);
  eng.step();
  EXPECT_TRUE(boosting());
}

TEST_F(NitroTest, ButtonSharingTheMetersGraphicIsWarnedAndStillWorks) {
  GameObject* g = GameObject::create("Shared");
  auto* meter = g->addComponent<engine::Image>();
  auto* b = g->addComponent<engine::Button>();
  b->setTargetGraphic(meter);
  // The button's target graphic is the same image as the meter, so both would write to one
  // picture; this is the set-up that triggers the warning.
  nitro->nitroSliderMobile = meter;
  nitro->nitroButtonsMobile = {b};
  engine::LogCapture log;
  start(false);
  // The warning must appear once in the two frames of start(), not once per frame.
  EXPECT_EQ(log.count(engine::LogLevel::Warning, Nitro::kSharedGraphicWarning), 1);
  press(b, engine::EventTriggerType::PointerDown);
  eng.step();
  EXPECT_TRUE(boosting());
}

}  // namespace
