#include "engine/core/Log.h"
#include "game/garage/FirstRunProfile.h"

namespace game::FirstRunProfile {

// Placeholder until the renderer's quality settings can be linked.
void applyQualityLevel(int level) { engine::log::info("Quality level " + std::to_string(level)); }

}  // namespace game::FirstRunProfile
