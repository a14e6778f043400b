/*
 * Builds the composed keys by plain concatenation: car 3 with "Roof" gives "Car3Roof", and item 2
 * of it "Car3Roof2Unlocked". Saved values are found again by these exact texts, so changing a word
 * or the order of the parts leaves earlier saves unread.
 */
#include "game/common/PrefKeys.h"

namespace game::PrefKeys {
namespace {

// to_string writes plain decimal: no leading zeros, "-" kept.
std::string join(std::string_view word, int n, std::string_view tail = {}) {
  std::string key(word);
  key += std::to_string(n);
  key += tail;
  return key;
}

}  // namespace

std::string carOwned(int car) { return join("Car", car); }
std::string carColor(int car) { return join("CarColor", car); }
std::string carPart(int car, std::string_view category) { return join("Car", car, category); }

std::string carItemUnlocked(int car, std::string_view category, int item) {
  std::string key = carPart(car, category);
  key += std::to_string(item);
  key += "Unlocked";
  return key;
}

std::string levelUnlocked(int track) { return join("Level", track); }
std::string awardLevel(int track) { return join("Award_Level_", track); }
std::string truckColor(int n) { return join("TruckColor", n); }

}  // namespace game::PrefKeys
