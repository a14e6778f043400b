#pragma once
// The panel shown before a full-screen ad: a whole-second countdown in real
// time (so it runs while the game is paused), one action when a set number
// of seconds is left (the call point), and at zero its own dismissal, which
// brings back the objects hidden for the ad, hides the panel, ends the
// facade's app-open flow and shows the banner again. One count at a time: a
// new Begin ends the running count for good.
//
// It lives under the ads root, so it outlives scene loads as the facade does.
// Main thread.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class CountdownController : public engine::Component {
 public:
  using Action = std::function<void()>;

  enum class CountState {
    Idle,       // panel hidden, label empty
    Counting,   // before the call point
    Called,     // after the call point
    Cancelled,  // panel still shown, heading hidden, label empty
  };

  // The first child when unset.
  engine::Ref<engine::GameObject> panel;
  // The first text label under the panel (inactive ones too) when unset.
  engine::Ref<engine::Text> legacyLabel;
  float defaultSeconds = 5.0f;
  // A negative value counts as 0.
  float callAtSecondsLeft = 3.0f;
  std::string prefix;
  std::string suffix;
  bool showZeroAtEnd = true;
  engine::UiEvent<> onCountdownStart;
  engine::UiEvent<> onMethodInvoked;
  // Raised at zero, before the dismissal.
  engine::UiEvent<> onCountdownFinished;
  // Shown while counting.
  engine::Ref<engine::GameObject> loadingHeading;
  // Begin sets it, CancelCountdown clears it.
  bool canRunCountdown = true;

  // Shows `seconds` rounded up at once and counts from the next frame; a
  // negative count is 0. onCall may be empty; what it throws is logged.
  void Begin(float seconds, Action onCall);
  void Begin(Action onCall) { Begin(defaultSeconds, std::move(onCall)); }
  // Stops the count and clears the label and heading; the panel stays as it
  // is and nothing is restored.
  void CancelCountdown();
  void Dismiss();
  // For a button in the scene.
  void HideCountDownPanel() { Dismiss(); }

  CountState state() const { return state_; }

  void awake() override;

 private:
  void EnsurePanelAssigned();
  void AutoFindLabel();
  static void SafeSetActive(engine::GameObject* object, bool on);
  void setHeading(bool on);
  void UpdateLabel(int value);
  void UpdateLabelSilently(int value);
  std::string labelText(int value) const;
  engine::Sequence Co_Countdown(float seconds, Action onCall, unsigned count);
  bool current(unsigned count) const { return count == count_ && canRunCountdown; }

  engine::SequenceHandle _routine;
  // Tells a count that a later Begin or a cancel has taken over.
  unsigned count_ = 0;
  CountState state_ = CountState::Idle;
  bool warnedNoPanel_ = false;
  bool warnedNoHeading_ = false;
};

}  // namespace game
