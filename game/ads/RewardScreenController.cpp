/*
 * Runs the multiplier screen as a sequence begun in start: a short pause, then a needle sweeping
 * back and forth until stopSlider is set. The same sequence then snaps the needle to a slot, fixes
 * the multiplier and asks the ads facade for a rewarded video. The reward callback goes through
 * the main-thread queue to MultiplyReward, which swaps the panels. Continuing without the ad swaps
 * the same panels and stops the sequences.
 */
#include "game/ads/RewardScreenController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsAdapter.h"
#include "game/startup/MainThreadDispatcher.h"

namespace game {

int RewardScreenController::SlotAt(float t) {
  const double x = 4.0 * static_cast<double>(t);
  const double below = std::floor(x);
  const double rest = x - below;
  double nearest = below;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0)) nearest = below + 1;
  return static_cast<int>(std::clamp(nearest, 0.0, 4.0));
}

void RewardScreenController::start() {
  stopSlider = false;
  setInteractable(AdButton, false);
  setInteractable(ContinueButton, false);
  setText(RewardInfoText, std::to_string(currentLevelReward));
  setText(ContinueButtonText, std::to_string(currentLevelReward));
  startSequence(needle());
}

// Only raises the flag; the needle sequence sees it at its next step and does the rest, including
// the ad request.
void RewardScreenController::ShowAdToMultiplyReward() { stopSlider = true; }

void RewardScreenController::ContinueWithoutMultiply() {
  if (CompletePanel) CompletePanel->setActive(true);
  if (RewardPanel) RewardPanel->setActive(false);
  // Also ends a needle still sweeping, so it never gets as far as asking for the ad.
  stopAllSequences();
}

void RewardScreenController::threadSafeMultiplyReward() {
  const engine::Ref<RewardScreenController> self(this);
  MainThreadDispatcher::Enqueue([self] {
    if (RewardScreenController* screen = self.get()) screen->MultiplyReward();
  });
}

void RewardScreenController::MultiplyReward() {
  multipleRewardDone = true;
  if (CompletePanel) CompletePanel->setActive(true);
  if (RewardPanel) RewardPanel->setActive(false);
}

engine::Sequence RewardScreenController::continueDelay() {
  co_await engine::WaitForSecondsRealtime{2.0f};
  setInteractable(ContinueButton, true);
}

engine::Sequence RewardScreenController::needle() {
  co_await engine::WaitForSecondsRealtime{0.5f};
  setInteractable(AdButton, true);
  // Runs beside the sweep, so the continue button comes on about 2.5 s after start if the needle
  // is not stopped sooner.
  startSequence(continueDelay());

  float t = 0;
  // Each part moves once before it looks at the stop, so a stop during the
  // forward sweep still takes one step back.
  while (!stopSlider) {
    while (t < 1) {
      const float step = engine::Time::fixedDeltaTime();
      t += step;
      moveNeedle(t);
      // Leaves the inner loop only; the backward loop still runs before the outer condition is
      // tested.
      if (stopSlider) break;
      co_await engine::WaitForSecondsRealtime{step};
    }
    while (t > 0) {
      const float step = engine::Time::fixedDeltaTime();
      t -= step;
      moveNeedle(t);
      if (stopSlider) break;
      co_await engine::WaitForSecondsRealtime{step};
    }
  }

  // Uses t after the step back: a forward stop at 0.38 with a step of 0.02 settles at 0.36, where
  // 4t is 1.44 and the slot is 1.
  const int slot = SlotAt(t);
  RewardMultiplier = RewardMultipliers[static_cast<std::size_t>(slot)];
  setNeedleX(RewardPositionsX[static_cast<std::size_t>(slot)]);
  showSlot(slot);
  // Needed here too, because the needle may stop before continueDelay has finished.
  setInteractable(ContinueButton, true);
  const engine::Ref<RewardScreenController> self(this);
  AdsAdapter::showRewardedVideo(
      [self] {
        if (RewardScreenController* screen = self.get()) screen->threadSafeMultiplyReward();
      },
      nullptr);
}

void RewardScreenController::moveNeedle(float t) {
  // Interpolates between the first and last positions only: with the default values, t = 0.25
  // gives -190 + 0.25 * 380 = -95. The middle entries are used just for the final snap.
  setNeedleX(RewardPositionsX[0] + std::clamp(t, 0.0f, 1.0f) * (RewardPositionsX[4] - RewardPositionsX[0]));
  showSlot(SlotAt(t));
}

void RewardScreenController::setNeedleX(float x) {
  if (!HandleTransform) return;
  engine::Vector2 position = HandleTransform->anchoredPosition();
  position.x = x;
  HandleTransform->setAnchoredPosition(position);
}

void RewardScreenController::showSlot(int slot) {
  // Keeps the multiplier in step with the label: a base of 100 on the middle slot shows "CLAIM x4"
  // and 400 by default.
  RewardMultiplier = RewardMultipliers[static_cast<std::size_t>(slot)];
  setText(AdButtonText, "CLAIM x" + std::to_string(RewardMultiplier));
  setText(RewardAmountText, std::to_string(currentLevelReward * RewardMultiplier));
  for (std::size_t i = 0; i < MultiplierTexts.size(); ++i)
    if (engine::Text* label = MultiplierTexts[i].get())
      label->setColor(static_cast<int>(i) == slot ? engine::Color{0, 1, 0, 1} : engine::Color{1, 1, 1, 1});
}

void RewardScreenController::setInteractable(const engine::Ref<engine::Button>& button, bool on) {
  if (button) button->setInteractable(on);
}

void RewardScreenController::setText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->setText(text);
}

}  // namespace game
