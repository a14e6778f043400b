#pragma once
// Inside the input library: the frame's input state and the queue that
// device events and injections go through. Not for game code.

#include <string>

#include "engine/input/Input.h"

namespace engine::input_detail {

struct RawEvent {
  enum class Kind {
    KeyDown,
    KeyUp,
    PointerDown,
    PointerMove,
    PointerUp,
    Acceleration,      // device sensor sample
    SetAxis,
    ClearAxis,
    SetAcceleration,   // injected override
    ClearAcceleration,
    MouseMove,         // position only, no button held
    Text,              // typed text, UTF-8, in name
  };
  Kind kind = Kind::KeyDown;
  int code = 0;  // key code or pointer id
  Vector2 position;
  Vector3 vector;
  float value = 0;
  std::string name;
};

// Queues an event for the next input step.
void push(RawEvent e);
// Queues an event for the input step after the next one.
void pushLater(RawEvent e);
// The input step: clears this frame's edges, applies the queue, advances
// axes, the virtual tilt and touch phases by dt seconds (unscaled).
void step(float dt);
void setHasSensor(bool on);
// Whether something (a focused input field) has asked for text input; the
// input module starts and stops the platform's text events to match.
bool textInputWanted();

}  // namespace engine::input_detail
