#pragma once
// Numbers and switches as the ads log lines print them.

#include <string>

namespace game::ads_detail {

// The shortest form: "30", "0.5", "-1".
std::string numberText(double value);
// One decimal: "20.0".
std::string oneDecimal(double value);
// "True" or "False".
const char* boolText(bool value);

}  // namespace game::ads_detail
