#pragma once
// Feeds input the way devices do, for tests and simulations. Injected events
// queue up and land in the next input step of the loop, together with the
// device events, so "pressed this frame" means the same for both.

#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace engine::InputInjector {

void keyDown(KeyCode key);
void keyUp(KeyCode key);
// keyDown now, keyUp in the input step after the next one.
void tapKey(KeyCode key);

// Text as the platform's text events bring it (one event may carry several
// characters); it reaches Input::inputString() in the next input step, in
// order with the injected keys.
void typeText(std::string_view utf8);

// Holds an axis at a value in [-1, 1] (both getAxis and getAxisRaw) until
// cleared; the keys are ignored for that axis meanwhile.
void setAxis(std::string_view name, float value);
void clearAxis(std::string_view name);

// Overrides the accelerometer (in g) until cleared.
void setAcceleration(const Vector3& g);
void clearAcceleration();

// Pointers: id < 0 is a mouse button (-1 left, -2 right, -3 middle), id >= 0
// a finger. Positions in pixels, bottom-left origin.
void pointerDown(int id, const Vector2& position);
void pointerMove(int id, const Vector2& position);
void pointerUp(int id, const Vector2& position);

}  // namespace engine::InputInjector
