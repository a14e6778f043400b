/*
 * Runs the panel's countdown as a sequence that wakes each frame, refreshes the label, calls the
 * given action at the call point and ends in Dismiss. Each count carries the number it was started
 * with; Begin and an effective cancel raise count_, so an overtaken count fails its current()
 * check and quits. Those checks follow the awaited frames and the events, where other code may
 * have taken over.
 */
#include "game/ads/CountdownController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ads/AdSafetyManager.h"
#include "game/ads/AdsAdapter.h"
#include "game/ads/detail/LogText.h"

namespace game {

namespace {

float now() { return engine::Time::realtimeSinceStartup(); }

// 4.2 seconds left shows 5, so 0 appears only when no time is left.
int roundedUp(float seconds) { return static_cast<int>(std::ceil(seconds)); }

}  // namespace

void CountdownController::awake() {
  EnsurePanelAssigned();
  AutoFindLabel();
  SafeSetActive(panel.get(), false);
  UpdateLabelSilently(-1);
}

void CountdownController::Begin(float seconds, Action onCall) {
  canRunCountdown = true;
  engine::log::info("begin invoked with seconds: " + ads_detail::numberText(seconds), this);
  // Begin may be called from the running count's own action; the new number makes that count quit
  // at its next check.
  ++count_;
  stopSequence(_routine);
  EnsurePanelAssigned();
  AutoFindLabel();
  SafeSetActive(panel.get(), true);
  // Set before the sequence starts, since its first step may already cancel or dismiss.
  state_ = CountState::Counting;
  const unsigned count = count_;
  engine::SequenceHandle handle = startSequence(Co_Countdown(seconds, std::move(onCall), count));
  // The count may have ended or been replaced inside its first step.
  if (count == count_) _routine = handle;
}

void CountdownController::CancelCountdown() {
  canRunCountdown = false;
  if (state_ != CountState::Counting && state_ != CountState::Called) return;
  ++count_;
  stopSequence(_routine);
  _routine = {};
  UpdateLabel(-1);
  setHeading(false);
  state_ = CountState::Cancelled;
}

// Also works with no count running: the cancel then just clears canRunCountdown, and the
// restoring, hiding and facade calls still happen.
void CountdownController::Dismiss() {
  CancelCountdown();
  if (AdSafetyManager* safety = AdSafetyManager::Instance()) safety->RestoreAfterAdLoad();
  SafeSetActive(panel.get(), false);
  state_ = CountState::Idle;
  AdsAdapter::setAppopenAdFlowRunning(false);
  AdsAdapter::showBanner();
  AdsAdapter::countdownDismissed(*this);
}

// The action is taken by value because the sequence outlives the call to Begin.
engine::Sequence CountdownController::Co_Countdown(float seconds, Action onCall, unsigned count) {
  onCountdownStart.invoke();
  if (!current(count)) co_return;
  setHeading(true);
  UpdateLabel(roundedUp(seconds));
  co_await engine::NextFrame{};

  // Measured after the first frame wait. With 5 seconds and a call point of 3, starting at 100
  // gives an end of 105: the action runs on the first frame at or after 102, the dismissal at or
  // after 105.
  const float end = now() + std::max(0.0f, seconds);
  const float callPoint = std::max(0.0f, callAtSecondsLeft);
  bool called = false;
  float left = 0;
  for (;;) {
    if (!current(count)) co_return;
    left = std::max(0.0f, end - now());
    // A count shorter than the call point, such as 2 seconds against 3, calls the action on the
    // first pass.
    if (!called && left <= callPoint) {
      called = true;
      state_ = CountState::Called;
      if (onCall) {
        // An exception escaping here would end the sequence before it could dismiss the panel.
        try {
          onCall();
        } catch (const std::exception& e) {
          engine::log::exception(e, this);
        } catch (...) {
          engine::log::exception("Unknown exception in the countdown's call action", this);
        }
      }
      onMethodInvoked.invoke();
      // The action may have dismissed, cancelled or restarted the panel.
      if (!current(count)) co_return;
    }
    UpdateLabel(roundedUp(left));
    if (left <= 0) break;
    co_await engine::NextFrame{};
  }

  if (showZeroAtEnd) UpdateLabel(0);
  onCountdownFinished.invoke();
  if (!current(count)) co_return;
  // Cleared so that the cancel inside Dismiss does not stop the sequence that is running this very
  // code.
  _routine = {};
  Dismiss();
}

void CountdownController::EnsurePanelAssigned() {
  if (panel) return;
  if (transform().childCount() > 0) {
    panel = &transform().getChild(0)->gameObject();
    return;
  }
  // Begin looks for the panel each time, so the flag keeps the warning to one.
  if (warnedNoPanel_) return;
  warnedNoPanel_ = true;
  engine::log::warning("[ChildPanelCountdownController] No child panel assigned or found.", this);
}

void CountdownController::AutoFindLabel() {
  if (!panel || legacyLabel) return;
  legacyLabel = panel->getComponentInChildren<engine::Text>(true);
}

void CountdownController::SafeSetActive(engine::GameObject* object, bool on) {
  if (object && object->activeSelf() != on) object->setActive(on);
}

void CountdownController::setHeading(bool on) {
  if (loadingHeading) {
    SafeSetActive(loadingHeading.get(), on);
    return;
  }
  if (warnedNoHeading_) return;
  warnedNoHeading_ = true;
  engine::log::warning("[ChildPanelCountdownController] No loading heading assigned.", this);
}

// A negative value gives an empty label, without prefix or suffix.
std::string CountdownController::labelText(int value) const {
  if (value < 0) return {};
  return prefix + std::to_string(value) + suffix;
}

void CountdownController::UpdateLabel(int value) {
  if (!panel) return;
  engine::log::info("value in Update Label: " + std::to_string(value), this);
  if (legacyLabel) legacyLabel->setText(labelText(value));
}

void CountdownController::UpdateLabelSilently(int value) {
  if (legacyLabel) legacyLabel->setText(labelText(value));
}

}  // namespace game
