/*
 * Fills a slider in fixed steps, optionally halting once for a popup. BeginLoading resets the
 * state and starts Animate, which advances the value until full; OnPopupClosed lets a halted run
 * continue.
 */
#include "game/boot/Load_level.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"

namespace game {

void Load_level::onEnable() { BeginLoading(enablePopup); }

void Load_level::BeginLoading(bool withPopup) {
  // Without this, two sequences would advance the same progressVal.
  routine.stop();
  enablePopup = withPopup;
  if (enablePopup && !popupPanel) {
    engine::log::warning(
        "Load_level: popupPanel not assigned while Enable Popup is true; falling back to no-popup mode.", this);
    enablePopup = false;
  }
  paused = false;
  popupShown = false;
  progressVal = kStartValue;
  if (loading_slider) loading_slider->setValue(kStartValue);
  if (popupPanel) popupPanel->setActive(false);
  routine = startSequence(Animate());
}

void Load_level::OnPopupClosed() {
  if (popupPanel) popupPanel->setActive(false);
  paused = false;
}

engine::Sequence Load_level::Animate() {
  // Read once per run, so a changed tickSeconds takes effect at the next BeginLoading.
  const float tick = std::max(tickSeconds, kShortestTickSeconds);
  for (;;) {
    if (progressVal >= 1) {
      if (popupPanel) popupPanel->setActive(false);
      routine = {};
      co_return;
    }
    if (!paused) {
      // Capped: 0.98 plus 0.05 gives 1, and the next pass ends the run.
      progressVal = std::min(1.0f, progressVal + addition);
      if (loading_slider) loading_slider->setValue(progressVal);
      if (enablePopup && !popupShown && progressVal >= popupTriggerProgress) {
        paused = true;
        // Progress stays past the trigger, so only this flag prevents a second popup.
        popupShown = true;
        if (popupPanel) popupPanel->setActive(true);
      }
    }
    // Real time, so the bar fills while the game is paused.
    co_await engine::WaitForSecondsRealtime{tick};
  }
}

}  // namespace game
