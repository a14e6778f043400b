#pragma once
// A race time as the results and the HUD show it: minutes, seconds and
// hundredths, each at least two digits ("01 : 23 : 45" for 83.456 s).

#include <string>

namespace game {

std::string FormatRaceTime(float totalSeconds);

}  // namespace game
