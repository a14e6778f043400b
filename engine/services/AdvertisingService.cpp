/*
 * Answers start-up and ad loads from scripts and keeps at most one full-screen ad on screen, in
 * showing_. present() fills showing_, advanceShowing() counts its reward down, and
 * closeShowingAd() or takeOffScreen() empties it. Scripts, counters and the request log are
 * guarded by mutex_, while showing_ has no lock and belongs to the main thread. Answers and ad
 * events are posted to callbacks_ with mutex_ released.
 */
#include "engine/services/AdvertisingService.h"

#include <algorithm>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/AppEvents.h"
#include "engine/services/FullScreenAd.h"
#include "engine/services/detail/TestAdPanel.h"

namespace engine {

namespace {

// reset() restores this value. Keep it equal to the header's initial rewardCountdown_, or a reset
// service would count differently from a new one.
constexpr float kDefaultRewardCountdown = 5.0f;

// An empty string is blank too, because the search then finds nothing and returns npos.
bool blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// A player who switches to another window has left the game as surely as one
// who minimises it.
AppState currentAppState() {
  return AppEvents::isForeground() && Application::isFocused() ? AppState::Foreground : AppState::Background;
}

bool rewards(AdKind kind) { return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial; }

}  // namespace

AdvertisingService& AdvertisingService::instance() { return engineState<AdvertisingService>(); }

AdvertisingService::AdvertisingService() : appState_(currentAppState()) {
  // appState_ is already set from the real state, so the first event is compared with that and not
  // with a default. The ids are kept because both handlers capture this and must be removed before
  // the service goes.
  appEventIds_.push_back(AppEvents::onFocus([this](bool) { feedAppState(); }));
  appEventIds_.push_back(AppEvents::onForeground([this](bool) { feedAppState(); }));
}

AdvertisingService::~AdvertisingService() {
  for (int id : appEventIds_) AppEvents::remove(id);
}

void AdvertisingService::initialize(std::function<void(const AdStartStatus&)> done) {
  ScriptedOutcome outcome;
  std::string failure;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    ++initializeCalls_;
    // The script is copied under the lock, so a later scriptStart() does not change an answer that
    // is already on its way.
    outcome = startOutcome_;
    failure = startFailure_;
  }
  if (outcome == ScriptedOutcome::Never) return;
  // Posted after the lock is released: an inline answer runs inside this call and may call back
  // into the service, which would lock the same non-recursive mutex again.
  callbacks_.post([done = std::move(done), outcome, failure] {
    AdStartStatus status;
    if (outcome == ScriptedOutcome::Fail) {
      status.ready = false;
      status.description = failure;
    } else {
      status.description = "Simulated adapter ready";
    }
    if (done) done(status);
  });
}

void AdvertisingService::scriptStart(ScriptedOutcome outcome, std::string failure) {
  std::lock_guard<std::mutex> hold(mutex_);
  startOutcome_ = outcome;
  startFailure_ = std::move(failure);
}

int AdvertisingService::initializeCalls() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return initializeCalls_;
}

void AdvertisingService::scriptAdUnit(const std::string& adUnitId, AdUnitScript script) {
  std::lock_guard<std::mutex> hold(mutex_);
  scripts_[adUnitId] = std::move(script);
}

AdUnitScript AdvertisingService::scriptOf(const std::string& adUnitId) const {
  std::lock_guard<std::mutex> hold(mutex_);
  // find() rather than operator[], so that asking about an unscripted unit adds no entry. The
  // result is a copy, usable without the lock.
  auto it = scripts_.find(adUnitId);
  return it == scripts_.end() ? AdUnitScript{} : it->second;
}

void AdvertisingService::setRewardCountdownSeconds(float seconds) {
  std::lock_guard<std::mutex> hold(mutex_);
  // Negative values become 0, which pays the reward on the first advanceShowing() call. present()
  // copies the length, so an ad already showing keeps its old countdown.
  rewardCountdown_ = std::max(0.0f, seconds);
}

