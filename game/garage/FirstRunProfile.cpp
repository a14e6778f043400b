/*
 * Turns fixed starting values into saved preferences and repairs single keys in stores that
 * already exist. The only shared state is the preference store: entries builds a list in memory,
 * write copies it there, and each fix reads one key before it decides to write. Since write
 * overwrites without asking, the fixes belong after it.
 */
#include "game/garage/FirstRunProfile.h"

#include "engine/core/Application.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/QualitySettings.h"
#include "game/common/PrefKeys.h"

namespace game::FirstRunProfile {
namespace {

namespace Prefs = engine::SavedPrefs;
using PrefKeys::kYes;

// The helper picks the isFloat flag, and write later chooses setInt or setFloat by it, so a key
// must be built with the type its readers ask for.
Entry intEntry(std::string key, int v) { return Entry{std::move(key), false, v, 0.0f}; }
Entry floatEntry(std::string key, float v) { return Entry{std::move(key), true, 0, v}; }

}  // namespace

std::vector<Entry> entries(int startingScore) {
  std::vector<Entry> e;
  e.push_back(intEntry(std::string(PrefKeys::kDifficultyLevel), 0));
  e.push_back(intEntry(std::string(PrefKeys::kControlType), kArrowControls));
  e.push_back(floatEntry(std::string(PrefKeys::kAccelSensibility), 100.0f));
  e.push_back(floatEntry(std::string(PrefKeys::kSteeringWheelSens), 250.0f));
  e.push_back(intEntry(PrefKeys::carColor(1), 2));
  e.push_back(intEntry(PrefKeys::carColor(2), 3));
  e.push_back(floatEntry(std::string(PrefKeys::kMusic), 0.7f));
  e.push_back(intEntry(std::string(PrefKeys::kRenderTrees), kYes));
  e.push_back(intEntry(std::string(PrefKeys::kCarID), kFirstPlayableCarID));
  // Selection and ownership are separate keys; ensureFirstPlayableCarSelected sets the same pair.
  e.push_back(intEntry(PrefKeys::carOwned(kFirstPlayableCarID), kYes));
  e.push_back(intEntry(PrefKeys::levelUnlocked(0), kYes));
  e.push_back(intEntry(std::string(PrefKeys::kRaceLapCount), 3));
  e.push_back(intEntry(std::string(PrefKeys::kRaceOpponentCount), 3));
  // Writes 3 for tracks 0 to 8. Zero could not stand for "none", because the level select shows
  // the gold picture for it.
  for (int i = 0; i < kTrackCount; ++i) e.push_back(intEntry(PrefKeys::awardLevel(i), kNoAward));
  e.push_back(intEntry(std::string(PrefKeys::kTotalScores), startingScore));
  e.push_back(intEntry(std::string(PrefKeys::kDynamicCamera), kYes));
  e.push_back(intEntry(std::string(PrefKeys::kShowFPS), 0));
  e.push_back(intEntry(std::string(PrefKeys::kMotionBlur), 0));
  // Marks the motion blur fix as done, so ensureMotionBlurDefaultOff returns at once on a store
  // filled from this list.
  e.push_back(intEntry(std::string(PrefKeys::kMotionBlurDefaultOffApplied), kYes));
  e.push_back(intEntry(std::string(PrefKeys::kDepthOfField), 0));
  e.push_back(intEntry(std::string(PrefKeys::kSSR), 0));
  e.push_back(intEntry(std::string(PrefKeys::kFirstRun), kYes));
  return e;
}

void write(int startingScore) {
  for (const Entry& e : entries(startingScore)) {
    if (e.isFloat)
      Prefs::setFloat(e.key, e.floatValue);
    else
      Prefs::setInt(e.key, e.intValue);
  }
}

void ensureControlTypeDefault() {
  // Tests for the key, not its value, because the default is 0 and a stored 0 is a real choice.
  if (!Prefs::hasKey(PrefKeys::kControlType)) Prefs::setInt(PrefKeys::kControlType, kArrowControls);
}

void ensureFirstPlayableCarSelected() {
  if (Prefs::getInt(PrefKeys::kCarID, 0) > 0) return;
  Prefs::setInt(PrefKeys::kCarID, kFirstPlayableCarID);
  Prefs::setInt(PrefKeys::carOwned(kFirstPlayableCarID), kYes);
  Prefs::flush();
}

void ensureMotionBlurDefaultOff() {
  if (Prefs::getInt(PrefKeys::kMotionBlurDefaultOffApplied) == kYes) return;
  Prefs::setInt(PrefKeys::kMotionBlur, 0);
  // With the marker stored, a player who turns the blur on later keeps it.
  Prefs::setInt(PrefKeys::kMotionBlurDefaultOffApplied, kYes);
  Prefs::flush();
}

void applyRecommendedQualityIfNotManuallySelected() {
  if (Prefs::getInt(PrefKeys::kQualityManuallySelected) == kYes) return;
  const int level = recommendedQualityLevel(engine::Device::facts().systemMemoryMB);
  Prefs::setInt(PrefKeys::kQualityLevel, level);
  applyQualityLevel(level);
  Prefs::flush();
}

// Both bounds belong to the middle level: 4095 gives 0, 4096 and 16384 give 1, 16385 gives 3.
// Level 2 is not recommended for any size.
int recommendedQualityLevel(int systemMemoryMB) {
  if (systemMemoryMB < kFourGigabytesInMegabytes) return 0;
  if (systemMemoryMB <= kSixteenGigabytesInMegabytes) return 1;
  return 3;
}

void applyQualityLevel(int level) { engine::QualitySettings::setQualityLevel(level); }

}  // namespace game::FirstRunProfile
