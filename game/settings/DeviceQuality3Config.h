#pragma once
// Settings of the device tier sorting and its frame-rate watchdog.

#include <optional>

#include "game/settings/BuiltInQuality3Profile.h"

namespace Drelmark {

struct DeviceQuality3Config {
  // Any of them may be missing; the bootstrap falls back to a neighbour.
  std::optional<BuiltInQuality3Profile> low;
  std::optional<BuiltInQuality3Profile> mid;
  std::optional<BuiltInQuality3Profile> high;

  int targetFPS = 60;  // at least 30 is applied

  // Detection.
  int lowMemThresholdMB = 3500;  // system memory below this: Low
  int midMemThresholdMB = 5600;  // below this (and not Low): Mid; else High
  int lowCpuCores = 5;           // processor count at or below: one tier down
  bool checkGpuMem = true;
  int weakVramMB = 700;  // video memory in 1..weakVramMB-1 marks a weak GPU

  // Watchdog, over one-second windows of real time.
  int lowFps = 54;            // a window below this is slow
  float lowSeconds = 3.0f;    // slow windows in a row before a step down
  int highFps = 62;           // a window above this is fast
  float highSeconds = 30.0f;  // fast windows in a row before a step up
  float changeCooldown = 20.0f;  // seconds after a shift (and after start-up)

  TierOverride simulateTier = TierOverride::Auto;
  bool editorOnlySimulation = true;
  bool allowCommandLineOverride = true;  // honour "-dq3="
};

}  // namespace Drelmark
