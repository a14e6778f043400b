// The reward-multiplier screen and the coin label: the needle's sweep in
// real time at time scale 0, where it settles, the claim and what the
// reward does (it credits no coins); the icon beside a growing score.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/DummyAdsManager.h"
#include "game/ads/RewardScreenController.h"
#include "game/ads/ScoreWithCoinAlign.h"
#include "tests/game/ads/AdsRootFixture.h"

using game::RewardScreenController;

namespace {

// A provider whose rewarded ad is always there and pays at once.
class InstantProvider : public engine::Component, public game::DummyAdsManager {};

// Lets the ad path of the screen run to its reward without a real ad, and leaves a log line per
// show that the tests count.
class RewardScreen : public ::testing::Test {
 protected:
  // An eighth of a second is exact in binary, so summed times and needle positions can be compared
  // with ==.
  static constexpr float kStep = 0.125f;

  void SetUp() override {
    engine::log::setConsoleEnabled(false);
    // The screen must work while the game is paused: anything that waited on scaled time would
    // never move here.
    engine::Time::setTimeScale(0.0f);
    // The needle advances by this value on each move, so it sets the spacing of the positions the
    // tests expect.
    engine::Time::setFixedDeltaTime(kStep);
    ads = buildAdsRoot(nullptr);
    canvas = engine::GameObject::create("Canvas");
    canvas->addComponent<engine::Canvas>();
  }
  void TearDown() override { engine::log::setConsoleEnabled(true); }

  engine::Text* label(const std::string& name, engine::GameObject* parent) {
    return engine::createUiObject(name, parent)->addComponent<engine::Text>();
  }
  engine::Button* button(const std::string& name) {
    return engine::createUiObject(name, canvas)->addComponent<engine::Button>();
  }
  // The screen as a scene would hold it; it starts on the next frame.
  RewardScreenController* screen() {
    engine::GameObject* root = engine::createUiObject("Reward Screen", canvas);
    // Kept inactive while the fields are filled, so that the controller does not start with half
    // of them empty.
    root->setActive(false);
    auto* s = root->addComponent<RewardScreenController>();
    s->RewardPanel = engine::createUiObject("Reward Panel", root);
    s->CompletePanel = engine::createUiObject("Complete Panel", root);
    s->CompletePanel->setActive(false);
    s->HandleTransform = engine::createUiObject("Needle", s->RewardPanel.get())->getComponent<engine::RectTransform>();
    // -190 is the left end of the sweep. The height of 40 is there to prove that the needle moves
    // sideways only.
    s->HandleTransform->setAnchoredPosition({-190, 40});
    // One label per slot, in slot order, since a label's index is what green returns.
    for (int i = 0; i < 5; ++i) s->MultiplierTexts.push_back(label("x" + std::to_string(i), s->RewardPanel.get()));
    s->AdButton = button("Claim");
    s->ContinueButton = button("Continue");
    s->AdButtonText = label("Claim Text", &s->AdButton->gameObject());
    s->ContinueButtonText = label("Continue Text", &s->ContinueButton->gameObject());
    s->RewardAmountText = label("Amount", s->RewardPanel.get());
    s->RewardInfoText = label("Info", s->RewardPanel.get());
    root->setActive(true);
    return s;
  }
  void frame() { eng.step(kStep); }

  // The green slot, -1 for none; every other label white.
  static int green(const RewardScreenController& s) {
    int found = -1;
    for (std::size_t i = 0; i < s.MultiplierTexts.size(); ++i) {
      const engine::Color c = s.MultiplierTexts[i]->color();
      if (c.r == 0 && c.g == 1 && c.b == 0 && c.a == 1) {
        found = static_cast<int>(i);
      } else {
        // Every call also checks the labels that are not green, and a failure names the index of
        // the wrong one.
        EXPECT_TRUE(c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1) << i;
      }
    }
    return found;
  }

