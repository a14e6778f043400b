#pragma once
// The level list: the nine tracks in order. A track's number (the race's
// levelID, the saved "LevelID") is its index here, and the name is also its
// scene's name. The files of content/data/tracks hold the same names in the
// same order.

#include <array>
#include <string_view>

namespace content {

inline constexpr std::array<std::string_view, 9> kLevelList = {
    "Meadow Mills", "Saltwind Bay",  "Pinewood Loop", "Dustbowl Mesa",  "Anchor Quay",
    "Lantern City", "Ochre Gorge",   "Frostpeak Run", "Hawkridge Pass",
};

}  // namespace content
