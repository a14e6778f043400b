/*
 * Shows the saved coin total and credits the reward of an ad. The reward callback pays through
 * MainUtility first; then, if the store is still there and enabled, a short wait ends in a fresh
 * read of the total.
 */
#include "game/garage/StoreMenu.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsAdapter.h"
#include "game/common/PrefKeys.h"
#include "game/garage/MainUtility.h"
#include "game/settings/Load_Settings.h"

namespace game {

void StoreMenu::start() { RefreshCoinText(); }

void StoreMenu::onEnable() { RefreshCoinText(); }

void StoreMenu::ShowRewardedCoints() {
  // The callback may run after the store is destroyed, when a captured raw pointer would dangle;
  // this reference can be tested.
  const engine::Ref<StoreMenu> self(this);
  AdsAdapter::showRewardedVideo(
      [self] {
        // The coins are the player's even if the store has gone meanwhile.
        MainUtility::AddCoins(RewardedCoins);
        if (StoreMenu* store = self.get(); store && store->isActiveAndEnabled())
          store->startSequence(store->refreshAfterCredit());
      },
      nullptr);
}

engine::Sequence StoreMenu::refreshAfterCredit() {
  co_await engine::WaitForSeconds{0.5f};
  RefreshCoinText();
}

void StoreMenu::RefreshCoinText() {
  if (!CoinTextTotalScores) return;
  CoinTextTotalScores->setText(
      Load_Settings::FormatCoinText(engine::SavedPrefs::getInt(PrefKeys::kTotalScores, 0)));
}

}  // namespace game
