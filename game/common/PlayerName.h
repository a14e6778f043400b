#pragma once
// The player's name as every screen shows it: the name field's rule (well-formed
// text without controls or direction overrides, at most 16 characters), also
// for a name saved by an older build or posed from outside.

#include <string>
#include <string_view>

namespace game {

inline constexpr int kPlayerNameCharacterLimit = 16;

std::string shownPlayerName(std::string_view name);

}  // namespace game
