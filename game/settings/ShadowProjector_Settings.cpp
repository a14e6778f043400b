/*
 * Switches its own object off at start if the saved value equals HiddenValue; otherwise the
 * object's state is left alone.
 */
#include "game/settings/ShadowProjector_Settings.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/SavedPrefs.h"
#include "game/common/PrefKeys.h"

namespace game {

void ShadowProjector_Settings::start() {
  if (engine::SavedPrefs::getInt(PrefKeys::kReflection) == HiddenValue) gameObject().setActive(false);
}

}  // namespace game
