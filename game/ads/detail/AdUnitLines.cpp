/*
 * Builds the shared log text of the ad-unit controllers and tests identifiers for blankness.
 */
#include "game/ads/detail/AdUnitLines.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace game::ads_detail {

bool isBlank(const std::string& text) {
  // Empty text counts as blank too. The unsigned char parameter matters: isspace is undefined for
  // negative char values.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string unitLine(std::string_view prefix, const std::string& id, std::string_view tail) {
  std::string line(prefix);
  line += " [AdUnitId: ";
  line += id;
  line += "]";
  line += tail;
  return line;
}

std::string paidLine(std::string_view prefix, const std::string& id, const engine::AdValue& value) {
  return unitLine(prefix, id, " paid " + std::to_string(value.value) + " " + value.currencyCode + ".");
}

std::string amountText(double amount) {
  std::ostringstream out;
  // Default stream formatting keeps six significant digits, so 1234567 prints as 1.23457e+06.
  out << amount;
  return out.str();
}

}  // namespace game::ads_detail
