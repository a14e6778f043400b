#pragma once
// The on-screen driving controls and the pause panel, shared by every scene
// a car is driven in. The pads are light and translucent, at least 96 units
// across, and darken and shrink a little while a finger holds them.

namespace engine {
class GameObject;
}
namespace game {
class Pause_Menu;
}
namespace Tervane {
class InputSystem;
}

namespace content {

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

// Under parent (which it covers): steering arrows and the joystick (the
// control component shows the one its scheme uses), throttle and brake
// pedals, a handbrake and a pause button, all wired to controls. Returns the
// root, named kMobileControlsName.
engine::GameObject* buildDrivingControls(engine::GameObject* parent, Tervane::InputSystem* controls);

// A hidden shade over parent with the pause card of menu: the controls and
// display tabs with their toggles, dropdown, sliders and race facts, and the
// resume, restart and garage buttons, all wired to menu.
engine::GameObject* buildPausePanel(engine::GameObject* parent, game::Pause_Menu* menu);

}  // namespace content
