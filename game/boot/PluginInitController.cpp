/*
 * Each step moves the bar, kicks off one subsystem and then polls a condition once a frame through
 * WaitFor until it holds or its time runs out. Consent reports through a callback that sets a
 * shared flag, while the remote configuration and the ads SDK are read from static state of their
 * managers. The order is fixed: consent ends or times out before Firebase starts, and the ads root
 * wakes last. The minimum display time counts from _startTime, which start() sets before it
 * launches the sequence.
 */
#include "game/boot/PluginInitController.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "game/ads/AdMobAdsManager.h"
#include "game/boot/ConsentController.h"
#include "game/startup/FirebaseManager.h"

namespace game {

namespace {

// The shortest text that reads back as the same number: 30 as "30", 7.5 as "7.5".
std::string shortest(float value) {
  // to_chars writes no terminating zero, so the string is built from the range up to the returned
  // end.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

std::string oneDecimal(float value) {
  char text[32];
  // snprintf cuts off what does not fit, so a huge value is shortened and never runs past the
  // buffer. 2.34 gives "2.3".
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}

}  // namespace

void PluginInitController::start() {
  // Read before it is overridden, or onDestroy would have nothing to put back.
  _prevSleepTimeout = engine::Screen::sleepTimeout();
  engine::Screen::setSleepTimeout(engine::Screen::kNeverSleep);
  _startTime = engine::Time::realtimeSinceStartup();
  started_ = true;
  startSequence(RunBootSequence());
}

void PluginInitController::onDestroy() {
  // Destroyed before start(), the component has saved no setting and must leave the screen's
  // alone.
  if (!started_) return;
  engine::Screen::setSleepTimeout(_prevSleepTimeout == 0 ? engine::Screen::kSystemSetting : _prevSleepTimeout);
}

void PluginInitController::SetProgress(float value) {
  if (loadingSlider) loadingSlider->setValue(value);
}

engine::Sequence PluginInitController::RunBootSequence() {
  // Everything that lives across a wait sits at the top of the sequence:
  // GCC 12 destroys a variable of an inner block twice when the block holds
  // a co_await.
  const auto consentDone = std::make_shared<bool>(false);
  const std::function<bool()> consentGathered = [consentDone] { return *consentDone; };
  const std::function<bool()> analyticsSettled = [] {
    // A failed init counts as settled, so it does not use up the whole time-out. A null provider
    // only means "not yet" and is asked for again next frame.
    if (FirebaseManager::InitFailed()) return true;
    IRemoteConfigProvider* provider = FirebaseManager::RemoteConfigProvider();
    return provider && provider->IsReady();
  };
  const std::function<bool()> adsReady = [] { return AdMobAdsManager::SdkInitialized(); };

  SetProgress(0.1f);
  if (consentController) {
    // The callback owns a share of the flag, so an answer that comes after the time-out still
    // writes to live memory.
    consentController->RunConsentFlow([consentDone] { *consentDone = true; });
    co_await WaitFor(consentGathered, consentTimeoutSeconds, "Consent");
  } else {
    engine::log::warning("[PluginInit] No ConsentController assigned \xE2\x80\x94 skipping consent step.", this);
  }

  SetProgress(0.4f);
  if (firebaseManager) {
    firebaseManager->StartInit();
    co_await WaitFor(analyticsSettled, firebaseTimeoutSeconds, "Firebase");
  } else {
    engine::log::warning("[PluginInit] No FirebaseManager assigned \xE2\x80\x94 skipping Firebase step.", this);
  }

  SetProgress(0.7f);
  if (adsAdapterRoot) {
    adsAdapterRoot->setActive(true);
    co_await WaitFor(adsReady, adsTimeoutSeconds, "Ads SDK");
  } else {
    engine::log::warning("[PluginInit] No AdsAdapter root assigned \xE2\x80\x94 skipping ads step.", this);
  }
  // The bar stops short of full while the rest of the minimum time passes: with 1 s asked for and
  // 0.4 s spent, the loop below waits about 0.6 s more.
  SetProgress(0.95f);

  while (engine::Time::realtimeSinceStartup() - _startTime < minDisplaySeconds) co_await engine::NextFrame{};

  SetProgress(1.0f);
  engine::log::info("[PluginInit] Boot sequence complete. Loading next scene.", this);
  if (!nextSceneName.empty())
    engine::sceneManager().loadScene(nextSceneName);
  else
    engine::sceneManager().loadScene(nextSceneBuildIndex);
}

engine::Sequence PluginInitController::WaitFor(const std::function<bool()>& condition, float timeoutSeconds,
                                               const char* stepName) {
  float t = 0;
  // The condition is tested before the first wait, so a step that is already done costs no frame.
  while (!condition() && t < timeoutSeconds) {
    // Real time, so a time scale of 0 does not hold the boot.
    t += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame{};
  }
  // Asked again instead of judged by t, so a condition that comes true just as the time runs out
  // is logged as done.
  if (condition())
    engine::log::info(std::string("[PluginInit] ") + stepName + " step done in " + oneDecimal(t) + "s.", this);
  else
    engine::log::warning(std::string("[PluginInit] ") + stepName + " step timed out after " + shortest(timeoutSeconds) +
                             "s \xE2\x80\x94 continuing anyway.",
                         this);
}

}  // namespace game