  engine::Engine eng;
  engine::LogCapture log;
  AdsRootParts ads;
  engine::GameObject* canvas = nullptr;
};

TEST_F(RewardScreen, TiesGoToTheEvenSlot) {
  struct Case {
    float t;
    int slot;
  };
  // The slot is four times t rounded to the nearest whole number, with halves going to the even
  // one: 0.125 gives 0.5 and slot 0, 0.375 gives 1.5 and slot 2, 0.625 gives 2.5 and slot 2, 0.875
  // gives 3.5 and slot 4. Values outside 0 to 1 end at the first or last slot.
  const Case cases[] = {{0, 0}, {0.12f, 0}, {0.125f, 0}, {0.13f, 1}, {0.375f, 2}, {0.5f, 2},
                        {0.625f, 2}, {0.63f, 3}, {0.875f, 4}, {1, 4}, {-0.1f, 0}, {1.2f, 4}};
  for (const Case& c : cases) EXPECT_EQ(RewardScreenController::SlotAt(c.t), c.slot) << c.t;
}

TEST_F(RewardScreen, TheNeedleSweepsInRealTimeOneFixedStepPerMove) {
  RewardScreenController* s = screen();
  frame();  // started
  // Both buttons start locked; the ad button opens with the first move of the needle and the
  // continue button later.
  EXPECT_FALSE(s->AdButton->interactable());
  EXPECT_FALSE(s->ContinueButton->interactable());
  EXPECT_EQ(s->RewardInfoText->text(), "100");
  EXPECT_EQ(s->ContinueButtonText->text(), "100");

  struct Seen {
    float x;
    std::string claim, amount;
    int green;
    // The defaulted comparison lets whole sweeps be compared as vectors, floats included.
    bool operator==(const Seen&) const = default;
  };
  const auto seen = [&] {
    return Seen{s->HandleTransform->anchoredPosition().x, s->AdButtonText->text(), s->RewardAmountText->text(), green(*s)};
  };
  // 0.5 s of real time, then one move per step: t = 0.125, 0.25, ... 1, 0.875, ...
  for (int i = 0; i < 3; ++i) frame();
  // Three frames make 0.375 s. The fourth completes the 0.5 s wait, makes the first move and
  // unlocks the ad button.
  EXPECT_FALSE(s->AdButton->interactable());
  frame();
  EXPECT_TRUE(s->AdButton->interactable());
  std::vector<Seen> sweep{seen()};
  for (int i = 0; i < 11; ++i) {
    frame();
    sweep.push_back(seen());
  }
  // Position is -190 + 380 * t, so t = 0.125 gives -142.5 and t = 1 gives 190, where the needle
  // turns back. Slot 2 holds for three moves, at 0.375, 0.5 and 0.625, because both ties round to
  // it. The amount is the base of 100 times the slot's multiplier.
  const std::vector<Seen> expected = {
      {-142.5f, "CLAIM x2", "200", 0}, {-95, "CLAIM x3", "300", 1},   {-47.5f, "CLAIM x4", "400", 2},
      {0, "CLAIM x4", "400", 2},       {47.5f, "CLAIM x4", "400", 2}, {95, "CLAIM x3", "300", 3},
      {142.5f, "CLAIM x2", "200", 4},  {190, "CLAIM x2", "200", 4},   {142.5f, "CLAIM x2", "200", 4},
      {95, "CLAIM x3", "300", 3},      {47.5f, "CLAIM x4", "400", 2}, {0, "CLAIM x4", "400", 2},
  };
  EXPECT_EQ(sweep, expected);
  EXPECT_EQ(s->HandleTransform->anchoredPosition().y, 40);
  // The continue button 2 s after the ad button, in real time.
  for (int i = 0; i < 4; ++i) frame();
  // 11 frames of the sweep and these 4 make 1.875 s since the ad button opened; one more frame
  // reaches the 2 s.
  EXPECT_FALSE(s->ContinueButton->interactable());
  frame();
  EXPECT_TRUE(s->ContinueButton->interactable());
}

TEST_F(RewardScreen, TheNeedleSettlesOnTheSlotUnderItAndTheRewardCreditsNothing) {
  struct Case {
    const char* name;
    float step;
    int movesBeforeThePress;
    float settledX;
    const char* claim;
    const char* amount;
    int slot;
  };
  // After the press the needle takes one more step and then goes back by one, so the slot is that
  // of the press, and the needle moves to the slot's own position. Pressed at 0.625, it goes to
  // 0.75 and back, ties to slot 2 and rests at 0.
  const Case cases[] = {
      // One step on (x3 for a moment), one back: slot 0.
      {"pressed just under 0.125", 0.1f, 1, -190, "CLAIM x2", "200", 0},
      {"pressed at 0.5", 0.125f, 4, 0, "CLAIM x4", "400", 2},
      {"pressed at 0.625, a tie", 0.125f, 5, 0, "CLAIM x4", "400", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A known balance, compared again at the end, would reveal any coins credited by the reward.
    engine::SavedPrefs::setInt("TotalScores", 1400);
    // The controller is created after this, so it runs with the row's step from its first frame.
    engine::Time::setFixedDeltaTime(c.step);
    auto* provider = engine::GameObject::create("Provider")->addComponent<InstantProvider>();
    FlowFacade::SetInstance(provider);
    RewardScreenController* s = screen();
    eng.step(c.step);
    for (int i = 0; i < 4; ++i) eng.step(0.125f);  // the 0.5 s wait and the first move
    // The loop starts at 1 because the first move was made during the wait above.
    for (int i = 1; i < c.movesBeforeThePress; ++i) eng.step(c.step);
    s->ShowAdToMultiplyReward();
    // The log keeps the lines of earlier rows, so only the difference counts. It is read after the
    // press, which means the ad must be asked for in the next frame and not in the press itself.
    const int shownBefore = log.count(engine::LogLevel::Info, "[DummyAds] Show rewarded");
    eng.step(c.step);
    EXPECT_EQ(s->HandleTransform->anchoredPosition().x, c.settledX);
    EXPECT_EQ(s->AdButtonText->text(), c.claim);
    EXPECT_EQ(s->RewardAmountText->text(), c.amount);
    EXPECT_EQ(green(*s), c.slot);
    // Far less than 2 s have passed since the ad button opened, so it is the press that unlocks
    // the continue button early.
    EXPECT_TRUE(s->ContinueButton->interactable());
    EXPECT_EQ(log.count(engine::LogLevel::Info, "[DummyAds] Show rewarded"), shownBefore + 1);
    // The reward comes through the main-thread queue.
    eng.step(c.step);
    EXPECT_TRUE(s->multipleRewardDone);
    EXPECT_TRUE(s->CompletePanel->activeSelf());
    EXPECT_FALSE(s->RewardPanel->activeSelf());
    EXPECT_EQ(engine::SavedPrefs::getInt("TotalScores", 0), 1400);
    // The screen and its provider are removed at once, so the next row does not run beside a
    // second screen.
    engine::destroyImmediate(&s->gameObject());
    engine::destroyImmediate(&provider->gameObject());
  }
}

TEST_F(RewardScreen, ContinuingBeforeTheStopAsksForNoAd) {
  auto* provider = engine::GameObject::create("Provider")->addComponent<InstantProvider>();
  FlowFacade::SetInstance(provider);
  RewardScreenController* s = screen();
  // One frame to start, four for the wait and the first move, one for a second move: the needle is
  // still sweeping, at t = 0.25.
  for (int i = 0; i < 6; ++i) frame();
  s->ContinueWithoutMultiply();
  // Read straight after the call; the eight frames below would carry a needle that was still
  // sweeping a full second further.
  const float x = s->HandleTransform->anchoredPosition().x;
  for (int i = 0; i < 8; ++i) frame();
  EXPECT_TRUE(s->CompletePanel->activeSelf());
  EXPECT_FALSE(s->RewardPanel->activeSelf());
  EXPECT_EQ(s->HandleTransform->anchoredPosition().x, x);
  // A provider that pays at once is installed, so a count of zero means that no ad was asked for,
  // not that none was there.
  EXPECT_EQ(log.count(engine::LogLevel::Info, "[DummyAds] Show rewarded"), 0);
  EXPECT_FALSE(s->multipleRewardDone);
}

TEST_F(RewardScreen, WithNoAdTheFailurePanelShowsAndTheScreenWaitsOnItsRewardPanel) {
  // No provider is installed in this test, so the request ends in the failure panel and brings no
  // reward.
  RewardScreenController* s = screen();
  for (int i = 0; i < 6; ++i) frame();
  s->ShowAdToMultiplyReward();
  frame();
  EXPECT_TRUE(ads.failurePanel->activeSelf());
  // 3.75 s of real time, long enough for the failure panel to close by itself.
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_FALSE(ads.failurePanel->activeSelf());
  EXPECT_TRUE(s->RewardPanel->activeSelf());
  EXPECT_FALSE(s->CompletePanel->activeSelf());
  // The player is not stuck: the screen keeps its reward panel, and continuing without the ad is
  // possible.
  EXPECT_TRUE(s->ContinueButton->interactable());
  EXPECT_FALSE(s->multipleRewardDone);
}

// Builds a centred score label with an icon beside it, and can leave out either part to test the
// missing-reference errors.
class CoinLabel : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::setConsoleEnabled(false);
    canvas = engine::GameObject::create("Canvas");
    canvas->addComponent<engine::Canvas>();
  }
  void TearDown() override { engine::log::setConsoleEnabled(true); }

