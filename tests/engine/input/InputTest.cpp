/*
 * Drives the engine's input layer through InputInjector, so no real device is needed. Injected
 * events are queued; the next eng.step() applies them, and the static Input getters then report
 * the state of that one frame, which is why the tests alternate between injecting, stepping and
 * asserting. Key edges, pointer events and typed text last a single frame, while held keys and
 * axis values carry over. Listeners capture test locals by reference, so their ids are kept and
 * removed before those locals go out of scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/AppEvents.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputModule.h"
#include "engine/math/Scalar.h"

using namespace engine;

namespace {

// Frame length behind a plain eng.step(). The axis ramps move at 3 units/s, so one frame is worth
// 3 / 60 = 0.05.
constexpr float kDt = 1.0f / 60.0f;

class InputTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so every test gets its own engine, with input
  // installed before the first step.
  void SetUp() override { installInput(eng); }
  Engine eng;
};

}  // namespace

// Pins the numeric values, so that reordering or inserting enumerators cannot silently change what
// a stored key code means.
TEST_F(InputTest, KeyCodesAreTheOnesTheGameStores) {
  EXPECT_EQ(static_cast<int>(KeyCode::C), 99);
  EXPECT_EQ(static_cast<int>(KeyCode::Space), 32);
  EXPECT_EQ(static_cast<int>(KeyCode::LeftShift), 304);
  EXPECT_EQ(static_cast<int>(KeyCode::Escape), 27);
  EXPECT_EQ(static_cast<int>(KeyCode::R), 114);
  EXPECT_EQ(static_cast<int>(KeyCode::UpArrow), 273);
  EXPECT_EQ(static_cast<int>(KeyCode::LeftArrow), 276);
  EXPECT_EQ(static_cast<int>(KeyCode::Return), 13);
}

TEST_F(InputTest, KeyEdgesLastOneFrame) {
  InputInjector::keyDown(KeyCode::Space);
  EXPECT_FALSE(Input::getKey(KeyCode::Space)) << "injections land in the next input step";
  eng.step();
  EXPECT_TRUE(Input::getKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::getKey(KeyCode::Space));
  EXPECT_TRUE(Input::anyKeyDown());
  eng.step();
  EXPECT_FALSE(Input::getKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::getKey(KeyCode::Space));
  InputInjector::keyUp(KeyCode::Space);
  eng.step();
  EXPECT_TRUE(Input::getKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::getKey(KeyCode::Space));
  eng.step();
  EXPECT_FALSE(Input::getKeyUp(KeyCode::Space));
}

TEST_F(InputTest, TappedKeyIsDownOneFrameThenUp) {
  // Press and release are queued together but come out on two successive frames. If both landed in
  // one step, the key would never read as held.
  InputInjector::tapKey(KeyCode::R);
  eng.step();
  EXPECT_TRUE(Input::getKeyDown(KeyCode::R));
  eng.step();
  EXPECT_TRUE(Input::getKeyUp(KeyCode::R));
  EXPECT_FALSE(Input::getKey(KeyCode::R));
}

TEST_F(InputTest, KeysDriveTheAxesWithSensitivityAndGravity) {
  struct Case {
    const char* axis;
    KeyCode key;
    float sign;
  };
  const Case cases[] = {{"Horizontal", KeyCode::RightArrow, 1},  {"Horizontal", KeyCode::LeftArrow, -1},
                        {"Horizontal", KeyCode::D, 1},           {"Horizontal", KeyCode::A, -1},
                        {"Vertical", KeyCode::UpArrow, 1},       {"Vertical", KeyCode::DownArrow, -1},
                        {"Vertical", KeyCode::W, 1},             {"Vertical", KeyCode::S, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.axis);
    InputInjector::keyDown(c.key);
    eng.runFrames(10);  // 3 units/s for 1/6 s
    EXPECT_NEAR(Input::getAxis(c.axis), 0.5f * c.sign, 1e-4f);
    EXPECT_FLOAT_EQ(Input::getAxisRaw(c.axis), c.sign);
    // Thirty more frames would add 1.5 to the 0.5 already reached, so this also checks the clamp.
    eng.runFrames(30);
    EXPECT_FLOAT_EQ(Input::getAxis(c.axis), c.sign) << "held keys saturate at 1";
    InputInjector::keyUp(c.key);
    eng.runFrames(10);  // gravity 3 units/s back toward 0
    EXPECT_NEAR(Input::getAxis(c.axis), 0.5f * c.sign, 1e-4f);
    EXPECT_FLOAT_EQ(Input::getAxisRaw(c.axis), 0.0f);
    // The axis has to be back at exactly 0 before the next case, since several keys share the same
    // axis and each case assumes a ramp from rest.
    eng.runFrames(30);
    EXPECT_FLOAT_EQ(Input::getAxis(c.axis), 0.0f);
  }
}

TEST_F(InputTest, ReversingSnapsThroughZero) {
  InputInjector::keyDown(KeyCode::RightArrow);
  // 20 frames * 3 / 60 reach full deflection at 1.0.
  eng.runFrames(20);
  ASSERT_NEAR(Input::getAxis("Horizontal"), 1.0f, 1e-4f);
  InputInjector::keyUp(KeyCode::RightArrow);
  InputInjector::keyDown(KeyCode::LeftArrow);
  // Release and opposite press land in the same frame. The value drops from 1 to 0 first and then
  // moves one frame's worth, giving -0.05; without the snap it would still be near 0.95.
  eng.step();
  EXPECT_NEAR(Input::getAxis("Horizontal"), -3.0f * kDt, 1e-4f);
}

TEST_F(InputTest, InjectedAxisOverridesTheKeys) {
  InputInjector::keyDown(KeyCode::RightArrow);
  InputInjector::setAxis("Vertical", -0.25f);
  // The held RightArrow alone would give 0.05 after one step, so reading 1 shows that the injected
  // value wins and takes no ramp.
  InputInjector::setAxis("Horizontal", 2.0f);
  eng.step();
  EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), -0.25f);
  EXPECT_FLOAT_EQ(Input::getAxisRaw("Vertical"), -0.25f);
  EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.0f) << "clamped into [-1, 1]";
  InputInjector::clearAxis("Horizontal");
  // One frame after the override ends the axis reads 0.05, so the key's ramp starts from 0:
  // neither the override's 1 nor the frame spent under it counts.
  eng.step();
  EXPECT_NEAR(Input::getAxis("Horizontal"), 3.0f * kDt, 1e-4f) << "back to the held key";
}

TEST_F(InputTest, UnknownAxisIsAnErrorAndReadsZero) {
  // Has to exist before the read below, or the logged error would not be counted.
  LogCapture cap;
  EXPECT_EQ(Input::getAxis("Throttle"), 0.0f);
  EXPECT_EQ(cap.count(LogLevel::Error, "Throttle"), 1);
}

TEST_F(InputTest, PointersReachListenersWithDeltas) {
  std::vector<PointerEvent> got;
  int id = Input::addPointerListener([&](const PointerEvent& e) { got.push_back(e); });
  InputInjector::pointerDown(0, {100, 200});
  // Pointer -1 is the mouse and ids from 0 up are touches, so this press shows up in the mouse
  // getters but not in touchCount().
  InputInjector::pointerDown(-1, {10, 10});
  eng.step();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].phase, PointerPhase::Down);
  EXPECT_EQ(Input::touchCount(), 1) << "the mouse is not a touch";
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(10, 10));

  // The delta is taken against the last known position of the same pointer: (130, 190) - (100,
  // 200) = (30, -10).
  InputInjector::pointerMove(0, {130, 190});
  eng.step();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[2].phase, PointerPhase::Drag);
  EXPECT_EQ(got[2].delta, Vector2(30, -10));
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::getTouch(0).deltaPosition, Vector2(30, -10));
  EXPECT_EQ(Input::pointerEvents().size(), 1u) << "only this frame's events";

  // A frame without events keeps the touch alive but turns it Stationary, and the per-frame event
  // list empties.
  eng.step();
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
  EXPECT_TRUE(Input::pointerEvents().empty());

  InputInjector::pointerUp(0, {130, 190});
  InputInjector::pointerUp(-1, {10, 10});
  // An ended touch stays readable for the frame of its release, so that Ended can be seen; it
  // leaves the list one step later.
  eng.step();
  EXPECT_EQ(got.back().phase, PointerPhase::Up);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  eng.step();
  EXPECT_EQ(Input::touchCount(), 0);

  Input::removePointerListener(id);
  InputInjector::pointerDown(1, {0, 0});
  eng.step();
  // Five is two downs, one drag and two ups; the press of pointer 1 must not make it six.
  EXPECT_EQ(got.size(), 5u) << "a removed listener hears nothing";
}

TEST_F(InputTest, MovesOfAPointerThatIsNotDownAreNoDrag) {
  int n = 0;
  int id = Input::addPointerListener([&](const PointerEvent&) { ++n; });
  InputInjector::pointerMove(-1, {5, 5});
  eng.step();
  EXPECT_EQ(n, 0);
  Input::removePointerListener(id);
}

TEST_F(InputTest, ArrowKeysTiltTheVirtualPhone) {
  if (Input::hasAccelerometer()) GTEST_SKIP() << "a real sensor feeds the acceleration here";
  EXPECT_EQ(Input::acceleration(), Vector3(0, 0, -1)) << "flat, face up";
  InputInjector::keyDown(KeyCode::RightArrow);
  // A second is long enough for the tilt to settle at its limit of 35 degrees, where x reads sin
  // 35 = 0.574.
  eng.runSeconds(1.0f);
  const float s = std::sin(35.0f * math::kDeg2Rad);
  EXPECT_NEAR(Input::acceleration().x, s, 1e-4f) << "rolled right, x reads positive";
  InputInjector::keyUp(KeyCode::RightArrow);
  InputInjector::keyDown(KeyCode::A);
  eng.runSeconds(1.0f);
  EXPECT_NEAR(Input::acceleration().x, -s, 1e-4f);

  // A is still held here, so an exact match shows that the injected vector replaces the key-driven
  // tilt instead of adding to it.
  InputInjector::setAcceleration({0.3f, -0.2f, -0.9f});
  eng.step();
  EXPECT_EQ(Input::acceleration(), Vector3(0.3f, -0.2f, -0.9f));
}

TEST_F(InputTest, FocusEventsFollowTheApplication) {
  std::vector<bool> focus, fore;
  int a = AppEvents::onFocus([&](bool f) { focus.push_back(f); });
  int b = AppEvents::onForeground([&](bool f) { fore.push_back(f); });
  // This listener throws on each change it hears. The exception must be caught and logged without
  // reaching raiseFocus's caller; two real changes (false, then true) give the two log entries
  // counted below.
  int c = AppEvents::onFocus([](bool) { throw std::runtime_error("listener failed"); });
  LogCapture cap;
  // The first false counts as a change, so the application starts out focused. The sequence ends
  // with both states true again.
  AppEvents::raiseFocus(false);
  AppEvents::raiseFocus(false);
  EXPECT_FALSE(Application::isFocused());
  AppEvents::raiseForeground(false);
  AppEvents::raiseFocus(true);
  AppEvents::raiseForeground(true);
  EXPECT_EQ(focus, (std::vector<bool>{false, true})) << "a repeated value raises nothing";
  EXPECT_EQ(fore, (std::vector<bool>{false, true}));
  EXPECT_TRUE(Application::isFocused());
  EXPECT_EQ(cap.count(LogLevel::Exception, "listener failed"), 2);
  // The first two callbacks refer to the local vectors, so they must be gone before the test
  // returns.
  for (int id : {a, b, c}) AppEvents::remove(id);
}

TEST_F(InputTest, TypedTextKeepsArrivalOrderForOneFrame) {
  // Text events, never key codes, make the text; Backspace keeps its place.
  InputInjector::keyDown(KeyCode::Z);
  InputInjector::typeText("z");
  InputInjector::keyUp(KeyCode::Z);
  InputInjector::typeText("yë");
  InputInjector::tapKey(KeyCode::Backspace);
  InputInjector::keyDown(KeyCode::X);
  InputInjector::typeText("x");
  EXPECT_EQ(Input::inputString(), "") << "injections land in the next input step";
  // One step delivers the whole queue: z, then y and ë, then \b from the Backspace tap, then x.
  // The Z and X key presses add no second letter.
  eng.step();
  EXPECT_EQ(Input::inputString(), "zyë\bx");
  eng.step();
  EXPECT_EQ(Input::inputString(), "") << "a held key types nothing more";
}
