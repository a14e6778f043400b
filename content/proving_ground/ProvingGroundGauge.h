#pragma once
// The proving ground's gauge HUD, top left: the rev arc with its needle, the
// speed digits, the gear number and, below them, the frame-rate label (shown
// only when the player has switched it on). It draws under the race
// controls' canvas, so the pause panel covers it.

namespace content {

void addProvingGroundGauge();

// Names of the gauge's parts, for tests and for a look in a screenshot.
inline constexpr const char* kGaugeName = "Gauge";
inline constexpr const char* kRevArcName = "Rev Arc";
inline constexpr const char* kNeedleName = "Needle";
inline constexpr const char* kSpeedTextName = "Speed";
inline constexpr const char* kGearTextName = "Gear";
inline constexpr const char* kFpsPanelName = "FPS Panel";

}  // namespace content
