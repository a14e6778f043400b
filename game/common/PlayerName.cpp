/*
 * Cleans a name before cutting it, so the limit applies to the cleaned text.
 */
#include "game/common/PlayerName.h"

#include "engine/core/Utf8Text.h"

namespace game {

std::string shownPlayerName(std::string_view name) {
  return engine::utf8::leadingChars(engine::utf8::cleaned(name), kPlayerNameCharacterLimit);
}

}  // namespace game
