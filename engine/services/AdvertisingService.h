#pragma once
// The simulated advertising service. It starts up with a completion, loads
// full-screen ads and banners as each ad unit is scripted (every unit not
// scripted fills), logs every load request, reports the application's
// foreground and background changes (from the window's focus and foreground
// events), and shows full-screen ads as test ads the engine draws: a labelled
// panel with a close button and, for the kinds with a reward, a countdown to
// the reward. Answers and events arrive through callbacks(): inside the call,
// on the service's worker thread, or held for a test to release.
//
// One per engine (instance() is the current engine's, kept across scene
// loads); any thread, except what is marked main thread.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/services/AdEvent.h"
#include "engine/services/AdTypes.h"
#include "engine/services/ServiceCallbacks.h"

namespace engine {

class FullScreenAd;
class GameObject;
class BannerView;
namespace services_detail {
class TestAdPanel;
}

class AdvertisingService {
 public:
  static AdvertisingService& instance();

  AdvertisingService();
  ~AdvertisingService();
  AdvertisingService(const AdvertisingService&) = delete;
  AdvertisingService& operator=(const AdvertisingService&) = delete;

  ServiceCallbacks& callbacks() { return callbacks_; }

  // Start-up: Succeed answers ready, Fail answers not ready with the scripted
  // text, Never does not answer.
  void initialize(std::function<void(const AdStartStatus&)> done);
  void scriptStart(ScriptedOutcome outcome, std::string failure = "Start-up failed: no network");
  int initializeCalls() const;

  // What an ad unit's loads and shows do from now on.
  void scriptAdUnit(const std::string& adUnitId, AdUnitScript script);
  AdUnitScript scriptOf(const std::string& adUnitId) const;
  // How long a rewarded test ad counts before it rewards (real seconds).
  void setRewardCountdownSeconds(float seconds);
  float rewardCountdownSeconds() const;

  // Every load request in order, banners included.
  std::vector<AdRequestRecord> requests() const;
  int requestCount(const std::string& adUnitId) const;

  // The application came to the foreground or went to the background.
  AdEvent<AppState> onAppStateChanged;
  AppState appState() const;

  // Main thread. The full-screen ad on screen, or null.
  std::shared_ptr<FullScreenAd> showingAd() const;
  // The test ad's close button: the ad leaves the screen and raises its closed
  // event. False when nothing shows.
  bool closeShowingAd();
  // A tap on the test ad: its clicked event. False when nothing shows.
  bool clickShowingAd();
  // Seconds before the showing ad rewards; 0 once it has, or for a kind
  // without a reward.
  float rewardSecondsLeft() const;
  // The test ad's object while one shows (null without an engine).
  GameObject* testAdObject() const;

  // Back to a fresh service: inline answers, nothing scripted, an empty log,
  // nothing on screen. Held answers are dropped; the worker is waited for.
  void reset();

 private:
  friend class FullScreenAd;
  friend class BannerView;
  friend class services_detail::TestAdPanel;

  // Answers a load with the ad's response information (when it fills) and an
  // error (when it carries one).
  using LoadAnswer = std::function<void(AdvertisingService&, std::optional<ResponseInfo>, std::optional<AdError>)>;
  void loadFullScreen(AdKind kind, const std::string& adUnitId, LoadAnswer answer);
  // A banner's load: the unit's script, after the request is logged.
  AdUnitScript logRequest(AdKind kind, const std::string& adUnitId);
  ResponseInfo nextResponse(const std::string& adUnitId);
  void present(const std::shared_ptr<FullScreenAd>& ad, std::function<void(const AdReward&)> onReward);
  void takeOffScreen(const FullScreenAd& ad);
  // The test ad's frame: counts the reward down by `dt` real seconds.
  void advanceShowing(float dt);
  void removeTestAd();
  void feedAppState();
  std::weak_ptr<const bool> aliveToken() const { return alive_; }

  mutable std::mutex mutex_;
  ScriptedOutcome startOutcome_ = ScriptedOutcome::Succeed;
  std::string startFailure_ = "Start-up failed: no network";
  int initializeCalls_ = 0;
  std::map<std::string, AdUnitScript> scripts_;
  std::vector<AdRequestRecord> requests_;
  int responses_ = 0;
  float rewardCountdown_ = 5.0f;  // real seconds
  AppState appState_ = AppState::Foreground;
  std::vector<int> appEventIds_;

  // Main thread: what is on screen.
  struct Showing {
    std::shared_ptr<FullScreenAd> ad;
    std::function<void(const AdReward&)> onReward;
    bool rewards = false;
    float rewardLeft = 0;
    Ref<GameObject> panel;
  };
  std::optional<Showing> showing_;

  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
  ServiceCallbacks callbacks_;  // last, so its worker ends before the rest goes
};

}  // namespace engine
