// The full-screen flow from request to close, with a scripted ad kind: when
// the close action runs (exactly once, or never for a refused app-open
// request), whether the ad shows, and when the panel is dismissed and the
// hidden objects come back. Times are real seconds after the request.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/game/ads/AdsRootFixture.h"

using game::AdsAdapter;

namespace {

// An ad kind whose loads answer as scripted, shown the way the ads manager
// shows one: gone at show time, its close action runs at once; on screen, it
// is queued to the main thread when the player closes the ad.
struct ScriptedAd {
  // AtOnce and FailAtOnce settle inside the load call, Later and FailLater settle in answerBy, and
  // Never leaves the ad as it was set up.
  enum class Answer { AtOnce, FailAtOnce, Later, FailLater, Never };
  Answer answer = Answer::Never;
  float answerAt = 0;
  bool goneAtShow = false;
  bool loaded = false, failed = false, loading = false;
  int shows = 0;
  AdsAdapter::Action onScreen;

  // The steps capture this object by address, so the ad must stay alive and in place until the
  // flow has ended.
  AdsAdapter::FullscreenFlowSteps steps(const std::string& label) {
    AdsAdapter::FullscreenFlowSteps s;
    s.label = label;
    s.isReady = [this] { return loaded; };
    s.loadFailed = [this] { return failed; };
    s.load = [this] {
      // Only the two late answers mark the ad as loading; for the others answerBy returns early
      // and changes nothing.
      loading = answer == Answer::Later || answer == Answer::FailLater;
      loaded = answer == Answer::AtOnce;
      failed = answer == Answer::FailAtOnce;
    };
    s.show = [this](AdsAdapter::Action close) {
      if (goneAtShow || !loaded) {
        close();
        return;
      }
      ++shows;
      // A shown ad is used up, so a second show call would run its close action at once and not
      // raise the count.
      loaded = false;
      onScreen = std::move(close);
    };
    return s;
  }
  // Between frames, `t` seconds after the request.
  void answerBy(float t) {
    // The first frame at or past answerAt settles the load, and clearing the loading mark keeps
    // later frames from settling it again.
    if (!loading || t < answerAt) return;
    loading = false;
    (answer == Answer::Later ? loaded : failed) = true;
  }
  void closeOnScreen() {
    // The action is queued and not called here, so an ad closed after the frame at 2 s reports its
    // close in the next frame, at 2.25 s.
    if (onScreen) game::MainThreadDispatcher::Enqueue(std::move(onScreen));
    // The test loop calls this on every frame after the ad's end; emptying the action makes the
    // repeats do nothing.
    onScreen = nullptr;
  }
};

using Answer = ScriptedAd::Answer;

// Adds a provider and a sampler to the ads root fixture. Tests call look after each step, and it
// keeps the first moment at which each change was seen.
class FullscreenFlow : public AdsRoot {
 protected:
  void SetUp() override {
    AdsRoot::SetUp();
    manager = engine::GameObject::create("Ads Manager")->addComponent<SilentAdsManager>();
    FlowFacade::SetInstance(manager);
  }

  // Samples what the player sees since the request at `start`.
  void look() {
    const float t = now() - start;
    // The banner background coming on is taken as the sign that the panel was dismissed. Each case
    // switches it off beforehand, and only the first sighting is kept.
    if (bannerBg->activeSelf() && dismissedAt < 0) dismissedAt = t;
    if (!hud->activeSelf()) hudHidden = true;
    // A return counts only after the object was seen hidden, so a flow that never hides it leaves
    // -1.
    if (hud->activeSelf() && hudHidden && hudBackAt < 0) hudBackAt = t;
  }

