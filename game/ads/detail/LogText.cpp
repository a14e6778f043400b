/*
 * Formats numbers and switches for log lines, independently of any ad state.
 */
#include "game/ads/detail/LogText.h"

#include <cstdio>
#include <sstream>

namespace game::ads_detail {

std::string numberText(double value) {
  std::ostringstream out;
  // Six significant digits at most: 0.1234567 prints as 0.123457.
  out << value;
  return out.str();
}

std::string oneDecimal(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

const char* boolText(bool value) { return value ? "True" : "False"; }

}  // namespace game::ads_detail
