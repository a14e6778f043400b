#pragma once
// The player's controls in a race scene (one per scene). Every frame, while
// the race grants control, it turns the player's input into throttle, steer
// and handbrake and hands them to the car tagged "Player" through Move.
// Keyboard mode reads the named axes and keys; mobile mode uses the saved
// scheme: on-screen arrows (0), the on-screen joystick (1) or tilt (2 and up).
// The buttons of the race screen are bound to the public operations.

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/input/KeyCode.h"

namespace Tervane {

class EasyCarController;
class Joystick;

enum class InputType : int { Keyboard = 0, Mobile = 1 };

class InputSystem : public engine::Component {
 public:
  // Joystick steer per second at full deflection.
  static constexpr float kJoystickSteerRate = 23.0f;
  // Tilt below this (in g, either way) steers nothing.
  static constexpr float kTiltDeadZone = 0.2f;

  // Input reaches the car only while set.
  bool canControl = false;
  // The player's computer driver stays on and drives; the controls hand the
  // car nothing of their own (races without a person: tests, benchmarks,
  // demonstrations).
  bool autopilot = false;
  // At start, force the mobile controls.
  bool autoSwitchPlatform = true;
  InputType controlType = InputType::Keyboard;
  // Its own clip is the click sound (optional).
  engine::Ref<engine::AudioSource> clickSound;
  engine::Ref<EasyCarController> controller;  // the car tagged "Player"
  float motorInput = 0;  // 1 full throttle, -1 brake or reverse
  float steerInput = 0;  // negative left; not clamped
  bool handBrake = false;
  engine::Ref<Joystick> vJoystick;
  bool sWheelControl = false;  // steer from the joystick
  engine::Ref<engine::GameObject> joystick;   // shown only in the joystick scheme
  engine::Ref<engine::GameObject> arrowKeys;  // shown only in the arrow scheme
  float accelSensibility = 10;
  bool accelInput = false;  // steer from tilt
  engine::KeyCode CameraSwitch = engine::KeyCode::C;
  engine::KeyCode HandBrake = engine::KeyCode::Space;
  engine::KeyCode Nitro = engine::KeyCode::LeftShift;
  engine::KeyCode Pause = engine::KeyCode::Escape;

  // Re-reads the saved scheme and tilt sensitivity; drops any held input.
  void ApplySavedControlSettings();
  // On-screen buttons; mobile mode only.
  void Throttle();
  void ThrottleRelease();
  // One easing step toward full right (true) or left per call.
  void Steer(bool right);
  void SteerRelease();
  void Brake(bool pressed);
  // Any mode: the handbrake is on while this button or the HandBrake key is
  // held, whatever the mode.
  void Hand_Brake(bool pressed);
  void Click_Sound();
  void Pause_Game();
  void Switch_Camera();
  void LoadLevel(const std::string& name);

  void start() override;
  void update() override;

 private:
  engine::Sequence startUp();
  void nextCamera();
  void pauseGame();

  bool handBrakeButton_ = false;  // the on-screen handbrake is held
};

}  // namespace Tervane
