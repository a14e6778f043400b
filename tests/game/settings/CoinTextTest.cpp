/*
 * Checks the short text for coin amounts, with at most two decimals and a suffix from k to Q, over
 * the whole 64-bit range and through the int overload.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/settings/Load_Settings.h"

using game::Load_Settings;

namespace {

struct CoinCase {
  std::int64_t value;
  const char* text;
};

}  // namespace

TEST(CoinText, FormatsEveryMagnitude) {
  const CoinCase cases[] = {
      {0, "0"},
      {999, "999"},
      {-999, "-999"},
      {1000, "1k"},
      {1400, "1.4k"},
      {1500, "1.5k"},
      {1234, "1.23k"},
      {1005, "1.01k"},  // 1.005 is stored just below; the 15-digit text rounds up
      {2675, "2.68k"},
      {1050, "1.05k"},
      {1995, "2k"},
      {999999, "1000k"},  // the suffix is chosen before rounding
      {1000000, "1M"},
      {-1500, "-1.5k"},
      {2147483647, "2.15B"},
      {-2147483648LL, "-2.15B"},
      {1000000000000LL, "1T"},
      {1000000000000000LL, "1Q"},
      {1000000000000000000LL, "1000Q"},
      {std::numeric_limits<std::int64_t>::max(), "9223.37Q"},
      {std::numeric_limits<std::int64_t>::min(), "-9223.37Q"},
  };
  // Q is the last suffix, so beyond it the number itself grows: 10^18 gives 1000Q.
  for (const auto& c : cases) EXPECT_EQ(Load_Settings::FormatCoinText(c.value), c.text) << c.value;
}

TEST(CoinText, IntOverloadWidens) {
  // The smallest int has no positive counterpart in int, so its size can be taken only after
  // widening.
  const int cases[] = {0, 999, 1400, -1500, 2147483647, std::numeric_limits<int>::min()};
  for (int v : cases)
    EXPECT_EQ(Load_Settings::FormatCoinText(v), Load_Settings::FormatCoinText(static_cast<std::int64_t>(v))) << v;
}
