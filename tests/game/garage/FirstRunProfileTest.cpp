/*
 * Pins down the preference values a new player starts with, the migrations that fill in or correct
 * single keys, and the graphics level picked from device memory. The cases seed a preference
 * store, call one Profile function, then compare the live store and often a second store reopened
 * from the same file. That second reading tells a value merely set from one that was flushed. An
 * Engine has to exist before ScopedFileStore, which opens its file through the current engine's
 * preferences. The setup flushes before markUnflushed(), so the probe reaches the disk only if the
 * call under test flushes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/QualitySettings.h"
#include "game/garage/FirstRunProfile.h"
#include "GarageTestUtil.h"

namespace Profile = game::FirstRunProfile;
namespace Prefs = engine::SavedPrefs;
using garage_test::IntPref;
using garage_test::kAbsent;

// Entries are compared by position, so a reordered list fails even when it holds the same keys.
// The 2500 passed in must come back as TotalScores.
TEST(FirstRunProfile, WritesEveryValueInOrderWithFirstRunLast) {
  struct Expected {
    const char* key;
    bool isFloat;
    // Holds integers too; the whole numbers in the table, up to 2500, are exact in a float, so the
    // cast back to int loses nothing.
    float value;
  };
  const Expected expected[] = {
      {"Difficulty Level", false, 0},  {"ControlType", false, 0},    {"accelSensibility", true, 100},
      {"SteeringWheelSens", true, 250}, {"CarColor1", false, 2},      {"CarColor2", false, 3},
      {"Music", true, 0.7f},            {"RenderTrees", false, 3},    {"CarID", false, 1},
      {"Car1", false, 3},               {"Level0", false, 3},         {"RaceLapCount", false, 3},
      {"RaceOpponentCount", false, 3},  {"Award_Level_0", false, 3},  {"Award_Level_1", false, 3},
      {"Award_Level_2", false, 3},      {"Award_Level_3", false, 3},  {"Award_Level_4", false, 3},
      {"Award_Level_5", false, 3},      {"Award_Level_6", false, 3},  {"Award_Level_7", false, 3},
      {"Award_Level_8", false, 3},      {"TotalScores", false, 2500}, {"Dynamic Camera", false, 3},
      {"Show FPS", false, 0},           {"MotionBlur", false, 0},     {"MotionBlurDefaultOffApplied", false, 3},
      {"DepthOfField", false, 0},       {"SSR", false, 0},            {"FirstRun", false, 3},
  };
  const auto entries = Profile::entries(2500);
  // Has to be an ASSERT: with more entries than expected, the loop below would index past the end
  // of the array.
  ASSERT_EQ(entries.size(), std::size(expected));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    EXPECT_EQ(e.key, expected[i].key) << i;
    EXPECT_EQ(e.isFloat, expected[i].isFloat) << e.key;
    if (e.isFloat)
      EXPECT_FLOAT_EQ(e.floatValue, expected[i].value) << e.key;
    else
      EXPECT_EQ(e.intValue, static_cast<int>(expected[i].value)) << e.key;
  }
}

// Seeds values that differ from the defaults, so each overwrite shows: 99999 becomes 1400, Car1
// goes from 0 to 3. Level4 is not among the entries and must survive.
TEST(FirstRunProfile, OverwritesAStoreWithoutTheFlagAndDoesNotFlush) {
  engine::Engine eng;
  garage_test::ScopedFileStore file("profile-overwrites");
  Prefs::setInt("TotalScores", 99999);
  Prefs::setInt("Car1", 0);
  Prefs::setInt("Level4", 3);
  Prefs::setFloat("Music", 0.2f);
  Prefs::flush();
  Profile::write(1400);
  garage_test::expectInts({{"TotalScores", 1400}, {"Car1", 3}, {"Level4", 3}, {"FirstRun", 3}});
  EXPECT_FLOAT_EQ(Prefs::getFloat("Music"), 0.7f);
  // The disk still holds what the earlier flush put there, so flushing after write() is left to
  // its caller.
  file.expectOnDisk({{"TotalScores", 99999}, {"Car1", 0}, {"FirstRun", kAbsent}});
}

TEST(FirstRunProfile, MigrationsWriteOnceAndFlushOnlyWhenTheyWrite) {
  struct Case {
    const char* name;
    std::vector<IntPref> before;
    void (*run)();
    std::vector<IntPref> after;
    // Whether the run itself flushes. Filling in an absent ControlType writes 0 but leaves the
    // flush to others, so it is false there too.
    bool flushes;
  };
  // Car ids of 0 or below, or none at all, become car 1, which is also unlocked with a 3. Car 5 is
  // kept and Car1 stays absent. For the blur only a flag of exactly 3 counts as migrated, so a 1
  // runs the migration again.
  const Case cases[] = {
      {"control type absent", {}, Profile::ensureControlTypeDefault, {{"ControlType", 0}}, false},
      {"control type kept", {{"ControlType", 2}}, Profile::ensureControlTypeDefault, {{"ControlType", 2}}, false},
      {"withdrawn car 0", {{"CarID", 0}}, Profile::ensureFirstPlayableCarSelected, {{"CarID", 1}, {"Car1", 3}}, true},
      {"no car saved", {}, Profile::ensureFirstPlayableCarSelected, {{"CarID", 1}, {"Car1", 3}}, true},
      {"negative car", {{"CarID", -4}}, Profile::ensureFirstPlayableCarSelected, {{"CarID", 1}, {"Car1", 3}}, true},
      {"car 5 kept", {{"CarID", 5}}, Profile::ensureFirstPlayableCarSelected, {{"CarID", 5}, {"Car1", kAbsent}},
       false},
      {"blur on, never migrated", {{"MotionBlur", 1}}, Profile::ensureMotionBlurDefaultOff,
       {{"MotionBlur", 0}, {"MotionBlurDefaultOffApplied", 3}}, true},
      {"blur on, migrated before", {{"MotionBlur", 1}, {"MotionBlurDefaultOffApplied", 3}},
       Profile::ensureMotionBlurDefaultOff, {{"MotionBlur", 1}, {"MotionBlurDefaultOffApplied", 3}}, false},
      {"blur flag not 3", {{"MotionBlur", 1}, {"MotionBlurDefaultOffApplied", 1}}, Profile::ensureMotionBlurDefaultOff,
       {{"MotionBlur", 0}, {"MotionBlurDefaultOffApplied", 3}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine eng;
    garage_test::ScopedFileStore file(std::string("migration-") + c.name);
    for (const auto& p : c.before) Prefs::setInt(p.key, p.value);
    Prefs::flush();
    file.markUnflushed();
    c.run();
    garage_test::expectInts(c.after);
    EXPECT_EQ(file.flushed(), c.flushes);
    if (c.flushes) file.expectOnDisk(c.after);

    // A second run finds its own key and writes nothing.
    Prefs::flush();
    // The flush just before left the store with nothing pending, so a dirty store after this call
    // would mean the migration wrote again.
    c.run();
    EXPECT_FALSE(Prefs::store().dirty());
    garage_test::expectInts(c.after);
  }
}

TEST(FirstRunProfile, RecommendsQualityFromMemoryUnlessChosenByHand) {
  struct Case {
    int memoryMB;
    int manual;  // "QualityManuallySelected", or kAbsent
    int expectedLevel;
    bool flushes;
  };
  // The rows sit on both sides of each limit: 4095 MB gives level 0, 4096 to 16384 give 1, and
  // 16385 gives 3. Only a manual flag of 3 blocks the recommendation; with a 1, the 16385 MB
  // device still gets level 3.
  const Case cases[] = {
      {4095, kAbsent, 0, true}, {4096, kAbsent, 1, true}, {16384, kAbsent, 1, true}, {16385, kAbsent, 3, true},
      {0, kAbsent, 0, true},    {16385, 3, 2, false},     {1024, 3, 2, false},       {16385, 1, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.memoryMB << " MB, manual " << c.manual);
    engine::Engine eng;
    // Neither this 4 nor the 2 saved below is ever recommended, so a level left alone can't be
    // mistaken for one that was applied.
    engine::QualitySettings::setQualityLevel(4);
    garage_test::ScopedFileStore file("quality-" + std::to_string(c.memoryMB) + "-" + std::to_string(c.manual));
    garage_test::poseMemory(c.memoryMB);
    if (c.manual != kAbsent) Prefs::setInt("QualityManuallySelected", c.manual);
    Prefs::setInt("QualityLevel", 2);  // what the player last had
    Prefs::flush();
    file.markUnflushed();
    const int engineLevelBefore = engine::QualitySettings::getQualityLevel();
    Profile::applyRecommendedQualityIfNotManuallySelected();
    EXPECT_EQ(Prefs::getInt("QualityLevel"), c.expectedLevel);
    // A level chosen by hand is left to the settings loader.
    EXPECT_EQ(engine::QualitySettings::getQualityLevel(), c.manual == 3 ? engineLevelBefore : c.expectedLevel);
    EXPECT_EQ(file.flushed(), c.flushes);
    // For a level chosen by hand this reads the 2 flushed during setup; otherwise the new level
    // must have reached the file through the call's own flush.
    EXPECT_EQ(file.diskInt("QualityLevel"), c.expectedLevel);
  }
}
