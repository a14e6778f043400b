#pragma once
// What every full-screen ad shares for the whole run: whether one is on
// screen, when the last one closed, and the cooldown that keeps them apart,
// with its defaults from the ads configuration and its overrides from the
// remote configuration (read anew at every question). Times are real seconds
// since start-up, so the cooldown runs on while the game is paused. The state
// belongs to the current engine.
//
// Main thread, except IsFullscreenAdShowing and CanShowAppOpenAd, which the
// SDK's foreground callback may ask from its own thread.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class FullscreenAdState {
 public:
  FullscreenAdState() = delete;

  // Runs the delayed close; it does nothing else.
  class DelayRunner : public engine::Component {};

  // Once per run: the host's runner, or one added to it.
  static void Initialize(engine::GameObject& host);
  // A negative length counts as 0.
  static void ConfigureCooldown(bool enabled, float seconds);

  // The ads manager, right before it shows an ad with a close action.
  static void NotifyFullscreenAdOpened();
  // The ads manager's close step: the flag goes off 1 s of real time later,
  // when the close time is recorded. Every report waits on its own. Without
  // a runner the flag goes off at once and no close time is recorded.
  static void NotifyFullscreenAdClosed();
  // The ads manager, when an ad it marked opened did not reach the screen
  // after all: the flag goes off at once and no close is recorded, since no
  // close will come for it.
  static void NotifyFullscreenAdNotShown();

  static bool IsFullscreenAdShowing();
  static float LastFullscreenAdCloseTime();
  // When the showing ad opened.
  static float FullscreenAdStartTime();

  // False, with a log line, while the cooldown runs; the showing flag plays
  // no part.
  static bool CanShowFullscreenAd();
  // 0 when the cooldown is off.
  static float RemainingCooldown();
  static bool ResolveCooldownEnabled();
  static float ResolveCooldownSeconds();

  // The remote text of `key`, trimmed, read as "true" or "false" in any letter
  // case. Anything else ("1", "yes"), a blank text, or a provider that is
  // missing or not ready gives `fallback`.
  static bool ResolveRemoteBool(const std::string& key, bool fallback);
  // The remote text of `key`, trimmed, read as a plain decimal number (point,
  // optional sign and exponent, no group separators) of 0 or more; anything
  // else (negative, infinite, not a number, "1,5", "0x10") gives `fallback`,
  // as do a blank text and a missing or unready provider.
  static float ResolveRemoteFloat(const std::string& key, float fallback);

  // False, with a log line, while a full-screen ad is marked showing.
  static bool CanShowAppOpenAd();
};

}  // namespace game
