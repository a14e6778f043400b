#include "game/settings/Load_Settings.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace game {
namespace {

constexpr std::array<std::string_view, 6> kSuffixes = {"", "k", "M", "B", "T", "Q"};

// x (at least 1) with at most two decimals and no trailing zeros. Rounds the
// decimal text of x at 15 significant digits, half away from zero, so 1.005
// (stored as 1.00499999...) still gives "1.01".
std::string twoDecimals(double x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.14e", x);  // d.dddddddddddddde+XX
  const std::string_view text(buf);
  const std::size_t e = text.find('e');
  const int exponent = std::atoi(buf + e + 1);
  std::string digits;
  for (std::size_t i = 0; i < e; ++i)
    if (text[i] != '.') digits += text[i];

  // The digits that stay: the integer part and two decimals, as one number.
  const int kept = exponent + 3;
  long long scaled = 0;
  for (int i = 0; i < kept; ++i)
    scaled = scaled * 10 + (i < static_cast<int>(digits.size()) ? digits[i] - '0' : 0);
  if (kept < static_cast<int>(digits.size()) && digits[kept] >= '5') ++scaled;

  std::string out = std::to_string(scaled / 100);
  const int cents = static_cast<int>(scaled % 100);
  if (cents != 0) {
    out += '.';
    out += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) out += static_cast<char>('0' + cents % 10);
  }
  return out;
}

}  // namespace

std::string Load_Settings::FormatCoinText(std::int64_t CoinTextValue) {
  // Negating as a double keeps the smallest 64-bit value defined.
  double x = CoinTextValue < 0 ? -static_cast<double>(CoinTextValue) : static_cast<double>(CoinTextValue);
  if (x < 1000.0) return std::to_string(CoinTextValue);
  std::size_t n = 0;
  while (n < kSuffixes.size() - 1) {
    x /= 1000.0;
    ++n;
    if (x < 1000.0) break;
  }
  std::string out = CoinTextValue < 0 ? "-" : "";
  out += twoDecimals(x);
  out += kSuffixes[n];
  return out;
}

std::string Load_Settings::FormatCoinText(int CoinTextValue) {
  return FormatCoinText(static_cast<std::int64_t>(CoinTextValue));
}

}  // namespace game
