#pragma once
// The proving ground's race controls: the player's control component with
// control granted from the start (there is no race to grant it), keyboard
// play on a machine with a keyboard and no touch screen, and otherwise the
// mobile screen: steering arrows or the joystick (as the saved scheme says),
// throttle and brake pedals, a handbrake and a pause button; a pause panel
// with a resume button.

namespace engine {
class GameObject;
}

namespace content {

// Call after the player's car is built.
void addProvingGroundControls(engine::GameObject* playerCar);

// Names of the on-screen controls, for tests and for a look in a screenshot.
inline constexpr const char* kThrottleButtonName = "Throttle";
inline constexpr const char* kBrakeButtonName = "Brake";
inline constexpr const char* kSteerLeftButtonName = "Steer Left";
inline constexpr const char* kSteerRightButtonName = "Steer Right";
inline constexpr const char* kHandbrakeButtonName = "Handbrake";
inline constexpr const char* kPauseButtonName = "Pause";
inline constexpr const char* kResumeButtonName = "Resume";
inline constexpr const char* kJoystickName = "Joystick";
inline constexpr const char* kArrowKeysName = "Arrow Keys";
inline constexpr const char* kMobileControlsName = "Mobile Controls";

}  // namespace content
