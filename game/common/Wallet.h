#pragma once
// The player's coins, kept under "TotalScores". Every scene that pays or
// charges goes through here, so the limits and the flush are the same
// everywhere. Main thread only.

namespace game::Wallet {

// Adds amount (negative to charge) to the saved total, saturating at both int
// limits, flushes the store and returns the new total.
int AddCoins(int amount);

}  // namespace game::Wallet
