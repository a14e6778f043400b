#pragma once
// The saved values a new player starts with, and the fixes the main menu
// applies to older stores at every start. Each fix tests its own key first,
// so running it again changes nothing.

#include <string>
#include <vector>

namespace game::FirstRunProfile {

inline constexpr int kTrackCount = 9;
inline constexpr int kNoAward = 3;
inline constexpr int kFirstPlayableCarID = 1;
inline constexpr int kArrowControls = 0;
inline constexpr int kFourGigabytesInMegabytes = 4096;
inline constexpr int kSixteenGigabytesInMegabytes = 16384;
inline constexpr int kDefaultStartingScore = 1400;

// One value of the profile: an int, or a float when isFloat.
struct Entry {
  std::string key;
  bool isFloat = false;
  int intValue = 0;
  float floatValue = 0.0f;
};

// The profile in the order it is written; "FirstRun" comes last so that a
// run cut short writes the whole profile again next time.
std::vector<Entry> entries(int startingScore);
// Writes the profile over whatever the store holds. Does not flush.
void write(int startingScore);

// "ControlType" = on-screen arrows when absent. Does not flush.
void ensureControlTypeDefault();
// Moves a player off the withdrawn car 0 (or below) to car 1 and gives it
// to them; flushes when it wrote.
void ensureFirstPlayableCarSelected();
// Switches motion blur off once per store; flushes when it wrote.
void ensureMotionBlurDefaultOff();
// Unless the player picked a level by hand: saves and applies the level for
// the device's memory, then flushes.
void applyRecommendedQualityIfNotManuallySelected();

// Level for this much system memory (MB): 0 below 4 GB, 1 up to 16 GB, 3 above.
int recommendedQualityLevel(int systemMemoryMB);
// Hands a level to the renderer's quality settings.
void applyQualityLevel(int level);

}  // namespace game::FirstRunProfile
