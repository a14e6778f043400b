/*
 * Runs the rewarded interstitial controller against the fixture's scripted ad service and compares
 * the exact log lines it writes. A test takes a mark in the log, drives the controller and calls
 * settle() before it compares the lines written since that mark. The status object is checked
 * beside the log, because the controller switches it on after a load and off when the ad is shown.
 */
#include <string>
#include <utility>
#include <vector>

#include "game/ads/RewardedInterstitialAdController.h"
#include "tests/game/ads/AdControllerFixture.h"

using Lines = std::vector<std::string>;

namespace {

struct TestRewardedInterstitial : game::RewardedInterstitialAdController {
  void SetAdUnitId(std::string id) { adUnitId = std::move(id); }
};

}  // namespace

class RewardedInterstitialController : public AdControllers {
 protected:
  TestRewardedInterstitial* controller(const std::string& id) {
    status = engine::GameObject::create("Ad Loaded");
    // Starts inactive, so a status found active later was switched on by the controller.
    status->setActive(false);
    auto* c = holder->addComponent<TestRewardedInterstitial>();
    c->AdLoadedStatus = status;
    c->SetAdUnitId(id);
    return c;
  }
  engine::GameObject* status = nullptr;
};
RACER_AD_DELIVERIES(RewardedInterstitialController);

TEST_P(RewardedInterstitialController, WithoutAnIdentifierEveryLoadEndsInTheMissingError) {
  auto* c = controller("");
  const std::size_t from = mark();
  c->LoadAd();
  settle();
  EXPECT_EQ(lines(from), (Lines{"Loading rewarded interstitial ad.", "E rewarded Ad Unit ID missing."}));
  // The missing identifier has to be caught before the service is asked, so no request may be
  // recorded.
  EXPECT_TRUE(sdk.requests().empty());
}

TEST_P(RewardedInterstitialController, ALoadedAdShowsTheStatusRewardsAndLogsWithoutItsIdentifier) {
  sdk.scriptAdUnit("ri-1", {.paid = {40, "GBP"}});
  auto* c = controller("ri-1");
  std::size_t from = mark();
  c->LoadAd();
  settle();
  EXPECT_EQ(lines(from), (Lines{"Loading rewarded interstitial ad.",
                                "Rewarded interstitial ad loaded with response : "
                                "{ResponseId: sim-1, AdUnitId: ri-1, Adapter: simulated}"}));
  EXPECT_TRUE(status->activeSelf());
  from = mark();
  c->ShowAd();
  EXPECT_FALSE(status->activeSelf());
  // Leaves the ad open for a second before the click, in line with the expected order: impression,
  // payment and reward come ahead of the click.
  eng.runSeconds(1.0f);
  sdk.clickShowingAd();
  settle();
  sdk.closeShowingAd();
  settle();
  EXPECT_EQ(lines(from), (Lines{"Rewarded interstitial ad full screen content opened.",
                                "Rewarded interstitial ad recorded an impression.",
                                "Rewarded interstitial ad paid 40 GBP.", "Rewarded interstitial ad rewarded : 10",
                                "Rewarded interstitial ad was clicked.",
                                "Rewarded interstitial ad full screen content closed."}));
  EXPECT_EQ(sdk.requestCount("ri-1"), 1);  // nothing after a close
  from = mark();
  c->DestroyAd();
  c->ShowAd();
  EXPECT_EQ(lines(from), (Lines{"Destroying rewarded interstitial ad.", "E Rewarded interstitial ad is not ready yet."}));
  EXPECT_FALSE(status->activeSelf());
}

TEST_P(RewardedInterstitialController, FailedLoadsAreErrors) {
  sdk.scriptAdUnit("ri-1", {.load = engine::AdLoadOutcome::Error});
  auto* c = controller("ri-1");
  c->LoadAd();
  // Replaces the script for the same identifier while the first load is still unanswered. The
  // first load still reports its own error, so a load keeps the outcome scripted when it was asked
  // for.
  sdk.scriptAdUnit("ri-1", {.load = engine::AdLoadOutcome::Neither});
  c->LoadAd();
  // Taken after both LoadAd calls, which keeps their own "Loading" lines out of the comparison and
  // leaves just the two answers.
  const std::size_t from = mark();
  settle();
  EXPECT_EQ(lines(from), (Lines{"E Rewarded interstitial ad failed to load an ad with error : Code 3: No fill.",
                                "E Unexpected error: Rewarded interstitial load event fired with null ad and null error."}));
  EXPECT_FALSE(status->activeSelf());
}
