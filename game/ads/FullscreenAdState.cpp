/*
 * Keeps one record of full-screen ads for the engine and answers two separate questions from it.
 * Opened, closed and not-shown reports drive the showing flag, which alone decides whether an
 * app-open ad may appear. The close time, written by the delayed close sequence, feeds the
 * cooldown, which alone decides whether CanShowFullscreenAd agrees. Cooldown values are resolved
 * at each question: usable remote text wins, otherwise the configured default. Initialize has to
 * run first, or a close report finds no runner for its delay.
 */
#include "game/ads/FullscreenAdState.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "game/ads/MonetizationKeys.h"
#include "game/ads/detail/LogText.h"
#include "game/startup/FirebaseManager.h"

namespace game {

namespace {

struct State {
  // Read by the SDK's foreground callback.
  std::atomic<bool> fullscreenAdShowing{false};
  // Stays as it is after the ad closes; the next opening overwrites it.
  float fullscreenAdStartTime = 0;
  // Empty until Initialize, and a close report then takes its immediate path.
  engine::Ref<FullscreenAdState::DelayRunner> runner;
  bool initialized = false;
  bool defaultCooldownEnabled = false;
  float defaultCooldownSeconds = 0;
  // Long ago, so the first cooldown has run out.
  float lastFullscreenAdCloseTime = -1e9f;
};

State& state() { return engine::engineState<State>(); }

float now() { return engine::Time::realtimeSinceStartup(); }

std::string_view trimmed(std::string_view text) {
  // The parameter is unsigned because isspace is undefined for negative char values, which
  // non-ASCII bytes can be.
  const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && space(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && space(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The four-iterator form of equal also compares lengths, so "true" does not match a longer text
// that starts with it.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

// The trimmed remote text, or empty when there is none to read.
std::string remoteText(const std::string& key) {
  IRemoteConfigProvider* provider = FirebaseManager::RemoteConfigProvider();
  // An unready provider gives the same empty text as a blank value, which sends both resolvers to
  // their fallback.
  if (!provider || !provider->IsReady()) return {};
  return std::string(trimmed(provider->GetRemoteString(key)));
}

bool digit(char c) { return c >= '0' && c <= '9'; }

// [+-] (digits [. digits] | . digits) [(e|E) [+-] digits], nothing else.
bool plainDecimal(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  // Counts digits on both sides of the point together, so ".5" and "5." pass while a lone "." or
  // sign fails.
  std::size_t digits = 0;
  while (i < s.size() && digit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && digit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < s.size() && digit(s[i])) ++i, ++exponent;
    // An exponent mark needs digits of its own: "1e" and "1e+" are refused.
    if (exponent == 0) return false;
  }
  // Leftover characters refuse the text: "1,5" stops at index 1 of 3.
  return i == s.size();
}

// The cooldown counts from the end of this wait, not from the close report. A close reported at
// 100 s is recorded at 101 s, so a 30 s cooldown ends at 131 s.
engine::Sequence delayedClose() {
  co_await engine::WaitForSecondsRealtime{1.0f};
  State& s = state();
  s.fullscreenAdShowing.store(false);
  s.lastFullscreenAdCloseTime = now();
  engine::log::info("[FullscreenAdState] Fullscreen ad closed now it is safe to display app open ad...");
}

}  // namespace

void FullscreenAdState::Initialize(engine::GameObject& host) {
  State& s = state();
  // A second call changes nothing, even with another host; the first runner stays.
  if (s.initialized) return;
  s.initialized = true;
  DelayRunner* runner = host.getComponent<DelayRunner>();
  s.runner = runner ? runner : host.addComponent<DelayRunner>();
}

void FullscreenAdState::ConfigureCooldown(bool enabled, float seconds) {
  State& s = state();
  s.defaultCooldownEnabled = enabled;
  // The argument order matters for NaN: the comparison is false, so max returns its first
  // argument, 0.
  s.defaultCooldownSeconds = std::max(0.0f, seconds);
  engine::log::info(std::string("[FullscreenAdState] Cooldown defaults set: enabled=") + ads_detail::boolText(enabled) +
                    ", seconds=" + ads_detail::numberText(s.defaultCooldownSeconds));
}

void FullscreenAdState::NotifyFullscreenAdOpened() {
  State& s = state();
  s.fullscreenAdShowing.store(true);
  s.fullscreenAdStartTime = now();
  engine::log::info("[FullscreenAdState] Fullscreen ad opened");
}

void FullscreenAdState::NotifyFullscreenAdClosed() {
  State& s = state();
  DelayRunner* runner = s.runner.get();
  // A runner that cannot run a sequence would leave the flag on for good.
  if (runner && runner->isActiveAndEnabled()) {
    // The sequence runs on the runner component, so it depends on that component living through
    // the delay.
    runner->startSequence(delayedClose());
    return;
  }
  s.fullscreenAdShowing.store(false);
}

void FullscreenAdState::NotifyFullscreenAdNotShown() {
  state().fullscreenAdShowing.store(false);
  engine::log::info("[FullscreenAdState] Fullscreen ad not shown");
}

bool FullscreenAdState::IsFullscreenAdShowing() { return state().fullscreenAdShowing.load(); }
float FullscreenAdState::LastFullscreenAdCloseTime() { return state().lastFullscreenAdCloseTime; }
float FullscreenAdState::FullscreenAdStartTime() { return state().fullscreenAdStartTime; }

bool FullscreenAdState::CanShowFullscreenAd() {
  const float remaining = RemainingCooldown();
  if (remaining <= 0) return true;
  engine::log::info("[FullscreenAdState] Cooldown active, blocking fullscreen ad. Remaining: " +
                    ads_detail::oneDecimal(remaining) + "s");
  return false;
}

// With a close at 100 s and a 30 s cooldown, 112 s gives 18 and anything from 130 s on gives 0.
// Before the first recorded close the elapsed time is about 1e9 s, which outlasts an ordinary
// cooldown.
float FullscreenAdState::RemainingCooldown() {
  if (!ResolveCooldownEnabled()) return 0;
  const float since = now() - state().lastFullscreenAdCloseTime;
  return std::max(0.0f, ResolveCooldownSeconds() - since);
}

bool FullscreenAdState::ResolveCooldownEnabled() {
  return ResolveRemoteBool(MonetizationKeys::FullscreenCooldownEnabled, state().defaultCooldownEnabled);
}

float FullscreenAdState::ResolveCooldownSeconds() {
  return ResolveRemoteFloat(MonetizationKeys::FullscreenCooldownSeconds, state().defaultCooldownSeconds);
}

bool FullscreenAdState::ResolveRemoteBool(const std::string& key, bool fallback) {
  const std::string value = remoteText(key);
  // Empty text equals neither word and so reaches the fallback without a test of its own.
  if (equalsIgnoringCase(value, "true")) return true;
  if (equalsIgnoringCase(value, "false")) return false;
  return fallback;
}

float FullscreenAdState::ResolveRemoteFloat(const std::string& key, float fallback) {
  const std::string value = remoteText(key);
  // Checked first because from_chars would also accept words such as "inf" and "nan". Passing it
  // also means there is at least one digit, so front() below has a character to read.
  if (!plainDecimal(value)) return fallback;
  // from_chars takes no leading plus.
  std::string_view digits(value);
  if (digits.front() == '+') digits.remove_prefix(1);
  float number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The shape check says nothing of size: "1e99" passes it but is out of range for float, so
  // from_chars reports an error and the fallback is used.
  if (error != std::errc() || end != digits.data() + digits.size()) return fallback;
  if (!std::isfinite(number) || number < 0) return fallback;
  return number;
}

bool FullscreenAdState::CanShowAppOpenAd() {
  if (IsFullscreenAdShowing()) {
    engine::log::info("full screen content is being displayed, it is not safe to show app open ad... 3");
    return false;
  }
  engine::log::info("full screen content is not being displayed, it is safe to show app open ad... 1");
  return true;
}

}  // namespace game
