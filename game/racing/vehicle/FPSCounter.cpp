#include "game/racing/vehicle/FPSCounter.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Scalar.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/Text.h"
#include "game/common/PrefKeys.h"

namespace game {

void FPSCounter::start() {
  const bool show = engine::SavedPrefs::getInt(PrefKeys::kShowFPS, 0) == PrefKeys::kYes;
  if (panel) panel->setActive(show);
  // Off, it does no per-frame work at all.
  if (!show) setEnabled(false);
}

void FPSCounter::update() {
  // Real frame time, so a paused game still counts.
  const float dt = engine::Time::unscaledDeltaTime();
  if (dt <= 0.0f) return;  // no rate from a zero-length frame
  fps = 1.0f / dt;
  // A fresh start after each scene load.
  if (engine::Time::timeSinceLevelLoad() < 0.1f) smoothFps = fps;
  smoothFps += (fps - smoothFps) * engine::math::clamp(dt * SmoothSpeed, 0.0f, 1.0f);
  if (text) text->setText(std::to_string(static_cast<long long>(smoothFps)) + " fps");
}

}  // namespace game