  SilentAdsManager* manager = nullptr;
  float start = 0;
  float dismissedAt = -1;
  float hudBackAt = -1;
  bool hudHidden = false;
};

TEST_F(FullscreenFlow, EveryRequestClosesOnceAtItsMoment) {
  struct Case {
    const char* name;
    bool provider, online, ready;
    float preRoll, preLoadDelay;
    Answer answer;
    float answerAt;
    bool goneAtShow;
    float hideAt;     // the panel's own button, -1 never
    float adEndsAt;   // the player closes the ad on screen
    float closedAt;   // -1: never
    bool shown;
    float dismissedAt;  // -1: no panel
  };
  // Expected times fall on quarter-second frames. In the plain ready row the panel goes one frame
  // after its 1 s pre-roll, at 1.25, and the ad ended at 2 reports its close at 2.25. In the row
  // that loads in time the answer comes after the frame at 1, and the panel stays until the close
  // at 3.25.
  const Case cases[] = {
      {"no provider: at once", false, true, true, 1, 0, Answer::Never, 0, false, -1, -1, 0, false, -1},
      {"offline with nothing ready: at once, no panel", true, false, false, 1, 0, Answer::Never, 0, false, -1, -1, 0,
       false, -1},
      {"ready: asked for a frame later, closed after the ad", true, true, true, 1, 0, Answer::Never, 0, false, -1, 2,
       2.25f, true, 1.25f},
      {"ready but gone at the call point", true, true, true, 1, 0, Answer::Never, 0, true, -1, -1, 0.25f, false,
       0.25f},
      {"ready with a 5 s pre-roll: asked for with 3 s left", true, true, true, 5, 0, Answer::Never, 0, false, -1, 6,
       6.25f, true, 5.25f},
      {"loads in time: shown at once, the panel up until the ad ends", true, true, false, 1, 0, Answer::Later, 1,
       false, -1, 3, 3.25f, true, 3.25f},
      {"the load fails", true, true, false, 1, 0, Answer::FailLater, 1, false, -1, -1, 1.25f, false, 1.25f},
      {"still loading at the call point: gives up, a later load is not shown", true, true, false, 1, 0,
       Answer::Later, 3, false, -1, -1, 2.25f, false, 5.25f},
      {"the load answers at once with an ad", true, true, false, 1, 0, Answer::AtOnce, 0, false, -1, 3, 3.25f, true,
       3.25f},
      {"the load fails at once", true, true, false, 1, 0, Answer::FailAtOnce, 0, false, -1, -1, 0, false, 0},
      {"loaded half a second after the request", true, true, false, 1, 0.5f, Answer::AtOnce, 0, false, -1, 2, 2.25f,
       true, 2.25f},
      {"the panel's button before the call point", true, true, true, 5, 0, Answer::Never, 0, false, 1, -1, 1, false,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlowFacade::SetInstance(c.provider ? manager : nullptr);
    engine::Application::setInternetReachability(c.online ? engine::NetworkReachability::ViaCarrierDataNetwork
                                                          : engine::NetworkReachability::NotReachable);
    // All rows share one fixture, so the marks of the previous row must be wiped before the
    // request.
    bannerBg->setActive(false);
    dismissedAt = hudBackAt = -1;
    hudHidden = false;
    ScriptedAd ad;
    ad.answer = c.answer;
    ad.answerAt = c.answerAt;
    ad.goneAtShow = c.goneAtShow;
    ad.loaded = c.ready;
    AdsAdapter::FullscreenFlowSteps steps = ad.steps("Test ad");
    steps.countdownSeconds = c.preRoll;
    steps.preLoadDelaySeconds = c.preLoadDelay;
    std::vector<float> closes;
    // Both ways of ending write to the same list, so a flow that ends twice, or through both
    // actions, leaves two entries and fails the comparison.
    steps.onUnavailable = [&] { closes.push_back(now() - start); };

    start = now();
    facade->ShowFullscreenWithDelay(steps, [&] { closes.push_back(now() - start); });
    // Sampled before any frame runs, because a load that fails at once dismisses the panel within
    // the request, at time 0.
    look();
    // 32 frames are 8 s, well past the latest expected moment of 6.25 s, so a late second close
    // would be caught.
    for (int frame = 1; frame <= 32; ++frame) {
      eng.step(kFrame);
      const float t = now() - start;
      // The script acts after the step, so the flow can notice a load or a close in the following
      // frame at the earliest.
      ad.answerBy(t);
      // Exact comparison works because quarter seconds have exact float values; -1 never matches,
      // as time here is above zero.
      if (t == c.hideAt) countdown->HideCountDownPanel();
      if (c.adEndsAt >= 0 && t >= c.adEndsAt) ad.closeOnScreen();
      look();
    }
    EXPECT_EQ(closes, (c.closedAt < 0 ? std::vector<float>{} : std::vector<float>{c.closedAt}));
    EXPECT_EQ(ad.shows, c.shown ? 1 : 0);
    EXPECT_EQ(dismissedAt, c.dismissedAt);
    // The hidden objects come back with the dismissal (at once within the
    // request when the load fails there).
    EXPECT_EQ(hudBackAt, c.dismissedAt > 0 ? c.dismissedAt : -1);
    EXPECT_TRUE(hud->activeSelf());
    // The panel must be free again, or the next row's request would be refused.
    EXPECT_EQ(countdown->state(), game::CountdownController::CountState::Idle);
  }
}

TEST_F(FullscreenFlow, OneFlowAtATimeALaterRequestClosesAtOnceUnlessItIsAnAppOpenOne) {
  struct Case {
    const char* name;
    bool closeWhenRefused;
    std::vector<float> laterCloses;
  };
  const Case cases[] = {
      {"an interstitial request", true, {0}},
      {"an app-open request", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedAd first, later, next;
    first.loaded = later.loaded = next.loaded = true;
    std::vector<float> firstCloses, laterCloses, nextCloses;
    start = now();
    facade->ShowFullscreenWithDelay(first.steps("First ad"), [&] { firstCloses.push_back(now() - start); });
    AdsAdapter::FullscreenFlowSteps refused = later.steps("Later ad");
    // With this off, a refused request ends without running its close action, which is why the
    // app-open row expects an empty list.
    refused.closeWhenRefused = c.closeWhenRefused;
    // Made in the same frame as the first request. The expected close at 0 means the refusal runs
    // it inside this call.
    facade->ShowFullscreenWithDelay(refused, [&] { laterCloses.push_back(now() - start); });
    EXPECT_TRUE(log.contains("Later ad skipped: another full-screen ad is under way."));

    // Once the first request's panel is gone, the next one runs.
    for (int frame = 1; frame <= 24; ++frame) {
      eng.step(kFrame);
      const float t = now() - start;
      if (t == 2) first.closeOnScreen();
      // The first flow ended at 2.25, so this request is accepted. Its ad is on screen before 3.5,
      // is closed there and reports at 3.75.
      if (t == 3) facade->ShowFullscreenWithDelay(next.steps("Next ad"), [&] { nextCloses.push_back(now() - start); });
      if (t == 3.5f) next.closeOnScreen();
    }
    EXPECT_EQ(firstCloses, std::vector<float>{2.25f});
    EXPECT_EQ(laterCloses, c.laterCloses);
    EXPECT_EQ(nextCloses, std::vector<float>{3.75f});
    // The first and the next ad show once each; the refused one is checked separately below.
    EXPECT_EQ(first.shows + later.shows + next.shows, 2);
    EXPECT_EQ(later.shows, 0);
  }
}

TEST_F(FullscreenFlow, AThrowingCloseActionIsLoggedAndTheFlowGoesOn) {
  ScriptedAd ad;
  ad.loaded = true;
  // An ad gone at show time runs the close action inside the show step, so the exception is thrown
  // right into the flow.
  ad.goneAtShow = true;
  facade->ShowFullscreenWithDelay(ad.steps("Test ad"), [] { throw std::runtime_error("caller failed"); });
  eng.step(kFrame);
  // The exception has to be caught and logged, and the clean-up after it must still run: panel
  // idle, hidden objects back.
  EXPECT_EQ(log.count(engine::LogLevel::Exception, "caller failed"), 1);
  EXPECT_EQ(countdown->state(), game::CountdownController::CountState::Idle);
  EXPECT_TRUE(hud->activeSelf());
}

TEST_F(FullscreenFlow, WithoutAPanelRequestsEndAtOnceWithOneWarning) {
  facade->adsLoadingPanel = nullptr;
  int closes = 0;
  // Two requests, because the warning must appear once in total while each request still gets its
  // own ending.
  for (int i = 0; i < 2; ++i) {
    // The ad dies at the end of each round, which works only because the request ends within its
    // own call.
    ScriptedAd ad;
    ad.loaded = true;
    AdsAdapter::FullscreenFlowSteps steps = ad.steps("Test ad");
    // Without a panel this action is the one that runs; the close action passed below is empty and
    // counts nothing.
    steps.onUnavailable = [&closes] { ++closes; };
    facade->ShowFullscreenWithDelay(steps, [] {});
  }
  EXPECT_EQ(closes, 2);
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "[AdsAdapter] No countdown panel (adsLoadingPanel) set"), 1);
  EXPECT_TRUE(hud->activeSelf());
}

}  // namespace
