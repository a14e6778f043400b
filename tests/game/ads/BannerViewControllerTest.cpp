/*
 * Checks the banner controller by the log lines it writes and the requests the simulated SDK
 * counts, once per way of delivering callbacks. A test makes a controller on the shared holder,
 * marks the log, acts, and calls settle() to let the SDK's answers arrive before comparing the
 * lines since the mark. The controller keeps one view across loads: the first load creates it and
 * DestroyAd lets it go.
 */
#include <string>
#include <utility>
#include <vector>

#include "game/ads/BannerViewController.h"
#include "tests/game/ads/AdControllerFixture.h"

using engine::AdLoadOutcome;
using Lines = std::vector<std::string>;

namespace {

struct TestBanner : game::BannerViewController {
  void SetAdUnitId(std::string id) { adUnitId = std::move(id); }
};

}  // namespace

class BannerController : public AdControllers {
 protected:
  TestBanner* banner(const std::string& id) {
    auto* b = holder->addComponent<TestBanner>();
    b->SetAdUnitId(id);
    return b;
  }
};
RACER_AD_DELIVERIES(BannerController);

// Each of the four calls has to notice the missing view before it logs; a line written ahead of
// that check would fail here.
TEST_P(BannerController, BeforeTheFirstLoadNothingHappensAndNothingIsLogged) {
  TestBanner* b = banner("banner-1");
  const std::size_t from = mark();
  b->ShowAd();
  b->HideAd();
  b->DestroyAd();
  b->LogResponseInfo();
  EXPECT_TRUE(lines(from).empty());
  EXPECT_FALSE(b->_bannerView);
}

// LoadAd does not stop when creation fails: it logs its loading line and then a second error for
// the missing view. No request goes out.
TEST_P(BannerController, AnEmptyIdentifierCreatesNoView) {
  TestBanner* b = banner("");
  const std::size_t from = mark();
  b->LoadAd();
  settle();
  EXPECT_EQ(lines(from), (Lines{"Creating banner view.[AdUnitId: ] ", "E Banner Ad Unit ID missing.",
                                "Loading banner ad.", "E Banner view [AdUnitId: ] not created. Cannot load ad."}));
  EXPECT_FALSE(b->_bannerView);
  EXPECT_TRUE(sdk.requests().empty());
}

TEST_P(BannerController, TheFirstLoadCreatesTheViewAtTheTopAndLaterLoadsReuseIt) {
  TestBanner* b = banner("banner-1");
  std::size_t from = mark();
  b->LoadAd();
  // Compared before settling, so only what LoadAd logs itself appears; the answer's lines follow
  // after settle().
  EXPECT_EQ(lines(from), (Lines{"Creating banner view.[AdUnitId: banner-1] ", "Banner view created.[AdUnitId: banner-1]",
                                "Loading banner ad."}));
  ASSERT_TRUE(b->_bannerView);
  EXPECT_EQ(b->_bannerView->position(), engine::AdPosition::Top);
  EXPECT_EQ(b->_bannerView->size().width, engine::AdSize::banner().width);
  EXPECT_EQ(b->_bannerView->size().height, engine::AdSize::banner().height);
  from = mark();
  settle();
  EXPECT_EQ(lines(from),
            (Lines{"Banner view [AdUnitId: banner-1] loaded an ad with response : "
                   "{ResponseId: sim-1, AdUnitId: banner-1, Adapter: simulated}",
                   "Banner view [AdUnitId: banner-1] recorded an impression.",
                   "Banner view [AdUnitId: banner-1] paid 1000 USD."}));
  // Kept to tell reuse from re-creation: after the second load the controller must still hold this
  // same view.
  const auto view = b->_bannerView;
  from = mark();
  b->LoadAd();
  EXPECT_EQ(lines(from), (Lines{"Loading banner ad."}));
  EXPECT_EQ(b->_bannerView, view);
  EXPECT_EQ(sdk.requestCount("banner-1"), 2);
}

TEST_P(BannerController, ShowHideClickAndDestroy) {
  TestBanner* b = banner("banner-1");
  b->LoadAd();
  settle();
  // A handle of the test's own, since DestroyAd clears the controller's and the view is still
  // queried afterwards.
  const auto view = b->_bannerView;
  std::size_t from = mark();
  b->HideAd();
  EXPECT_FALSE(view->isVisible());
  b->ShowAd();
  EXPECT_TRUE(view->isVisible());
  b->LogResponseInfo();
  // One click yields three lines in order: clicked, full screen content opened, closed.
  view->click();
  settle();
  EXPECT_EQ(lines(from), (Lines{"Hiding banner view.[AdUnitId: banner-1]", "Showing banner view.[AdUnitId: banner-1]",
                                "{ResponseId: sim-1, AdUnitId: banner-1, Adapter: simulated}",
                                "Banner view [AdUnitId: banner-1] was clicked.",
                                "Banner view [AdUnitId: banner-1] full screen content opened.",
                                "Banner view [AdUnitId: banner-1] full screen content closed."}));
  from = mark();
  b->DestroyAd();
  EXPECT_EQ(lines(from), (Lines{"Destroying banner view.[AdUnitId: banner-1]"}));
  EXPECT_TRUE(view->isDestroyed());
  EXPECT_FALSE(b->_bannerView);
  EXPECT_EQ(sdk.requestCount("banner-1"), 1);  // a close requests nothing
}

TEST_P(BannerController, AFailedLoadIsAnErrorAndIsNotRetried) {
  sdk.scriptAdUnit("banner-1", {.load = AdLoadOutcome::Error, .loadError = {2, "Network error."}});
  TestBanner* b = banner("banner-1");
  b->LoadAd();
  // Marked after LoadAd, so the creation and loading lines stay out of the comparison.
  const std::size_t from = mark();
  settle();
  EXPECT_EQ(lines(from),
            (Lines{"E Banner view [AdUnitId: banner-1] failed to load an ad with error : Code 2: Network error."}));
  // Counted after the failure has been delivered; a retry made in answer to it would make this 2.
  EXPECT_EQ(sdk.requestCount("banner-1"), 1);
}
