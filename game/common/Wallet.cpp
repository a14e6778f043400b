#include "game/common/Wallet.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/prefs/SavedPrefs.h"
#include "game/common/PrefKeys.h"

namespace game::Wallet {

int AddCoins(int amount) {
  namespace prefs = engine::SavedPrefs;
  // The wallet is 32-bit: a sum past either end stays at that end.
  const std::int64_t sum = static_cast<std::int64_t>(prefs::getInt(PrefKeys::kTotalScores, 0)) + amount;
  const int total = static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
  prefs::setInt(PrefKeys::kTotalScores, total);
  prefs::flush();
  return total;
}

}  // namespace game::Wallet
