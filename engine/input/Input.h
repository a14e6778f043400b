#pragma once
// Keys, named axes, the accelerometer, the mouse, touches and pointer events
// of the current engine's frame. State changes once per frame, in the input
// step of the loop (InputModule): devices and test injections land there, so
// every component sees the same values for the whole frame. Main thread only.
//
// Screen positions are in drawable pixels with the origin at the bottom-left
// corner and y up (the same frame as Screen::width() and Screen::height()).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace engine {

// A named axis fed by two pairs of keys. Digital keys move the value toward
// the target at `sensitivity` units per second and back to 0 at `gravity`;
// with `snap` a press against the current sign starts from 0.
struct AxisSettings {
  std::string name;
  KeyCode negativeKey = KeyCode::None;
  KeyCode positiveKey = KeyCode::None;
  KeyCode altNegativeKey = KeyCode::None;
  KeyCode altPositiveKey = KeyCode::None;
  float gravity = 3.0f;      // units per second back to 0
  float sensitivity = 3.0f;  // units per second toward the target
  float dead = 0.001f;       // values closer to 0 read as 0
  bool snap = true;
  bool invert = false;
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels
  Vector2 deltaPosition;  // pixels since the last frame
  TouchPhase phase = TouchPhase::Began;
};

enum class PointerPhase { Down, Drag, Up };

// One pointer event for the UI. Mouse buttons are pointers -1 (left), -2
// (right) and -3 (middle); fingers are 0, 1, ... in order of touching.
struct PointerEvent {
  int pointerId = -1;
  PointerPhase phase = PointerPhase::Down;
  Vector2 position;  // pixels
  Vector2 delta;     // pixels since this pointer's previous event
};

namespace Input {

bool getKey(KeyCode key);
bool getKeyDown(KeyCode key);
bool getKeyUp(KeyCode key);
bool anyKey();
bool anyKeyDown();

// Text typed this frame, UTF-8, in arrival order: what the platform's text
// events carry (the keyboard layout's characters, a phone keyboard's
// words), never derived from key codes. A Backspace press reads as '\b' in
// its place, so a deletion between two characters stays between them.
const std::string& inputString();
// Asks the platform for text events; on a phone this shows its on-screen
// keyboard. The input field starts it when it takes focus and stops it
// when it loses focus; the platform follows in the next input step.
void startTextInput();
void stopTextInput();
bool textInputActive();

// Smoothed value in [-1, 1]; an unknown name logs an error and reads 0.
float getAxis(std::string_view name);
// -1, 0 or 1 from the keys alone (or the injected value).
float getAxisRaw(std::string_view name);
// Adds or replaces an axis ("Horizontal" and "Vertical" exist from the start).
void defineAxis(const AxisSettings& settings);

// Acceleration of the device in units of g; lying flat, face up, it reads
// (0, 0, -1). On a machine without a sensor the keys tilt a virtual phone:
// holding the left or right arrow (or A, D) rolls it toward 35 degrees that
// way, releasing lets it level out.
Vector3 acceleration();
// Whether a real sensor feeds acceleration().
bool hasAccelerometer();

// Mouse, in pixels; buttons 0 left, 1 right, 2 middle.
Vector2 mousePosition();
bool getMouseButton(int button);
bool getMouseButtonDown(int button);
bool getMouseButtonUp(int button);

// Fingers on the screen this frame (mouse excluded).
int touchCount();
// A copy of touch i; a default Touch for an index out of range.
Touch getTouch(int index);
bool touchSupported();
void setTouchSupported(bool on);

// Pointer events of this frame (mouse and fingers), in arrival order.
const std::vector<PointerEvent>& pointerEvents();
// Called for every pointer event as it is delivered in the input step.
// Returns an id for removePointerListener.
int addPointerListener(std::function<void(const PointerEvent&)> listener);
void removePointerListener(int id);

}  // namespace Input

}  // namespace engine
