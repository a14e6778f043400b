// The player's controls: saved schemes, tilt, joystick, keyboard, the
// on-screen buttons and the grant of control.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/sounds/CarSounds.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputModule.h"
#include "engine/prefs/SavedPrefs.h"
#include "game/racing/race/Car_AI.h"
#include "game/racing/race/Pause_Menu.h"
#include "game/racing/vehicle/CameraSwitch.h"
#include "game/racing/vehicle/ControllSelection.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/InputSystem.h"
#include "game/racing/vehicle/Joystick.h"

namespace {

namespace prefs = engine::SavedPrefs;
using Tervane::InputSystem;
using Tervane::InputType;

// Each test gets a fresh engine with input and audio installed. makePlayer() and makeControls()
// build the scene and leave plain pointers in the fields below; a second call overwrites those
// pointers without destroying the earlier objects, so a test that runs several rounds must clean
// up between them.
class InputSystemTest : public ::testing::Test {
 public:
  void SetUp() override {
    engine::installInput(eng);
    engine::installAudio(eng, true);
  }

  // A "Player" car whose car component only records what Move hands it.
  Tervane::EasyCarController* makePlayer() {
    player = engine::GameObject::create("PlayerCar");
    player->setTag("Player");
    auto* car = player->addComponent<Tervane::EasyCarController>();
    // With the component disabled its own update does not run, so its input fields keep the last
    // value written until a test reads them.
    car->setEnabled(false);
    ai = player->addComponent<game::Car_AI>();
    return car;
  }

  // No frame runs in here, so a caller can still set canControl or autopilot before the first
  // eng.step(). With keyboard true the automatic platform switch is off and the controls stay in
  // keyboard mode; with false they end up as Mobile.
  InputSystem* makeControls(bool keyboard = false) {
    auto* obj = engine::GameObject::create("Controls");
    auto* in = obj->addComponent<InputSystem>();
    in->autoSwitchPlatform = !keyboard;
    joystickObj = engine::GameObject::create("Joystick");
    stick = joystickObj->addComponent<Tervane::Joystick>();
    arrows = engine::GameObject::create("Arrows");
    in->joystick = joystickObj;
    in->arrowKeys = arrows;
    return in;
  }

