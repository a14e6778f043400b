/*
 * Turns keyboard, touch or tilt input into throttle, steer and handbrake values and passes them to
 * the player's car once per frame. A start-up sequence loads the saved scheme, waits one frame,
 * then finds the car; until then update returns early because controller is null. Button handlers
 * don't touch the car: they only change the stored inputs, which the next update sends through
 * Move. Applying the settings again clears those inputs, so a scheme change starts from neutral.
 */
#include "game/racing/vehicle/InputSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Scalar.h"
#include "engine/prefs/SavedPrefs.h"
#include "game/common/PrefKeys.h"
#include "game/racing/race/Car_AI.h"
#include "game/racing/race/Pause_Menu.h"
#include "game/racing/vehicle/CameraSwitch.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/Joystick.h"

namespace Tervane {

namespace PrefKeys = game::PrefKeys;
namespace prefs = engine::SavedPrefs;

void InputSystem::start() { startSequence(startUp()); }

engine::Sequence InputSystem::startUp() {
  // A missing key and a stored 0 look alike here, and both become 10. This must run before the
  // settings are applied, which read the same key.
  if (prefs::getFloat(PrefKeys::kAccelSensibility, 0.0f) == 0.0f) prefs::setFloat(PrefKeys::kAccelSensibility, 10.0f);
  if (joystick) vJoystick = joystick->getComponent<Joystick>();
  if (autoSwitchPlatform) controlType = InputType::Mobile;
  ApplySavedControlSettings();

  // The race has spawned the cars by the end of the first frame.
  co_await engine::WaitForEndOfFrame{};

  engine::GameObject* player = engine::GameObject::findWithTag("Player");
  if (!player) {
    engine::log::error("No car tagged Player in the scene; the controls drive nothing.", this);
    co_return;
  }
  controller = player->getComponent<EasyCarController>();
  if (!controller) engine::log::error("The car tagged Player has no EasyCarController.", player);
  if (auto* ai = player->getComponent<game::Car_AI>()) {
    // Left enabled, the computer driver would write the same car inputs as Move.
    if (!autopilot) ai->setEnabled(false);
  } else {
    engine::log::error("The car tagged Player has no Car_AI.", player);
  }
}

void InputSystem::ApplySavedControlSettings() {
  if (!prefs::hasKey(PrefKeys::kControlType)) prefs::setInt(PrefKeys::kControlType, 0);
  const int scheme = prefs::getInt(PrefKeys::kControlType, 0);
  // Held inputs are dropped because hiding a control's panel could lose its release event, leaving
  // the throttle or steering stuck.
  sWheelControl = false;
  accelInput = false;
  motorInput = 0;
  steerInput = 0;
  handBrake = false;
  handBrakeButton_ = false;
  if (joystick) joystick->setActive(scheme == 1);
  if (arrowKeys) arrowKeys->setActive(scheme < 1);
  if (scheme == 1) sWheelControl = true;
  if (scheme >= 2) accelInput = true;
  accelSensibility = prefs::getFloat(PrefKeys::kAccelSensibility, accelSensibility);
}

void InputSystem::update() {
  // On this path Move isn't called at all, so the car isn't sent zeros either.
  if (!controller || !canControl || autopilot) return;
  const float dt = engine::Time::deltaTime();

  if (accelInput) {
    const float ax = engine::Input::acceleration().x;
    steerInput = (ax > kTiltDeadZone || ax < -kTiltDeadZone) ? ax * dt * accelSensibility : 0.0f;
  }
  if (sWheelControl && vJoystick) steerInput = dt * vJoystick->position.x * kJoystickSteerRate;

  // The axes overwrite whatever tilt or joystick steering was computed above, so this block has to
  // come after them.
  if (controlType == InputType::Keyboard) {
    motorInput = engine::Input::getAxis("Vertical");
    steerInput = engine::Input::getAxis("Horizontal");
    if (engine::Input::getKeyDown(CameraSwitch)) nextCamera();
    if (engine::Input::getKeyDown(Pause)) pauseGame();
  }
  // Key or button, in either mode: neither may cancel the other.
  handBrake = handBrakeButton_ || engine::Input::getKey(HandBrake);

  controller->Move(motorInput, steerInput, handBrake);
}

void InputSystem::Throttle() {
  if (controlType == InputType::Mobile) motorInput = 1;
}

void InputSystem::ThrottleRelease() {
  if (controlType == InputType::Mobile) motorInput = 0;
}

void InputSystem::Steer(bool right) {
  if (controlType != InputType::Mobile) return;
  const float target = right ? 1.0f : -1.0f;
  // Covers a share of the remaining distance: with 0.02 s frames the share is 0.5, so steering
  // right from 0 gives 0.5, then 0.75. The clamp prevents overshoot; frames of 0.04 s or longer
  // land on the target at once.
  steerInput += (target - steerInput) * engine::math::clamp01(25.0f * engine::Time::deltaTime());
}

void InputSystem::SteerRelease() {
  if (controlType == InputType::Mobile) steerInput = 0;
}

void InputSystem::Brake(bool pressed) {
  if (controlType == InputType::Mobile) motorInput = pressed ? -1.0f : 0.0f;
}

void InputSystem::Hand_Brake(bool pressed) {
  // The button state is kept apart because update rebuilds handBrake from button and key every
  // frame it drives the car.
  handBrakeButton_ = pressed;
  handBrake = pressed;
}

void InputSystem::Click_Sound() {
  if (clickSound && clickSound->clip()) clickSound->playOneShot(clickSound->clip());
}

void InputSystem::Pause_Game() {
  pauseGame();
  Click_Sound();
}

void InputSystem::Switch_Camera() {
  nextCamera();
  Click_Sound();
}

void InputSystem::LoadLevel(const std::string& name) { engine::sceneManager().loadScene(name); }

void InputSystem::nextCamera() {
  if (auto* cams = engine::findObjectOfType<game::CameraSwitch>()) {
    cams->NextCamera();
  } else {
    engine::log::warning("No CameraSwitch in the scene; the camera stays.", this);
  }
}

void InputSystem::pauseGame() {
  if (auto* menu = engine::findObjectOfType<game::Pause_Menu>()) {
    menu->Pause();
  } else {
    engine::log::warning("No Pause_Menu in the scene; the game goes on.", this);
  }
}

}  // namespace Tervane
