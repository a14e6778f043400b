#pragma once
// Key names as scripts and settings spell them: the KeyCode enumerators
// ("Escape", "UpArrow", "LeftShift", "A", "Alpha1", "F1"), in any case.

#include <optional>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace engine {

std::optional<KeyCode> keyCodeFromName(std::string_view name);
// Empty for a code without a name.
std::string_view keyName(KeyCode key);

}  // namespace engine