  engine::Engine eng;
  engine::GameObject* player = nullptr;
  game::Car_AI* ai = nullptr;
  engine::GameObject* joystickObj = nullptr;
  engine::GameObject* arrows = nullptr;
  Tervane::Joystick* stick = nullptr;
};

// ---- saved schemes -------------------------------------------------------------

struct SchemeCase {
  // Becomes the suffix of the generated test name, so it must be unique within the suite and hold
  // only letters, digits or underscores.
  const char* name;
  // nullopt leaves the key unwritten, which is a different starting point from a saved 0 even
  // though both must end with the arrows.
  std::optional<int> saved;
  bool joystickShown;
  bool arrowsShown;
  // Compared with sWheelControl, while fromTilt is compared with accelInput; the arrows scheme is
  // the one where both are false.
  bool fromJoystick;
  bool fromTilt;
};

class SchemeTest : public InputSystemTest, public ::testing::WithParamInterface<SchemeCase> {};

// Calls ApplySavedControlSettings() directly, with no frame run and no player car in the scene, so
// the result comes from the saved value and the two control objects alone.
TEST_P(SchemeTest, ApplySavedControlSettings) {
  const SchemeCase& c = GetParam();
  if (c.saved) prefs::setInt("ControlType", *c.saved);
  InputSystem* in = makeControls();
  // The three inputs start away from their rest values; otherwise the zero checks below would pass
  // even if applying a scheme reset nothing.
  in->motorInput = 1;
  in->steerInput = 0.5f;
  in->handBrake = true;
  in->ApplySavedControlSettings();

  // The fallback 99 would come back if the key were still absent, so the Missing case passes only
  // when 0 has been written. Values out of range are not corrected in the prefs: -3 and 7 are read
  // back as saved.
  EXPECT_EQ(prefs::getInt("ControlType", 99), c.saved.value_or(0));
  EXPECT_EQ(joystickObj->activeSelf(), c.joystickShown);
  EXPECT_EQ(arrows->activeSelf(), c.arrowsShown);
  EXPECT_EQ(in->sWheelControl, c.fromJoystick);
  EXPECT_EQ(in->accelInput, c.fromTilt);
  EXPECT_EQ(in->motorInput, 0);
  EXPECT_EQ(in->steerInput, 0);
  EXPECT_FALSE(in->handBrake);
}

// Out-of-range numbers fall to the nearest end: -3 behaves like 0 and shows the arrows, 7 behaves
// like 2 and steers by tilt with both on-screen controls hidden.
INSTANTIATE_TEST_SUITE_P(InputSystem, SchemeTest,
                         ::testing::Values(SchemeCase{"Missing", std::nullopt, false, true, false, false},
                                           SchemeCase{"Negative", -3, false, true, false, false},
                                           SchemeCase{"Arrows", 0, false, true, false, false},
                                           SchemeCase{"Joystick", 1, true, false, true, false},
                                           SchemeCase{"Tilt", 2, false, false, false, true},
                                           SchemeCase{"Seven", 7, false, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SensitivityCase {
  const char* name;
  std::optional<float> saved;
  float after;
};

class SensitivityTest : public InputSystemTest, public ::testing::WithParamInterface<SensitivityCase> {};

// The saved value is written before the first step because that step is where the controls load
// it. Zero counts as unset, since a sensitivity of zero would cancel all tilt steering.
TEST_P(SensitivityTest, ZeroOrMissingBecomesTen) {
  const SensitivityCase& c = GetParam();
  if (c.saved) prefs::setFloat("accelSensibility", *c.saved);
  makePlayer();
  InputSystem* in = makeControls();
  eng.step();
  // The fallback -1 matches no expected value, so this also proves that the default of 10 was
  // stored and not just used in memory.
  EXPECT_FLOAT_EQ(prefs::getFloat("accelSensibility", -1), c.after);
  EXPECT_FLOAT_EQ(in->accelSensibility, c.after);
}

INSTANTIATE_TEST_SUITE_P(InputSystem, SensitivityTest,
                         ::testing::Values(SensitivityCase{"Missing", std::nullopt, 10},
                                           SensitivityCase{"Zero", 0.0f, 10},
                                           SensitivityCase{"FirstRun", 100.0f, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- start -----------------------------------------------------------------------

TEST_F(InputSystemTest, SwitchesThePlayersDriverOffAfterTheFirstFrame) {
  Tervane::EasyCarController* car = makePlayer();
  InputSystem* in = makeControls();
  // Checked before any frame has run: adding the controls alone must not touch the driver, so the
  // change seen below belongs to the first step.
  EXPECT_TRUE(ai->enabled());
  eng.step();
  EXPECT_FALSE(ai->enabled());
  EXPECT_EQ(in->controller.get(), car);
  EXPECT_EQ(in->vJoystick.get(), stick);
  EXPECT_EQ(in->controlType, InputType::Mobile) << "autoSwitchPlatform";
}

// The controls exist before any car does, and the car appears only when another object's start()
// runs within the same step. This holds only if the search for the player comes after the start()
// calls of that frame.
TEST_F(InputSystemTest, FindsACarSpawnedDuringTheFirstFrame) {
  InputSystem* in = makeControls();
  struct Spawner : engine::Component {
    InputSystemTest* t = nullptr;
    void start() override { t->makePlayer(); }
  };
  // The back pointer can be set after addComponent because start() does not run until eng.step().
  engine::GameObject::create("Race")->addComponent<Spawner>()->t = this;
  eng.step();
  EXPECT_TRUE(in->controller);
  EXPECT_FALSE(ai->enabled());
}

// Three frames must give one error, not three, so the failed search is not reported again on later
// frames. Control is granted here to show that the per-frame work copes with a null controller.
TEST_F(InputSystemTest, WithoutAPlayerCarItLogsAndDrivesNothing) {
  engine::LogCapture log;
  InputSystem* in = makeControls();
  in->canControl = true;
  eng.runFrames(3);
  EXPECT_EQ(log.count(engine::LogLevel::Error, "Player"), 1);
  EXPECT_FALSE(in->controller);
}

// ---- per frame -------------------------------------------------------------------

struct TiltCase {
  float ax;
  float dt;
  float sensitivity;
  float steer;
};

class TiltTest : public InputSystemTest, public ::testing::WithParamInterface<TiltCase> {};

// Outside the dead zone the steer is tilt times sensitivity times frame time, for example 0.21 *
// 10 / 60 = 0.035. The two steps do not add up: the expected value is one frame's product, and the
// car must hold the same number as the controls.
TEST_P(TiltTest, SteersOutsideTheDeadZone) {
  const TiltCase& c = GetParam();
  prefs::setInt("ControlType", 2);
  prefs::setFloat("accelSensibility", c.sensitivity);
  Tervane::EasyCarController* car = makePlayer();
  InputSystem* in = makeControls();
  in->canControl = true;
  engine::InputInjector::setAcceleration({c.ax, 0, -1});
  eng.step(c.dt);
  eng.step(c.dt);
  EXPECT_NEAR(in->steerInput, c.steer, 1e-5f);
  EXPECT_NEAR(car->steerInput, c.steer, 1e-5f);
}

// A tilt of exactly 0.2 either way still gives 0. There is no clamp to 1 here: 0.6 * 100 / 60 is
// 1.0, and doubling the frame time gives 2.0.
INSTANTIATE_TEST_SUITE_P(InputSystem, TiltTest,
                         ::testing::Values(TiltCase{0.2f, 1 / 60.0f, 10, 0}, TiltCase{-0.2f, 1 / 60.0f, 10, 0},
                                           TiltCase{0.1f, 1 / 60.0f, 10, 0},
                                           TiltCase{0.21f, 1 / 60.0f, 10, 0.035f},
                                           TiltCase{-0.5f, 1 / 60.0f, 10, -0.5f / 6},
                                           TiltCase{0.6f, 1 / 60.0f, 100, 1.0f},
                                           TiltCase{0.6f, 1 / 30.0f, 100, 2.0f}));

struct StickCase {
  float x;
  float dt;
  float steer;
};

class StickTest : public InputSystemTest, public ::testing::WithParamInterface<StickCase> {};

// The steer is the stick's x times 23 times the frame time, so -0.5 at 1/60 s gives -11.5 / 60.
// The y of 0.3 must leave no trace in it.
TEST_P(StickTest, SteerScalesWithTheFrameTime) {
  const StickCase& c = GetParam();
  prefs::setInt("ControlType", 1);
  Tervane::EasyCarController* car = makePlayer();
  InputSystem* in = makeControls();
  in->canControl = true;
  // This frame lets the controls find the car and load the scheme; the stick is moved only
  // afterwards, so the next frame alone decides the result.
  eng.step(c.dt);
  stick->position = {c.x, 0.3f};
  in->Steer(true);  // the arrows have no lasting effect in this scheme
  eng.step(c.dt);
  EXPECT_NEAR(car->steerInput, c.steer, 1e-5f);
}

// Doubling the frame time doubles the steer for the same stick position: 23 / 60 becomes 23 / 30.
INSTANTIATE_TEST_SUITE_P(InputSystem, StickTest,
                         ::testing::Values(StickCase{1, 1 / 60.0f, 23 / 60.0f}, StickCase{1, 1 / 30.0f, 23 / 30.0f},
                                           StickCase{-0.5f, 1 / 60.0f, -11.5f / 60.0f},
                                           StickCase{0, 1 / 60.0f, 0}));

// Follows the arrows scheme through press, opposite press and release. The button calls change the
// state kept in the controls, and the car sees it at the next step.
TEST_F(InputSystemTest, ArrowButtons) {
  Tervane::EasyCarController* car = makePlayer();
  InputSystem* in = makeControls();
  in->canControl = true;
  eng.step();

  in->Throttle();
  in->Steer(true);
  eng.step();
  EXPECT_FLOAT_EQ(car->throttleInput, 1);
  // One call to Steer covers 25 * dt of the remaining way to full lock. At 1/60 s that is about
  // 0.417, so the first press goes from 0 to 0.417.
  const float k = 25.0f / 60.0f;
  EXPECT_NEAR(car->steerInput, k, 1e-5f);
  in->Steer(true);
  // The second call covers the same share of what is left: 0.417 + 0.583 * 0.417 is about 0.66. It
  // is read from the controls, not the car, because the change happens inside the call, before any
  // step.
  EXPECT_NEAR(in->steerInput, k + (1 - k) * k, 1e-5f);
  in->Steer(false);
  in->Brake(true);
  in->Hand_Brake(true);
  eng.step();
  // The throttle was never released, so -1 shows that the brake pressed after it takes over.
  EXPECT_FLOAT_EQ(car->throttleInput, -1);
  EXPECT_TRUE(car->handBrake);
  in->SteerRelease();
  in->Brake(false);
  in->ThrottleRelease();
  eng.step();
  EXPECT_FLOAT_EQ(car->steerInput, 0);
  EXPECT_FLOAT_EQ(car->throttleInput, 0);
}

// Axis values reach the car unscaled, unlike tilt and stick, which are multiplied by the frame
// time.
TEST_F(InputSystemTest, KeyboardMode) {
  Tervane::EasyCarController* car = makePlayer();
  InputSystem* in = makeControls(true);
  auto* cams = engine::GameObject::create("Cams")->addComponent<game::CameraSwitch>();
  // With three views, one switch lands on 1 and an unwanted second one would land on 2, so a
  // repeated switch cannot be mistaken for the right result.
  cams->cameraView.resize(3);
  auto* menu = engine::GameObject::create("Pause")->addComponent<game::Pause_Menu>();
  // The menu refuses to pause until this is set, so without it the Escape check at the end would
  // fail.
  menu->raceIsStarted = true;
  in->canControl = true;
  eng.step();
  EXPECT_EQ(in->controlType, InputType::Keyboard);

  engine::InputInjector::setAxis("Vertical", 0.7f);
  engine::InputInjector::setAxis("Horizontal", -0.4f);
  engine::InputInjector::keyDown(engine::KeyCode::Space);
  engine::InputInjector::tapKey(engine::KeyCode::C);
  // If these calls counted, the car would read 1 or -1 instead of the axis value 0.7.
  in->Throttle();  // on-screen buttons do nothing here
  in->Brake(true);
  eng.step();
  EXPECT_FLOAT_EQ(car->throttleInput, 0.7f);
  EXPECT_FLOAT_EQ(car->steerInput, -0.4f);
  EXPECT_TRUE(car->handBrake);
  EXPECT_EQ(cams->currentCamera, 1);
  eng.step();
  EXPECT_EQ(cams->currentCamera, 1) << "once per press";

  engine::InputInjector::tapKey(engine::KeyCode::Escape);
  eng.step();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

// The handbrake is on while its key or its button is held, in every mode and
// scheme; releasing one leaves the other in charge.
TEST_F(InputSystemTest, HandbrakeFromKeyOrButtonInEveryMode) {
  struct Mode {
    bool keyboard;
    int scheme;
  };
  for (Mode m : {Mode{true, 0}, Mode{false, 0}, Mode{false, 1}, Mode{false, 2}}) {
    Tervane::EasyCarController* car = makePlayer();
    // Saved before the controls run their first frame, so each round starts in its own scheme and
    // not in that of the round before.
    prefs::setInt("ControlType", m.scheme);
    InputSystem* in = makeControls(m.keyboard);
    in->canControl = true;
    eng.step();
    // held is a two-bit mask: 0 is neither, 1 the key, 2 the button and 3 both, which covers each
    // combination.
    for (int held = 0; held < 4; ++held) {
      const bool key = held & 1, button = held & 2;
      SCOPED_TRACE(testing::Message() << (m.keyboard ? "keyboard" : "mobile") << " scheme " << m.scheme
                                      << " key " << key << " button " << button);
      if (key) engine::InputInjector::keyDown(engine::KeyCode::Space);
      in->Hand_Brake(button);
      eng.step();
      EXPECT_EQ(car->handBrake, key || button);
      // With the key up, only the button may decide. For held = 3 the brake must therefore stay
      // on, and for held = 1 it must go off.
      engine::InputInjector::keyUp(engine::KeyCode::Space);
      eng.step();
      EXPECT_EQ(car->handBrake, button);
      in->Hand_Brake(false);
    }
    // The old car and controls have to go before the next round makes new ones, or a search for
    // the player could find the wrong car. The step gives the removal a frame to take effect.
    engine::destroy(player);
    engine::destroy(&in->gameObject());
    eng.step();
  }
}

// Presses made without control are remembered, not dropped: once control is granted, the next step
// hands over the throttle, steer and handbrake with no new press.
TEST_F(InputSystemTest, NothingReachesTheCarWithoutControl) {
  Tervane::EasyCarController* car = makePlayer();
  InputSystem* in = makeControls();
  eng.step();
  in->Throttle();
  in->Steer(true);
  in->Hand_Brake(true);
  eng.runFrames(5);
  EXPECT_EQ(car->throttleInput, 0);
  EXPECT_EQ(car->steerInput, 0);
  EXPECT_FALSE(car->handBrake);

  in->canControl = true;
  eng.step();
  EXPECT_EQ(car->throttleInput, 1);
  EXPECT_GT(car->steerInput, 0);
  EXPECT_TRUE(car->handBrake);
}

TEST_F(InputSystemTest, OnAutopilotTheDriverStaysOnAndTheControlsHandNothing) {
  Tervane::EasyCarController* car = makePlayer();
  InputSystem* in = makeControls();
  // Set before the first step, because that is the frame in which the driver would otherwise be
  // switched off.
  in->autopilot = true;
  eng.step();
  EXPECT_TRUE(ai->enabled());
  in->canControl = true;
  in->Throttle();
  in->Steer(true);
  in->Hand_Brake(true);
  car->throttleInput = 0.5f;  // as the driver left it
  eng.runFrames(5);
  // Control is granted and the throttle button is held, yet the value must still be 0.5; a 1 would
  // mean the controls had overwritten the driver.
  EXPECT_EQ(car->throttleInput, 0.5f);
  EXPECT_EQ(car->steerInput, 0);
  EXPECT_FALSE(car->handBrake);
}

// ---- buttons ---------------------------------------------------------------------

TEST_F(InputSystemTest, PauseAndCameraButtonsClick) {
  makePlayer();
  InputSystem* in = makeControls();
  auto* click = engine::GameObject::create("Click")->addComponent<engine::AudioSource>();
  // The source must not start by itself, so that what it plays comes from the buttons.
  click->setPlayOnAwake(false);
  click->setClip(content::sounds::gearShift());
  in->clickSound = click;
  auto* cams = engine::GameObject::create("Cams")->addComponent<game::CameraSwitch>();
  cams->cameraView.resize(2);
  auto* panel = engine::GameObject::create("Panel");
  panel->setActive(false);
  auto* menu = engine::GameObject::create("Pause")->addComponent<game::Pause_Menu>();
  menu->pauseMenu = panel;
  eng.step();

  in->Pause_Game();
  // The click sounds even though the pause is refused, so the sound does not depend on the menu's
  // answer.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "no pause before the start";
  EXPECT_EQ(click->oneShotCount(), 1);
  menu->raceIsStarted = true;
  in->Pause_Game();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(panel->activeSelf());
  menu->Resume();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(panel->activeSelf());

  in->Switch_Camera();
  in->Switch_Camera();
  EXPECT_EQ(cams->currentCamera, 0) << "two presets, round again";
  EXPECT_EQ(click->oneShotCount(), 5);
}

// The number goes into the prefs unchecked, even though 5 names no scheme of its own. Sorting out
// such values is left to ApplySavedControlSettings().
TEST_F(InputSystemTest, ControllSelectionSavesAnySchemeAsGiven) {
  auto* sel = engine::GameObject::create("Menu")->addComponent<Tervane::ControllSelection>();
  sel->SelectControl(5);
  EXPECT_EQ(prefs::getInt("ControlType", -1), 5);
  auto* target = engine::GameObject::create("Panel");
  sel->SetFalse(target);
  EXPECT_FALSE(target->activeSelf());
  // There is nothing to check afterwards; the call only has to return without touching the null
  // pointer.
  sel->SetFalse(nullptr);
}

}  // namespace
