// Geometry of the on-screen joystick and steering wheel.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Scalar.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/racing/vehicle/Joystick.h"
#include "game/racing/vehicle/SteeringWheel.h"

namespace {

using engine::Vector2;

// On the 1280 x 720 screen the canvas unit is a pixel; the centre is (640, 360).
constexpr Vector2 kCentre{640, 360};

class TouchControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The cast gives the empty parent a definite type, so the call resolves to the overload that
    // takes a game object.
    canvas = engine::createUiObject("Canvas", static_cast<engine::GameObject*>(nullptr));
    canvas->addComponent<engine::Canvas>();
  }

  engine::Image* image(const char* name, Vector2 size, engine::GameObject* parent = nullptr) {
    // The element is left at its default place in the parent. The tests count on that being the
    // screen's centre, since they measure pointers from kCentre.
    engine::GameObject* g = engine::createUiObject(name, parent ? parent : canvas);
    g->getComponent<engine::RectTransform>()->setSizeDelta(size);
    return g->addComponent<engine::Image>();
  }

  static engine::PointerEventData at(Vector2 p) {
    engine::PointerEventData d;
    d.position = p;
    return d;
  }

  engine::Engine eng;
  engine::GameObject* canvas = nullptr;
};

// ---- joystick ----------------------------------------------------------------

struct StickCase {
  const char* name;
  Vector2 size;     // of the background
  Vector2 pointer;  // offset from the background's centre, pixels
  Vector2 position;
};

class StickGeometry : public TouchControlsTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickGeometry, PositionAndHandle) {
  const StickCase& c = GetParam();
  engine::Image* area = image("Stick", c.size);
  engine::Image* knob = image("Knob", {60, 60}, &area->gameObject());
  auto* stick = area->gameObject().addComponent<Tervane::Joystick>();
  stick->background = area;
  stick->handle = knob;
  // No frame has run yet, so the layout is brought up to date by hand before the stick measures
  // the pointer against its background.
  engine::Canvas::forceUpdateCanvases();

  // Each axis is the offset divided by the background's size: 50 px on a width of 200 gives 0.25.
  // A vector longer than 1 is cut to length 1, so (5, 5) becomes (0.707, 0.707). An axis of zero
  // size reads 0 and does not divide by it.
  auto down = at(kCentre + c.pointer);
  stick->onPointerDown(down);
  EXPECT_NEAR(stick->position.x, c.position.x, 1e-4f);
  EXPECT_NEAR(stick->position.y, c.position.y, 1e-4f);
  EXPECT_LE(stick->position.magnitude(), 1.0f + 1e-5f);
  const Vector2 handle = knob->rectTransform().anchoredPosition();
  // The handle moves by position * size / 4: at 0.25 on a width of 200 that is 12.5 px.
  EXPECT_NEAR(handle.x, c.position.x * c.size.x / 4, 1e-3f);
  EXPECT_NEAR(handle.y, c.position.y * c.size.y / 4, 1e-3f);

  auto drag = at(kCentre);
  stick->onDrag(drag);
  EXPECT_NEAR(stick->position.magnitude(), 0.0f, 1e-5f);
  // The drag has just centred the stick, so it is pressed again to give the release something to
  // undo.
  stick->onPointerDown(down);
  stick->onPointerUp(down);
  EXPECT_EQ(stick->position, Vector2::zero()) << "released: centred";
  EXPECT_EQ(knob->rectTransform().anchoredPosition(), Vector2::zero());
}

