// The pre-ad countdown panel on a simulated real clock of 0.25 s frames, at
// time scale 0: it counts real time.

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ads/AdSafetyManager.h"
#include "game/ads/CountdownController.h"

using game::CountdownController;
using State = CountdownController::CountState;

namespace {

// Sums of this step are exact, so event times print as short text such as 1.25 and can be compared
// as strings.
constexpr float kFrame = 0.25f;

const char* nameOf(State s) {
  switch (s) {
    case State::Idle: return "Idle";
    case State::Counting: return "Counting";
    case State::Called: return "Called";
    case State::Cancelled: return "Cancelled";
  }
  return "?";
}

// Turns a countdown into a transcript: each event is the time since the start of the case and what
// happened. Listeners and the action given to Begin write while a frame runs, and look() polls
// label, state and HUD after it. Within one frame "call" and "invoked" therefore stand before
// "label 3" and "state Called".
class Countdown : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::setConsoleEnabled(false);
    engine::Time::setTimeScale(0.0f);
    engine::GameObject::create("Ad Safety")->addComponent<game::AdSafetyManager>();
    hud = engine::GameObject::create("HUD");
    game::AdSafetyManager::Instance()->Register(hud, false, false, false, false, nullptr);

    engine::GameObject* root = engine::GameObject::create("Ads Loading Panel");
    // Inactive until panel, label and heading hang in place, because the controller looks for its
    // panel and label when it is activated.
    root->setActive(false);
    countdown = root->addComponent<CountdownController>();
    panel = engine::GameObject::create("Panel");
    panel->transform().setParent(&root->transform(), false);
    heading = engine::GameObject::create("Heading");
    heading->transform().setParent(&panel->transform(), false);
    label = engine::GameObject::create("Count")->addComponent<engine::Text>();
    label->transform().setParent(&panel->transform(), false);
    countdown->loadingHeading = heading;
    root->setActive(true);

    // Added once and kept for the whole table of cases, so a case must not add them again.
    countdown->onCountdownStart.addListener([this] { note("start"); });
    countdown->onMethodInvoked.addListener([this] { note("invoked"); });
    // Reads the label inside the event, which shows that the final 0 is written before the label
    // is cleared. look() comes too late to see that 0.
    countdown->onCountdownFinished.addListener([this] { note("finished " + label->text()); });
    eng.step(kFrame);
    start = engine::Time::realtimeSinceStartup();
  }
  void TearDown() override { engine::log::setConsoleEnabled(true); }

  void note(const std::string& what) {
    std::ostringstream line;
    line << engine::Time::realtimeSinceStartup() - start << ' ' << what;
    events.push_back(line.str());
  }
  // What changed since the last look, and that panel and heading follow the state.
  void look() {
    // The assignment inside the call stores the new text as it is reported, so an unchanged label
    // adds nothing next time.
    if (label->text() != shownText) note("label " + (shownText = label->text()));
    if (countdown->state() != shownState) note(std::string("state ") + nameOf(shownState = countdown->state()));
    // Only the change from hidden to shown is recorded; the HUD going away just updates hudOn.
    if (hud->activeSelf() && !hudOn) note("restored");
    hudOn = hud->activeSelf();
    // The panel stays up while Cancelled, but the heading does not. The event count in the message
    // tells at which point of the transcript a check failed.
    EXPECT_EQ(panel->activeSelf(), shownState != State::Idle) << events.size();
    EXPECT_EQ(heading->activeInHierarchy(), shownState == State::Counting || shownState == State::Called) << events.size();
  }

  engine::Engine eng;
  engine::LogCapture log;
  CountdownController* countdown = nullptr;
  engine::GameObject* panel = nullptr;
  engine::GameObject* heading = nullptr;
  engine::Text* label = nullptr;
  engine::GameObject* hud = nullptr;
  float start = 0;
  // The last seen values below start as SetUp leaves things: empty label, Idle, HUD on. They carry
  // over from case to case, so each case has to end in that state.
  std::vector<std::string> events;
  std::string shownText;
  State shownState = State::Idle;
  bool hudOn = true;
};

