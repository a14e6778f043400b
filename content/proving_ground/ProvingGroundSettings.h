#pragma once
// The proving ground's settings loader. It gets a plain sky without a sun
// disk for the two lowest quality levels, and the main camera gets render
// data so its anti-aliasing follows the quality level. The ground has no
// trees, music, race or post-processing volume, so the loader leaves those.

namespace content {

// Call after the main camera is built.
void addProvingGroundSettings();

inline constexpr const char* kSettingsName = "Settings";

}  // namespace content
