/*
 * Decides whether a car's part is unlocked and sells it for coins, keeping the coin total and a
 * flag per car, category and item in the saved preferences. A purchase goes through the ownership
 * check first, then compares price and total, and only then pays. The panel and the coin labels
 * are found by searching the scene, so each is skipped when its owner is absent.
 */
#include "game/garage/CustomizationEconomy.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/Text.h"
#include "game/common/PrefKeys.h"
#include "game/garage/CarSelect.h"
#include "game/garage/MainUtility.h"
#include "game/settings/Load_Settings.h"

namespace game {

namespace Prefs = engine::SavedPrefs;

const std::vector<int> CustomizationEconomy::UnlockCosts{100, 150, 200, 250};

int CustomizationEconomy::GetUnlockCost(int itemID) {
  if (itemID < 1) return 0;
  const int last = static_cast<int>(UnlockCosts.size());
  // Items past the table share its last price: item 6 gives min(6, 4) - 1 = 3, so 250 coins, while
  // item 2 reads index 1, 150.
  return UnlockCosts[static_cast<std::size_t>(std::min(itemID, last) - 1)];
}

bool CustomizationEconomy::IsUnlocked(int carID, std::string_view category, int itemID) {
  if (itemID <= 0) return true;
  const std::string flag = PrefKeys::carItemUnlocked(carID, category, itemID);
  if (Prefs::getInt(flag, 0) == Unlocked) return true;
  // Fitted before prices existed: it stays free.
  if (Prefs::getInt(PrefKeys::carPart(carID, category), 0) == itemID) {
    // The flag makes this grant last: once another item is fitted, the saved part no longer
    // matches and only the flag answers true.
    Prefs::setInt(flag, Unlocked);
    Prefs::flush();
    return true;
  }
  return false;
}

bool CustomizationEconomy::TryUnlock(int carID, std::string_view category, int itemID) {
  if (IsUnlocked(carID, category, itemID)) return true;
  const int cost = GetUnlockCost(itemID);
  const int total = Prefs::getInt(PrefKeys::kTotalScores, 0);
  if (total < cost) {
    engine::log::info("Not enough coins to unlock " + std::string(category) + " " + std::to_string(itemID) +
                      ". Required: " + std::to_string(cost));
    ShowNoEnoughScoresPanel();
    return false;
  }
  // Coins and flag are both written before the flush; with 500 coins, item 3 costs 200 and leaves
  // 300.
  Prefs::setInt(PrefKeys::kTotalScores, total - cost);
  Prefs::setInt(PrefKeys::carItemUnlocked(carID, category, itemID), Unlocked);
  Prefs::flush();
  RefreshCoinDisplay();
  return true;
}

void CustomizationEconomy::ShowNoEnoughScoresPanel() {
  if (CarSelect* garage = engine::findObjectOfType<CarSelect>(true))
    if (engine::GameObject* panel = garage->noEnoughScores.get()) panel->setActive(true);
}

void CustomizationEconomy::RefreshCoinDisplay() {
  const std::string text = Load_Settings::FormatCoinText(Prefs::getInt(PrefKeys::kTotalScores, 0));
  if (CarSelect* garage = engine::findObjectOfType<CarSelect>(true))
    if (engine::Text* t = garage->CoinTextTotalScores.get()) t->setText(text);
  if (MainUtility* menu = engine::findObjectOfType<MainUtility>(true))
    if (engine::Text* t = menu->CoinTextTotalScores.get()) t->setText(text);
}

}  // namespace game
