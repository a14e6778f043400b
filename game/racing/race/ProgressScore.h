#pragma once
// A car's race progress as the text it posts to the race manager: the lap
// ("00"), the last checkpoint ("000") and 100000 minus the distance to the
// next checkpoint (at most 7 significant digits), run together and read back
// as one 32-bit float, so larger is further ahead. Written and read with a
// '.' whatever the locale, so the two sides always agree.

#include <optional>
#include <string>
#include <string_view>

namespace game::ProgressScore {

std::string format(int lap, int checkpoint, float distance);
// The whole text as a float; empty when it is not one (a car 100 km or more
// from its next checkpoint writes a '-' into the middle).
std::optional<float> parse(std::string_view text);

}  // namespace game::ProgressScore