  game::ScoreWithCoinAlign* label(bool withText = true, bool withCoin = true) {
    engine::GameObject* g = engine::createUiObject("Score", canvas);
    // The component checks its references when the object becomes active, so they have to be set
    // before that.
    g->setActive(false);
    auto* align = g->addComponent<game::ScoreWithCoinAlign>();
    if (withText) {
      text = g->addComponent<engine::Text>();
      text->setFontSize(28);
      g->getComponent<engine::RectTransform>()->setSizeDelta({300, 40});
      text->setText("7");
      align->scoreText = text;
    }
    if (withCoin) {
      coin = engine::createUiObject("Coin", canvas)->getComponent<engine::RectTransform>();
      // Half of this width, 20, is part of the expected target position below.
      coin->setSizeDelta({40, 40});
      // Only the height of 12 must survive the alignment; the -60 is replaced by the computed
      // target.
      coin->setAnchoredPosition({-60, 12});
      align->coinRect = coin;
    }
    g->setActive(true);
    return align;
  }

  engine::Engine eng;
  engine::LogCapture log;
  engine::GameObject* canvas = nullptr;
  engine::Text* text = nullptr;
  engine::RectTransform* coin = nullptr;
};

TEST_F(CoinLabel, TheIconSlidesLeftByHalfTheTextsGrowth) {
  game::ScoreWithCoinAlign* align = label();
  // The pivot and anchors are at the middle, so the anchored position is the offset of the icon's
  // centre, which the formula below depends on.
  EXPECT_EQ(coin->pivot(), engine::Vector2(0.5f, 0.5f));
  EXPECT_EQ(coin->anchorMin(), engine::Vector2(0.5f, 0.5f));
  eng.step(0.1f);
  // The width limit of 9999 keeps the text on one line, so this is its natural width.
  const float one = text->preferredValues("7", 9999, 40).x;
  const float five = text->preferredValues("12345", 9999, 40).x;
  const engine::Vector2 firstTarget = align->coinTargetAnchoredPos;
  // Half the text width to the left of the middle, then half the icon's width, 20, then a gap of
  // 6.
  EXPECT_FLOAT_EQ(firstTarget.x, -one / 2 - 20 - 6);
  EXPECT_EQ(firstTarget.y, 12);
  // Six seconds let the easing settle, so that the next slide is measured from a resting place.
  for (int i = 0; i < 60; ++i) eng.step(0.1f);
  const float before = coin->anchoredPosition().x;
  EXPECT_NEAR(before, firstTarget.x, 1e-3f);

  text->setText("12345");
  eng.step(0.1f);
  const float target = align->coinTargetAnchoredPos.x;
  // A centred text grows to both sides, so text that gets 60 wider moves the icon by only 30.
  EXPECT_FLOAT_EQ(target - firstTarget.x, -(five - one) / 2);
  // About 92% of the way in the first 0.1 s.
  EXPECT_NEAR((coin->anchoredPosition().x - before) / (target - before), 1 - std::exp(-2.5f), 1e-4f);
  EXPECT_EQ(align->lastScore, "12345");

  // With smoothing off the icon must reach its target inside SetScore, as no frame is stepped
  // before the check.
  align->smooth = false;
  align->SetScore(7);
  EXPECT_EQ(text->text(), "7");
  EXPECT_FLOAT_EQ(coin->anchoredPosition().x, firstTarget.x);
}

TEST_F(CoinLabel, WithoutItsTextOrIconItSaysSoAndAlignsNothing) {
  struct Case {
    bool text, coin;
    const char* error;
  };
  const Case cases[] = {{false, true, "ScoreWithCoinAlign: scoreText missing"},
                        {true, false, "ScoreWithCoinAlign: coinRect missing"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // Cleared so that each row counts only its own error.
    log.clear();
    // The label helper leaves this member alone when it makes no icon, so without the reset the
    // second row would check the icon of the first.
    coin = nullptr;
    game::ScoreWithCoinAlign* align = label(c.text, c.coin);
    // No frame has run yet: the error must come from the activation inside the helper, and come
    // once.
    EXPECT_EQ(log.count(engine::LogLevel::Error, c.error), 1);
    const engine::Vector2 at = coin ? coin->anchoredPosition() : engine::Vector2{};
    // Setting a score with a part missing must neither crash nor move the icon, even after a
    // second of frames.
    align->SetScore(12345);
    for (int i = 0; i < 10; ++i) eng.step(0.1f);
    if (coin) {
      EXPECT_EQ(coin->anchoredPosition(), at);
    }
  }
}

}  // namespace