INSTANTIATE_TEST_SUITE_P(
    TouchControls, StickGeometry,
    ::testing::Values(StickCase{"Centre", {200, 200}, {0, 0}, {0, 0}},
                      StickCase{"QuarterRight", {200, 200}, {50, 0}, {0.25f, 0}},
                      // The edge gives 0.5 and puts the handle an eighth of the width out.
                      StickCase{"Edge", {200, 200}, {100, 0}, {0.5f, 0}},
                      StickCase{"FarOutside", {200, 200}, {1000, 1000}, {0.70710678f, 0.70710678f}},
                      StickCase{"Wide", {200, 100}, {50, 25}, {0.25f, 0.25f}},
                      StickCase{"ZeroSize", {0, 0}, {30, -20}, {0, 0}},
                      StickCase{"ZeroHeight", {200, 0}, {50, 20}, {0.25f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchControlsTest, JoystickDeadZone) {
  auto* stick = canvas->addComponent<Tervane::Joystick>();
  struct Case {
    float x, minValue, horizontal;
  };
  // The limit itself still counts as dead: 0.2 against 0.2 gives 0. Beyond it the value comes back
  // unchanged, 0.3 and not 0.1, and the sign is kept.
  for (const Case& c : {Case{0.1f, 0.2f, 0}, Case{0.2f, 0.2f, 0}, Case{0.3f, 0.2f, 0.3f}, Case{-0.3f, 0.2f, -0.3f},
                        Case{-0.1f, 0, -0.1f}}) {
    // The large vertical value shows that the horizontal reading takes no account of it.
    stick->position = {c.x, 0.9f};
    EXPECT_FLOAT_EQ(stick->GetHorizontal(c.minValue), c.horizontal) << c.x << " " << c.minValue;
  }
}

TEST_F(TouchControlsTest, JoystickFollowsAFingerThroughTheEventSystem) {
  engine::Image* area = image("Stick", {200, 200});
  auto* stick = area->gameObject().addComponent<Tervane::Joystick>();
  stick->background = area;
  auto* events = engine::GameObject::create("EventSystem")->addComponent<engine::EventSystem>();
  eng.step();
  // The other stick tests call the handlers directly; here the event system has to find the stick
  // under the finger. 40 px of 200 gives 0.2, and the move to -60 gives -0.3.
  events->pointerDown(0, kCentre + Vector2{40, 0});
  EXPECT_NEAR(stick->position.x, 0.2f, 1e-4f);
  events->pointerMove(0, kCentre + Vector2{-60, 0});
  EXPECT_NEAR(stick->position.x, -0.3f, 1e-4f);
  events->pointerUp(0, kCentre + Vector2{-60, 0});
  EXPECT_EQ(stick->position, Vector2::zero());
}

// ---- steering wheel ----------------------------------------------------------

class WheelTest : public TouchControlsTest {
 protected:
  Tervane::SteeringWheel* makeWheel(float sensitivity) {
    // The value must be saved before the step below, because the wheel reads it at start. A
    // sensitivity of 0 saves nothing, which is how a test gets a wheel without a maximum.
    if (sensitivity > 0) engine::SavedPrefs::setFloat("SteeringWheelSens", sensitivity);
    img = image("Wheel", {200, 200});
    // The component sits on the canvas and not on the image, so it hears of the pointer through a
    // trigger on the image.
    auto* w = canvas->addComponent<Tervane::SteeringWheel>();
    w->UI_Element = img;
    eng.step();
    // The image is made without a trigger; the wheel adds it at start, so it can be fetched after
    // the step and not before.
    trigger = img->gameObject().getComponent<engine::EventTrigger>();
    return w;
  }
  // Pointer points on a circle of 100 px round the centre, by the angle
  // clockwise from straight up (a small nudge keeps 0 and 180 off the
  // centre line).
  static Vector2 onCircle(float degrees) {
    // Sine goes to x and cosine to y because the angle runs clockwise from up: 90 gives (740, 360)
    // and 180 gives (640, 260).
    const float r = degrees * engine::math::kDeg2Rad;
    return kCentre + Vector2{100 * std::sin(r), 100 * std::cos(r)};
  }
  void press(Vector2 p) {
    auto d = at(p);
    // Going through the trigger tests the bindings made at start as well as the wheel's own
    // arithmetic.
    trigger->onPointerDown(d);
  }
  void drag(Vector2 p) {
    auto d = at(p);
    trigger->onDrag(d);
  }
  void release(Vector2 p) {
    auto d = at(p);
    trigger->onPointerUp(d);
  }

  engine::Image* img = nullptr;
  engine::EventTrigger* trigger = nullptr;
};

TEST_F(WheelTest, StartReadsTheSavedMaximumAndBindsThePointer) {
  Tervane::SteeringWheel* w = makeWheel(250);
  EXPECT_FLOAT_EQ(w->maximumSteeringAngle, 250);
  EXPECT_NEAR(w->centerPoint.x, kCentre.x, 1e-3f);
  EXPECT_NEAR(w->centerPoint.y, kCentre.y, 1e-3f);
  ASSERT_NE(trigger, nullptr);
  ASSERT_EQ(trigger->entries().size(), 3u);
  EXPECT_EQ(trigger->entries()[0].eventID, engine::EventTriggerType::PointerDown);
  EXPECT_EQ(trigger->entries()[1].eventID, engine::EventTriggerType::Drag);
  EXPECT_EQ(trigger->entries()[2].eventID, engine::EventTriggerType::PointerUp);
  EXPECT_EQ(w->rectT.get(), &img->rectTransform());
}

struct SweepCase {
  const char* name;
  std::vector<float> path;  // pointer angles clockwise from up; the first is the press
  float angle;
};

class WheelSweep : public WheelTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(WheelSweep, TurnsByTheSweptAngle) {
  const SweepCase& c = GetParam();
  Tervane::SteeringWheel* w = makeWheel(250);
  press(onCircle(c.path.front()));
  EXPECT_TRUE(w->wheelBeingHeld);
  // The wheel adds up the change from one point to the next and does not jump to the pointer: 1,
  // 45, 90 gives 44 + 45 = 89. In the maximum case it stands at 178 by the third point, reaches
  // 250 on the way to 270 and stays there however far the finger goes on.
  for (std::size_t i = 1; i < c.path.size(); ++i) drag(onCircle(c.path[i]));
  EXPECT_NEAR(w->GetAngle(), c.angle, 1e-3f);
  EXPECT_NEAR(w->GetClampedValue(), c.angle / 250, 1e-5f);
  eng.step();
  // Clockwise is positive for the wheel but negative about z, so 89 shows as 271 and -90 as 90.
  EXPECT_NEAR(img->transform().localRotation().eulerAngles().z, engine::math::repeat(-c.angle, 360), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    TouchControls, WheelSweep,
    ::testing::Values(SweepCase{"ClockwiseRight", {1, 45, 90}, 89},
                      SweepCase{"ClockwiseLeft", {225, 270, 315}, 90},
                      SweepCase{"AnticlockwiseRight", {135, 90, 45}, -90},
                      SweepCase{"AnticlockwiseLeft", {315, 270, 225}, -90},
                      SweepCase{"StopsAtTheMaximum", {1, 90, 179, 181, 270, 359, 1, 90, 179}, 250},
                      SweepCase{"StopsAtTheMinimum", {359, 270, 181, 179, 90, 1, 359, 270}, -250}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WheelTest, WithoutASavedMaximumTheWheelStays) {
  Tervane::SteeringWheel* w = makeWheel(0);
  // With a maximum of 0 the angle is held between 0 and 0, so the drag below cannot turn the
  // wheel.
  EXPECT_FLOAT_EQ(w->maximumSteeringAngle, 0);
  press(onCircle(1));
  drag(onCircle(90));
  EXPECT_FLOAT_EQ(w->GetAngle(), 0);
  EXPECT_FLOAT_EQ(w->GetClampedValue(), 0) << "no 0 / 0";
}

TEST_F(WheelTest, NearTheCentreOnlyThePointerAngleMoves) {
  Tervane::SteeringWheel* w = makeWheel(250);
  press(onCircle(1));
  // Too near the centre a tiny movement is a large angle, so the wheel stays still. The pointer
  // angle is stored all the same, and the next drag therefore adds 135 - 90 = 45 and not 134.
  drag(kCentre + Vector2{15, 0});  // 15 px right of the centre: a = 90
  EXPECT_FLOAT_EQ(w->GetAngle(), 0);
  EXPECT_NEAR(w->wheelPrevAngle, 90, 1e-3f);
  drag(onCircle(135));
  EXPECT_NEAR(w->GetAngle(), 45, 1e-3f);
}

TEST_F(WheelTest, SpringsBackAfterRelease) {
  Tervane::SteeringWheel* w = makeWheel(250);
  press(onCircle(0));
  drag(onCircle(45));
  release(onCircle(90));
  EXPECT_FALSE(w->wheelBeingHeld);
  EXPECT_NEAR(w->GetAngle(), 90, 1e-3f) << "the release turns the wheel too";
  // 90 degrees at 200 per second take 27 frames of 1/60 s. After 26 about 3.3 degrees are left,
  // and the last frame ends on 0 without swinging past it.
  eng.runFrames(26);  // 200 degrees per second
  EXPECT_GT(w->GetAngle(), 0);
  eng.runFrames(1);
  EXPECT_NEAR(w->GetAngle(), 0, 1e-3f) << "0.45 s for 90 degrees";

  // The wheel is not held at this point, so it would start back from 30 at once if time were
  // running.
  w->wheelAngle = 30;
  engine::Time::setTimeScale(0);
  eng.runFrames(10);
  EXPECT_FLOAT_EQ(w->GetAngle(), 30) << "paused";
  // Set back by hand, since the time scale is not part of this fixture's engine object.
  engine::Time::setTimeScale(1);
}

}  // namespace
