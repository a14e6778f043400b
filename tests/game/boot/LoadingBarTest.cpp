/*
 * Steps the loading bar through engine frames and checks the values it writes to a slider, how it
 * pauses for its popup, and how it restarts. A second component watches the same slider and loads
 * a scene once the slider is full, so the slider is the only link between the two.
 */
#include <string>

#include "BootFixture.h"
#include "game/boot/LoadNextScene.h"
#include "game/boot/Load_level.h"

using engine::LogLevel;
using game::Load_level;
using game::LoadNextScene;

namespace {

class LoadingBar : public BootWorld {
 protected:
  Load_level* addBar(bool withPopup, bool popupSet = true) {
    bar = slider("Loading Slider");
    popup = popupSet ? engine::GameObject::create("Popup") : nullptr;
    return add<Load_level>("Loading", [&](Load_level& l) {
      l.loading_slider = bar;
      l.popupPanel = popup;
      l.enablePopup = withPopup;
    });
  }
  // Frames until the bar has reached `value`; how many steps it took.
  int runUntilBar(float value, int limit = 2000) {
    int steps = 0;
    const int id = bar->onValueChanged.addListener([&steps](float) { ++steps; });
    // The frame limit ends the loop when the bar is paused or stuck, so the test fails at its next
    // check and does not hang.
    for (int frames = 0; bar->value() < value && frames < limit; ++frames) eng.step();
    // The listener refers to the local counter, so it must be gone before the function returns; a
    // later change would otherwise write to a dead variable.
    bar->onValueChanged.removeListener(id);
    return steps;
  }

  engine::Slider* bar = nullptr;
  engine::GameObject* popup = nullptr;
};

}  // namespace

TEST_F(LoadingBar, FillsFromATenthToExactlyOneAndTheWatcherThenLoadsTheSplashScene) {
  Load_level* loading = addBar(false);
  add<LoadNextScene>("Next", [&](LoadNextScene& n) { n.slider = bar; });
  EXPECT_FLOAT_EQ(bar->value(), 0.11f);  // the first step comes with the start
  EXPECT_FALSE(popup->activeSelf());
  // From 0.11 to 1.0 in steps of 0.01 makes 89 changes; the tolerance allows one more or less for
  // rounding.
  EXPECT_NEAR(runUntilBar(1.0f), 89, 1);
  EXPECT_EQ(bar->value(), 1.0f);
  EXPECT_EQ(loading->progressVal, 1.0f);
  // With the first step that makes 90 ticks, and 90 * 2 / 60 is 3.0 s.
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 90 * 2 / 60.0f, 0.1f);  // a tick of 0.02 s takes two frames
  EXPECT_TRUE(loads.empty());
  eng.step();
  EXPECT_EQ(loadedScenes(), std::vector<std::string>{"Splash Scene"});
}

TEST_F(LoadingBar, StopsAtThePopupUntilItIsClosed) {
  Load_level* loading = addBar(true);
  runUntilBar(0.5f);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_TRUE(loading->paused);
  const float held = bar->value();
  eng.runSeconds(1);
  EXPECT_EQ(bar->value(), held);
  loading->OnPopupClosed();
  EXPECT_FALSE(popup->activeSelf());
  runUntilBar(1.0f);
  EXPECT_EQ(bar->value(), 1.0f);
  EXPECT_FALSE(popup->activeSelf());
}

TEST_F(LoadingBar, WithNoPopupItWarnsAndRunsToTheEndWithoutStopping) {
  Load_level* loading = addBar(true, false);
  EXPECT_EQ(log.count(LogLevel::Warning,
                      "Load_level: popupPanel not assigned while Enable Popup is true; falling back to no-popup mode."),
            1);
  EXPECT_FALSE(loading->enablePopup);
  EXPECT_NEAR(runUntilBar(1.0f), 89, 1);
}

TEST_F(LoadingBar, EnabledAgainMidWayItRestartsAndThePopupCanShowAgain) {
  Load_level* loading = addBar(true);
  runUntilBar(0.5f);
  loading->OnPopupClosed();
  runUntilBar(0.7f);
  loading->gameObject().setActive(false);
  // Enabling starts over instead of resuming: the bar drops from 0.7 to 0.11 and popupShown is
  // cleared, which is what lets the popup open a second time.
  loading->gameObject().setActive(true);
  EXPECT_FLOAT_EQ(bar->value(), 0.11f);
  EXPECT_FALSE(loading->popupShown);
  runUntilBar(0.5f);
  EXPECT_TRUE(popup->activeSelf());
}

TEST(LoadingBarTick, ATinyTickIsFiveMilliseconds) {
  // Frames of 1 ms are finer than the 5 ms tick, so the frame length does not hide it.
  engine::Engine eng({.simulatedClock = true, .frameDt = 0.001f, .headless = true});
  auto* loading = engine::GameObject::create("Loading")->addComponent<Load_level>();
  loading->tickSeconds = 0.001f;
  loading->BeginLoading(false);
  // Read after BeginLoading, so a step made by that call is not counted. At the 1 ms asked for
  // there would be about 100 ticks, not 20.
  const float start = loading->progressVal;
  eng.runSeconds(0.1f);
  // 20 ticks in 0.1 s, give or take the one in flight.
  EXPECT_NEAR((loading->progressVal - start) / loading->addition, 20, 1);
}

TEST_F(LoadingBar, TheWatcherLoadsNothingWhileItsBarIsShortOfFull) {
  engine::Slider* watched = slider();
  watched->setValue(0.99f);
  add<LoadNextScene>("Next", [&](LoadNextScene& n) { n.slider = watched; });
  add<LoadNextScene>("No Slider", [](LoadNextScene&) {});
  eng.runFrames(30);
  EXPECT_TRUE(loads.empty());
}