float AdvertisingService::rewardCountdownSeconds() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return rewardCountdown_;
}

std::vector<AdRequestRecord> AdvertisingService::requests() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return requests_;
}

int AdvertisingService::requestCount(const std::string& adUnitId) const {
  std::lock_guard<std::mutex> hold(mutex_);
  return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                        [&](const AdRequestRecord& r) { return r.adUnitId == adUnitId; }));
}

AppState AdvertisingService::appState() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return appState_;
}

void AdvertisingService::feedAppState() {
  const AppState now = currentAppState();
  {
    std::lock_guard<std::mutex> hold(mutex_);
    // Focus and foreground events can both report one switch away; the second finds the state
    // unchanged and stops here, so listeners hear of each change once.
    if (now == appState_) return;
    appState_ = now;
  }
  callbacks_.post([this, now] { onAppStateChanged.raise(now); });
}

AdUnitScript AdvertisingService::logRequest(AdKind kind, const std::string& adUnitId) {
  std::lock_guard<std::mutex> hold(mutex_);
  requests_.push_back({kind, adUnitId});
  // The lookup is repeated here instead of calling scriptOf(), which would lock mutex_ a second
  // time on this thread.
  auto it = scripts_.find(adUnitId);
  return it == scripts_.end() ? AdUnitScript{} : it->second;
}

ResponseInfo AdvertisingService::nextResponse(const std::string& adUnitId) {
  std::lock_guard<std::mutex> hold(mutex_);
  // Numbers are used up only by loads that carry an ad: Fill, Error, Both in turn on a new service
  // give sim-1, no id, sim-2.
  return {"sim-" + std::to_string(++responses_), adUnitId};
}

void AdvertisingService::loadFullScreen(AdKind kind, const std::string& adUnitId, LoadAnswer answer) {
  const AdUnitScript script = logRequest(kind, adUnitId);
  // A blank id is still in the request log, but it is answered with code 8 before the script is
  // looked at, even if that says Never.
  if (blank(adUnitId)) {
    callbacks_.post([this, answer = std::move(answer)] { answer(*this, std::nullopt, AdError{8, "Invalid ad unit id."}); });
    return;
  }
  std::optional<ResponseInfo> info;
  std::optional<AdError> error;
  switch (script.load) {
    case AdLoadOutcome::Never: return;
    // Both optionals stay empty, yet the answer is still posted; only Never leaves the caller
    // waiting.
    case AdLoadOutcome::Neither: break;
    case AdLoadOutcome::Fill: info = nextResponse(adUnitId); break;
    case AdLoadOutcome::Error: error = script.loadError; break;
    case AdLoadOutcome::Both:
      info = nextResponse(adUnitId);
      error = script.loadError;
      break;
  }
  callbacks_.post([this, answer = std::move(answer), info, error] { answer(*this, info, error); });
}

void AdvertisingService::present(const std::shared_ptr<FullScreenAd>& ad,
                                 std::function<void(const AdReward&)> onReward) {
  const auto fail = [this, &ad](AdError error) {
    // The job holds its own copy of the shared pointer, which keeps the ad alive until it runs.
    // The ad may be destroyed in between, hence the check inside the job.
    callbacks_.post([ad, error] {
      if (!ad->isDestroyed()) ad->onFullScreenContentFailed.raise(error);
    });
  };
  if (ad->isDestroyed()) {
    log::warning("A destroyed ad cannot be shown");
    return;
  }
  // Tested before showing_, so presenting the ad that is on screen a second time reports code 2,
  // not 4.
  if (ad->shown_.load()) return fail({2, "The ad has already been shown."});
  if (showing_) return fail({4, "Another full-screen ad is showing."});
  const AdUnitScript script = scriptOf(ad->adUnitId());
  // Leaves shown_ false, so the same ad can be presented again once its script allows it.
  if (script.failToShow) return fail(script.showError);

  ad->shown_.store(true);
  Showing s;
  s.ad = ad;
  s.onReward = std::move(onReward);
  s.rewards = rewards(ad->kind());
  s.rewardLeft = s.rewards ? rewardCountdownSeconds() : 0.0f;
  showing_ = std::move(s);
  if (Engine::current()) showing_->panel = services_detail::TestAdPanel::build(*this, *ad, showing_->rewards);
  // One job raises all three events, which fixes their order: opened, impression, paid. The paid
  // value is the one scripted at the time of the show.
  callbacks_.post([ad, paid = script.paid] {
    if (ad->isDestroyed()) return;
    ad->onFullScreenContentOpened.raise();
    ad->onImpressionRecorded.raise();
    ad->onPaid.raise(paid);
  });
}

