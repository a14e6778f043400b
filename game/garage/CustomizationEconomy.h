#pragma once
// The rules of the priced parts (spoilers, roofs and rims): each item number
// is unlocked once per car with coins before it can be fitted. Item 0, the
// stock part, is always free; an item already fitted counts as bought.

#include <string_view>
#include <vector>

namespace game {

class CustomizationEconomy {
 public:
  static constexpr int Unlocked = 3;
  // Coins for items 1, 2, 3 and 4 and above.
  static const std::vector<int> UnlockCosts;

  static bool IsUnlocked(int carID, std::string_view category, int itemID);
  // True when the item is (now) unlocked; a shortfall logs and shows the
  // not-enough-coins panel and changes nothing.
  static bool TryUnlock(int carID, std::string_view category, int itemID);
  static int GetUnlockCost(int itemID);

 private:
  static void ShowNoEnoughScoresPanel();
  static void RefreshCoinDisplay();
};

}  // namespace game