// Counting starts on the first frame after Begin, so a count of n seconds ends at n + 0.25. With 5
// s and a call point of 3, the label reads 4 at 1.25, the call comes at 2.25 with 3 left, and the
// end is at 5.25. With 1 s the call point has already been passed, so the call comes on the first
// frame.
TEST_F(Countdown, CountsCallsAndDismissesItself) {
  enum class Then { Nothing, Restart, Cancel, Hide };
  struct Case {
    const char* name;
    float seconds;
    float callAt;
    const char* prefix;
    const char* suffix;
    bool throws;
    Then then;  // at 1 s; a cancel is dismissed at 2 s
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"one second: the call on the next frame, the end 1 s after it", 1, 3, "", "", false, Then::Nothing,
       {"0 start", "0 label 1", "0 state Counting", "0.25 call", "0.25 invoked", "0.25 state Called",
        "1.25 finished 0", "1.25 label ", "1.25 state Idle", "1.25 restored"}},
      {"five seconds: the call with 3 s left", 5, 3, "", "", false, Then::Nothing,
       {"0 start", "0 label 5", "0 state Counting", "1.25 label 4", "2.25 call", "2.25 invoked", "2.25 label 3",
        "2.25 state Called", "3.25 label 2", "4.25 label 1", "5.25 finished 0", "5.25 label ", "5.25 state Idle",
        "5.25 restored"}},
      {"negative seconds count as 0", -2, 3, "", "", false, Then::Nothing,
       {"0 start", "0 state Counting", "0.25 call", "0.25 invoked", "0.25 finished 0", "0.25 state Idle",
        "0.25 restored"}},
      {"a negative call point calls on the last frame", 1, -1, "", "", false, Then::Nothing,
       {"0 start", "0 label 1", "0 state Counting", "1.25 call", "1.25 invoked", "1.25 finished 0",
        "1.25 label ", "1.25 state Idle", "1.25 restored"}},
      {"prefix and suffix stand against the number", 1, 3, "Ad in ", "s", false, Then::Nothing,
       {"0 start", "0 label Ad in 1s", "0 state Counting", "0.25 call", "0.25 invoked", "0.25 state Called",
        "1.25 finished Ad in 0s", "1.25 label ", "1.25 state Idle", "1.25 restored"}},
      {"a suffix alone follows the number", 1, 3, "", "s", false, Then::Nothing,
       {"0 start", "0 label 1s", "0 state Counting", "0.25 call", "0.25 invoked", "0.25 state Called",
        "1.25 finished 0s", "1.25 label ", "1.25 state Idle", "1.25 restored"}},
      {"a throwing action is logged and the count goes on", 1, 3, "", "", true, Then::Nothing,
       {"0 start", "0 label 1", "0 state Counting", "0.25 call", "0.25 invoked", "0.25 state Called",
        "1.25 finished 0", "1.25 label ", "1.25 state Idle", "1.25 restored"}},
      {"a new Begin ends the running count for good", 5, 3, "", "", false, Then::Restart,
       {"0 start", "0 label 5", "0 state Counting", "1 start", "1 label 1", "1.25 call again", "1.25 invoked",
        "1.25 state Called", "2.25 finished 0", "2.25 label ", "2.25 state Idle", "2.25 restored"}},
      {"a cancel keeps the panel up until the dismissal", 5, 3, "", "", false, Then::Cancel,
       {"0 start", "0 label 5", "0 state Counting", "1 label ", "1 state Cancelled", "2 state Idle",
        "2 restored"}},
      {"hidden before the call point, it never calls", 5, 3, "", "", false, Then::Hide,
       {"0 start", "0 label 5", "0 state Counting", "1 label ", "1 state Idle", "1 restored"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    countdown->callAtSecondsLeft = c.callAt;
    countdown->prefix = c.prefix;
    countdown->suffix = c.suffix;
    // The log runs on across cases, so each one compares the difference.
    const int exceptions = log.count(engine::LogLevel::Exception);
    start = engine::Time::realtimeSinceStartup();
    game::AdSafetyManager::Instance()->PrepareForAdLoad(false);
    look();
    // The action notes "call" before it may throw, so the throwing case has the same transcript as
    // the plain one and differs only in the logged exception.
    countdown->Begin(c.seconds, [this, &c] {
      note("call");
      if (c.throws) throw std::runtime_error("no ad today");
    });
    look();
    // 28 frames are 7 s. The longest count ends at 5.25, which leaves room to catch a late event,
    // such as the replaced action that was due at 2.25.
    for (int frame = 1; frame <= 28; ++frame) {
      eng.step(kFrame);
      look();
      // Frame 4 is 1 s in. The step comes after the first look(), so the frame's own events are
      // listed first, and the second look() records its effect under the same time.
      if (frame == 4 && c.then == Then::Restart) countdown->Begin(1, [this] { note("call again"); });
      if (frame == 4 && c.then == Then::Cancel) countdown->CancelCountdown();
      if (frame == 8 && c.then == Then::Cancel) countdown->Dismiss();
      if (frame == 4 && c.then == Then::Hide) countdown->HideCountDownPanel();
      look();
    }
    EXPECT_EQ(events, c.expected);
    EXPECT_EQ(log.count(engine::LogLevel::Exception) - exceptions, c.throws ? 1 : 0);
  }
}

TEST_F(Countdown, MissingReferencesAreWarnedOnceAndSkipped) {
  engine::GameObject* bare = engine::GameObject::create("Bare Countdown");
  auto* alone = bare->addComponent<CountdownController>();
  int calls = 0;
  // The second Begin replaces the first before a frame has run, so a single call is expected in
  // total.
  alone->Begin(1, [&calls] { ++calls; });
  alone->Begin(1, [&calls] { ++calls; });
  // 1.5 s, past the end of a one-second count at 1.25.
  for (int frame = 0; frame < 6; ++frame) eng.step(kFrame);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(alone->state(), State::Idle);
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "[ChildPanelCountdownController] No child panel assigned or found."), 1);
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "[ChildPanelCountdownController] No loading heading assigned."), 1);
  // Without a panel nothing is written, so nothing is logged per frame.
  EXPECT_EQ(log.count(engine::LogLevel::Info, "value in Update Label: "), 0);
}

TEST_F(Countdown, ThePanelIsFoundAsTheFirstChildAndItsLabelBelowIt) {
  engine::GameObject* root = engine::GameObject::create("Found Countdown");
  root->setActive(false);
  auto* found = root->addComponent<CountdownController>();
  engine::GameObject* child = engine::GameObject::create("Child Panel");
  child->transform().setParent(&root->transform(), false);
  engine::GameObject* deep = engine::GameObject::create("Deep");
  deep->transform().setParent(&child->transform(), false);
  // Inactive on purpose: the label search has to reach objects that are switched off.
  deep->setActive(false);
  auto* text = deep->addComponent<engine::Text>();
  // Leftover text, to show that activation clears the label and not only hides the panel.
  text->setText("stale");
  root->setActive(true);
  EXPECT_EQ(found->panel.get(), child);
  EXPECT_EQ(found->legacyLabel.get(), text);
  EXPECT_FALSE(child->activeSelf());
  EXPECT_EQ(text->text(), "");
}

}  // namespace
