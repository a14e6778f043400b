#pragma once
// The proving ground's gauge HUD, top left: the rev arc with its needle, the
// speed digits, the gear number and, below them, the frame-rate label (shown
// only when the player has switched it on). It draws under the race
// controls' canvas, so the pause panel covers it.

// The gauge's parts are named as in content/driving_controls/Gauge.h.
#include "content/driving_controls/Gauge.h"

namespace content {

void addProvingGroundGauge();

inline constexpr const char* kFpsPanelName = "FPS Panel";

}  // namespace content
