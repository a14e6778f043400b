#pragma once
// The store screen: the coin total, and 1,000 coins for a rewarded ad. The
// total is shown when the screen starts, whenever it is switched on, and
// half a second of game time after each credit.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {
class Text;
}

namespace game {

class StoreMenu : public engine::Component {
 public:
  static constexpr int RewardedCoins = 1000;

  // May be absent.
  engine::Ref<engine::Text> CoinTextTotalScores;

  // The button: a rewarded ad whose reward credits the coins.
  void ShowRewardedCoints();

  void start() override;
  void onEnable() override;

 private:
  engine::Sequence refreshAfterCredit();
  void RefreshCoinText();
};

}  // namespace game