void AdvertisingService::advanceShowing(float dt) {
  if (!showing_ || !showing_->rewards) return;
  // With 5 seconds and steps of 2, the rest goes 3, 1, -1; the third step sets it to 0 and posts
  // the reward.
  showing_->rewardLeft -= dt;
  if (showing_->rewardLeft > 0) return;
  showing_->rewardLeft = 0;
  showing_->rewards = false;  // once per show
  callbacks_.post([ad = showing_->ad, onReward = std::move(showing_->onReward),
                   reward = scriptOf(showing_->ad->adUnitId()).reward] {
    if (!ad->isDestroyed() && onReward) onReward(reward);
  });
}

float AdvertisingService::rewardSecondsLeft() const { return showing_ ? showing_->rewardLeft : 0.0f; }

std::shared_ptr<FullScreenAd> AdvertisingService::showingAd() const { return showing_ ? showing_->ad : nullptr; }

GameObject* AdvertisingService::testAdObject() const { return showing_ ? showing_->panel.get() : nullptr; }

bool AdvertisingService::closeShowingAd() {
  if (!showing_) return false;
  // The ad is copied out first because reset() drops the reference in showing_. The panel must go
  // before that too, as removeTestAd() finds it through showing_.
  std::shared_ptr<FullScreenAd> ad = showing_->ad;
  removeTestAd();
  showing_.reset();
  callbacks_.post([ad] {
    if (!ad->isDestroyed()) ad->onFullScreenContentClosed.raise();
  });
  return true;
}

bool AdvertisingService::clickShowingAd() {
  if (!showing_) return false;
  callbacks_.post([ad = showing_->ad] {
    if (!ad->isDestroyed()) ad->onClicked.raise();
  });
  return true;
}

void AdvertisingService::takeOffScreen(const FullScreenAd& ad) {
  // Compares identity, so an ad that is not the one on screen cannot take another's panel away.
  // Unlike closeShowingAd(), this raises no closed event.
  if (!showing_ || showing_->ad.get() != &ad) return;
  removeTestAd();
  showing_.reset();
}

void AdvertisingService::removeTestAd() {
  if (showing_ && showing_->panel) engine::destroy(showing_->panel.get());
}

void AdvertisingService::reset() {
  // Waits before mutex_ is taken below, since a job still running may need that mutex and the wait
  // would then never end.
  callbacks_.waitIdle();
  callbacks_.dropHeld();
  callbacks_.setMode(CallbackMode::Inline);
  removeTestAd();
  showing_.reset();
  // Drops the listeners of the service's users; its own AppEvents handlers stay registered, so
  // state changes are still followed.
  onAppStateChanged.clear();
  std::lock_guard<std::mutex> hold(mutex_);
  startOutcome_ = ScriptedOutcome::Succeed;
  startFailure_ = "Start-up failed: no network";
  initializeCalls_ = 0;
  scripts_.clear();
  requests_.clear();
  responses_ = 0;
  rewardCountdown_ = kDefaultRewardCountdown;
  appState_ = currentAppState();
}

}  // namespace engine
