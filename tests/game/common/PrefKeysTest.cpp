/*
 * Pins the exact text of the preference keys, because a value saved under one spelling cannot be
 * read back under another.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/common/PrefKeys.h"

namespace PrefKeys = game::PrefKeys;

TEST(PrefKeys, BuildersJoinWordsAndPlainNumbers) {
  struct Case {
    std::string key;
    const char* expected;
  };
  // Numbers are neither padded nor range-checked: car -2 with roof -1 gives "Car-2Roof-1Unlocked".
  // A part name keeps its space, as in "Car2Item 0".
  const Case cases[] = {
      {PrefKeys::carOwned(1), "Car1"},
      {PrefKeys::carOwned(0), "Car0"},
      {PrefKeys::carColor(12), "CarColor12"},
      {PrefKeys::carColor(-1), "CarColor-1"},
      {PrefKeys::carPart(3, PrefKeys::kSpoiler), "Car3Spoiler"},
      {PrefKeys::carPart(12, PrefKeys::kSuspension), "Car12Suspension"},
      {PrefKeys::carPart(2, "Item 0"), "Car2Item 0"},
      {PrefKeys::carItemUnlocked(12, PrefKeys::kRing, 3), "Car12Ring3Unlocked"},
      {PrefKeys::carItemUnlocked(-2, PrefKeys::kRoof, -1), "Car-2Roof-1Unlocked"},
      {PrefKeys::levelUnlocked(0), "Level0"},
      {PrefKeys::levelUnlocked(8), "Level8"},
      {PrefKeys::awardLevel(5), "Award_Level_5"},
      {PrefKeys::awardLevel(-3), "Award_Level_-3"},
      {PrefKeys::truckColor(10), "TruckColor10"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.key, c.expected);
}
