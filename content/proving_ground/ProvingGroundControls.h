#pragma once
// The proving ground's race controls: the player's control component with
// control granted from the start (there is no race to grant it), keyboard
// play on a machine with a keyboard and no touch screen, and otherwise the
// mobile screen: steering arrows or the joystick (as the saved scheme says),
// throttle and brake pedals, a handbrake and a pause button; a pause panel
// with a resume button.

#include "content/driving_controls/DrivingControls.h"

namespace engine {
class GameObject;
}

namespace content {

// Call after the player's car is built.
void addProvingGroundControls(engine::GameObject* playerCar);

}  // namespace content
