#pragma once
// The scene settings loader. For now it holds only the coin text format that
// every coin-showing screen uses.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace game {

class Load_Settings : public engine::Component {
 public:
  // Compact coin text: below 1000 the plain integer; above, the value divided
  // by 1000 up to five times with the suffix "k", "M", "B", "T" or "Q" and at
  // most two decimals (1400 -> "1.4k", 999999 -> "1000k", 10^18 -> "1000Q").
  static std::string FormatCoinText(std::int64_t CoinTextValue);
  static std::string FormatCoinText(int CoinTextValue);
};

}  // namespace game
