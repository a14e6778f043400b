// The speed and rev gauge and the frame-rate label.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/PrefKeys.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/FPSCounter.h"
#include "game/racing/vehicle/RPM.h"

namespace {

using engine::GameObject;
using engine::Image;
using game::FPSCounter;
using game::RPM;

// The needle's angle in degrees, clockwise on screen, read back from its
// rotation.
float needleAngle(const engine::RectTransform& needle) {
  engine::Vector3 e = needle.localRotation().eulerAngles();
  // The engine's z angle grows counter-clockwise, hence the sign change; the loops then bring the
  // result into 0 up to but not including 360. A z of 270 becomes -270 and then 90.
  float a = -e.z;
  while (a < 0) a += 360.0f;
  while (a >= 360.0f) a -= 360.0f;
  return a;
}

// Holds one engine per test and the builders for its scene. Loops inside a test share that engine,
// which is why their rounds remove the car and the gauge they made.
class GaugeTest : public ::testing::Test {
 public:
  // A filled image with a radial 360 fill is what the gauge accepts as its radialImage; the
  // wrong-image test changes one of the two settings at a time.
  Image* filledImage(const char* name) {
    auto* img = engine::createUiObject(name, nullptr)->addComponent<Image>();
    img->setType(engine::ImageType::Filled);
    img->setFillMethod(engine::FillMethod::Radial360);
    return img;
  }

  // A car that stands still so the tests set its speed, revs and gear.
  Tervane::EasyCarController* makePlayer() {
    GameObject* g = GameObject::create("PlayerCar");
    // The gauge is never handed the car: it finds it by this tag.
    g->setTag("Player");
    auto* car = g->addComponent<Tervane::EasyCarController>();
    car->setEnabled(false);
    return car;
  }

  // A gauge with every part; its needle follows the rev arc.
  RPM* makeGauge() {
    auto* g = GameObject::create("Gauge")->addComponent<RPM>();
    g->rpmSlider = filledImage("Arc");
    // One image is both the arc the gauge writes and the one the needle reads. Tests that need a
    // fill of their own put another image in radialImage.
    g->radialImage = g->rpmSlider;
    g->targetMovementFillImage = filledImage("Follower");
    g->targetObject = engine::createUiObject("Needle", nullptr)->getComponent<engine::RectTransform>();
    g->speed = engine::createUiObject("Speed", nullptr)->addComponent<engine::Text>();
    g->gear = engine::createUiObject("Gear", nullptr)->addComponent<engine::Text>();
    // A text the gauge does not produce, so a label still reading "blank" was not written.
    g->speed->setText("blank");
    g->gear->setText("blank");
    return g;
  }

  engine::Engine eng;
};

TEST_F(GaugeTest, Defaults) {
  // Built without a game object, because only the initial field values are read.
  RPM g;
  EXPECT_FLOAT_EQ(g.speedMultiplier, 1.7f);
  EXPECT_FLOAT_EQ(g.minAngle, 30.0f);
  EXPECT_FLOAT_EQ(g.maxAngle, 300.0f);
  EXPECT_FLOAT_EQ(g.rpm, 0.0f);
  FPSCounter f;
  EXPECT_FLOAT_EQ(f.SmoothSpeed, 1.0f);
  EXPECT_FLOAT_EQ(f.fps, 0.0f);
  EXPECT_FLOAT_EQ(f.smoothFps, 0.0f);
}

TEST_F(GaugeTest, BlankUntilTheEndOfTheFirstFrameThenFollowsThePlayer) {
  auto* car = makePlayer();
  car->currentSpeed = 50;
  car->currentGear = 2;
  car->Revs = 0.5f;
  RPM* g = makeGauge();
  eng.step();
  EXPECT_EQ(g->carController.get(), car);
  EXPECT_EQ(g->speed->text(), "blank");
  // The first step finds the car, and this one is the first to write: 50 mph × 1.7 gives 85 and
  // gear index 2 reads 3. One frame of easing has passed, so rpm is about 0.042.
  eng.step();
  EXPECT_EQ(g->speed->text(), "85");
  EXPECT_EQ(g->gear->text(), "3");
  // The revs ease in at 5 per second of game time.
  EXPECT_NEAR(g->rpm, 0.5f * 5.0f / 60.0f, 1e-5f);
}

TEST_F(GaugeTest, NoPlayerLeavesTheGaugeBlank) {
  RPM* g = makeGauge();
  eng.runFrames(5);
  EXPECT_FALSE(g->carController);
  EXPECT_EQ(g->speed->text(), "blank");
  // Nothing here sets the fill, so 1 is the image's own starting value and shows that the arc was
  // left alone.
  EXPECT_FLOAT_EQ(g->rpmSlider->fillAmount(), 1.0f);
}

// The arc is the revs less 0.1, held between 0.07 and 0.7: 0.4 gives 0.3, 0.1 would give 0 and is
// raised to 0.07, and 1 would give 0.9 and is cut to 0.7. At 0.07 the arc covers 25.2 degrees, so
// the needle rests on its lower limit of 30.
struct ArcCase {
  float revs;
  float arc;
};

TEST_F(GaugeTest, ArcSettlesOnTheRevsLessATenthWithinItsLimits) {
  for (ArcCase c : std::vector<ArcCase>{{0, 0.07f}, {0.1f, 0.07f}, {0.4f, 0.3f}, {0.8f, 0.7f}, {1, 0.7f}}) {
    SCOPED_TRACE(c.revs);
    auto* car = makePlayer();
    car->Revs = c.revs;
    RPM* g = makeGauge();
    // Long enough for the easing to settle: each frame at 60 per second leaves 11/12 of the gap,
    // and 300 frames bring it far below the tolerance.
    eng.runSeconds(5);
    EXPECT_NEAR(g->rpm, c.revs, 1e-4f);
    EXPECT_NEAR(g->rpmSlider->fillAmount(), c.arc, 1e-4f);
    // Following the arc, the needle lies between 30 and 252 degrees.
    EXPECT_NEAR(needleAngle(*g->targetObject), std::max(30.0f, c.arc * 360.0f), 0.05f);
    // Removed at once, so that the next round's gauge cannot pick up this round's car by its tag.
    engine::destroyImmediate(&car->gameObject());
    engine::destroyImmediate(&g->gameObject());
  }
}

// The angle is the fill × 360, held between the limits, and the follower is the angle's share of
// the span between them. A fill of 0.25 gives 90 degrees and (90 - 30) / 270 for the follower; a
// fill of 1 gives 360, cut to 300, and a full follower. Equal limits leave a span of zero, where
// the follower must be 0 and not the result of a division.
struct NeedleCase {
  float fill, minAngle, maxAngle;
  float angle, follower;
};

TEST_F(GaugeTest, NeedleAndFollowerFromTheRadialFill) {
  const std::vector<NeedleCase> cases{
      {0.0f, 30, 300, 30, 0},     {0.25f, 30, 300, 90, 60.0f / 270.0f},
      {0.5f, 30, 300, 180, 150.0f / 270.0f}, {1.0f, 30, 300, 300, 1},
      {0.5f, 100, 100, 100, 0},  // equal limits: the needle sits there, no follower
  };
  makePlayer();
  RPM* g = makeGauge();
  // A separate image, because the gauge rewrites its own arc and would overwrite a fill set there.
  Image* driver = filledImage("Driver");
  g->radialImage = driver;
  // Uses up the first frame, in which the gauge does not draw yet.
  eng.step();
  for (const NeedleCase& c : cases) {
    SCOPED_TRACE(c.fill);
    driver->setFillAmount(c.fill);
    g->minAngle = c.minAngle;
    g->maxAngle = c.maxAngle;
    eng.step();
    EXPECT_NEAR(needleAngle(*g->targetObject), c.angle, 0.05f);
    EXPECT_NEAR(g->targetMovementFillImage->fillAmount(), c.follower, 1e-5f);
  }
}

TEST_F(GaugeTest, NeedleTurnsClockwiseOnScreen) {
  makePlayer();
  RPM* g = makeGauge();
  Image* driver = filledImage("Driver");
  driver->setFillAmount(0.25f);
  g->radialImage = driver;
  eng.runFrames(2);
  // Pointing up at rest, it points right after a quarter turn.
  engine::Vector3 tip = g->targetObject->localRotation() * engine::Vector3(0, 1, 0);
  // Turning the up vector checks the direction on its own, without the sign change inside
  // needleAngle.
  EXPECT_NEAR(tip.x, 1.0f, 1e-4f);
  EXPECT_NEAR(tip.y, 0.0f, 1e-4f);
}

// Each case breaks one condition: either the type is not Filled or the fill is not a radial one.
struct WrongImageCase {
  const char* name;
  engine::ImageType type;
  engine::FillMethod method;
};

TEST_F(GaugeTest, WrongRadialImageWarnsEveryFrameAndFreezesTheGauge) {
  for (WrongImageCase c : std::vector<WrongImageCase>{
           {"simple", engine::ImageType::Simple, engine::FillMethod::Radial360},
           {"horizontal", engine::ImageType::Filled, engine::FillMethod::Horizontal},
           {"vertical", engine::ImageType::Filled, engine::FillMethod::Vertical}}) {
    SCOPED_TRACE(c.name);
    auto* car = makePlayer();
    car->Revs = 0.6f;
    car->currentSpeed = 40;
    RPM* g = makeGauge();
    // Runs long enough for live values to show, so the later comparison is with a working gauge
    // and not with a blank one.
    eng.runFrames(3);
    const std::string shown = g->speed->text();
    const float rpm = g->rpm;
    const float arc = g->rpmSlider->fillAmount();
    Image* wrong = filledImage("Wrong");
    wrong->setType(c.type);
    wrong->setFillMethod(c.method);
    g->radialImage = wrong;
    // A gauge still running would now read 119 instead of 68. The revs are also still on their way
    // to 0.6, so rpm and the arc would move too.
    car->currentSpeed = 70;
    engine::LogCapture log;
    // Hides the expected warnings from the console; the capture still counts them. Switch it back
    // on before the checks.
    engine::log::setConsoleEnabled(false);
    eng.runFrames(4);
    engine::log::setConsoleEnabled(true);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, RPM::kWrongImageWarning), 4);
    EXPECT_EQ(g->speed->text(), shown);
    EXPECT_FLOAT_EQ(g->rpm, rpm);
    EXPECT_FLOAT_EQ(g->rpmSlider->fillAmount(), arc);
    engine::destroyImmediate(&car->gameObject());
    engine::destroyImmediate(&g->gameObject());
  }
}

TEST_F(GaugeTest, RevsEaseInScaledGameTime) {
  auto* car = makePlayer();
  car->Revs = 1;
  RPM* g = makeGauge();
  eng.step();
  engine::Time::setTimeScale(0);
  eng.runFrames(10);
  EXPECT_FLOAT_EQ(g->rpm, 0.0f);
  engine::Time::setTimeScale(1);
  // 0.5 s × 5 gives a factor of 2.5, which is held at 1, so the revs land on the target without
  // overshooting.
  eng.step(0.5f);  // a long frame moves all the way
  EXPECT_FLOAT_EQ(g->rpm, 1.0f);
}

struct SpeedCase {
  float mph, multiplier;
  const char* shown;
};

TEST_F(GaugeTest, SpeedDigitsRoundHalvesToEven) {
  for (SpeedCase c : std::vector<SpeedCase>{{25, 1.7f, "42"},
                                            {0, 1.7f, "0"},
                                            {100, 1.7f, "170"},
                                            {43.5f, 1, "44"},
                                            {42.5f, 1, "42"},
                                            {42.6f, 1, "43"},
                                            {-3, 1.7f, "-5"}}) {
    SCOPED_TRACE(c.mph);
    EXPECT_EQ(RPM::speedText(c.mph, c.multiplier), c.shown);
  }
}

TEST_F(GaugeTest, GearShowsTheGearCountedFromOne) {
  // Reverse and a held clutch run in the bottom gear, which reads 1.
  struct GearCase {
    int gear;
    bool reversing;
    const char* shown;
  };
  auto* car = makePlayer();
  RPM* g = makeGauge();
  eng.step();
  for (GearCase c : std::vector<GearCase>{{0, false, "1"}, {0, true, "1"}, {3, false, "4"}, {6, false, "7"}}) {
    car->currentGear = c.gear;
    car->reversing = c.reversing;
    eng.step();
    EXPECT_EQ(g->gear->text(), c.shown);
  }
}

// ---- frame-rate label ----------------------------------------------------------

class FpsTest : public GaugeTest {
 public:
  // The counter sits on an object of its own outside the panel, so hiding the panel and disabling
  // the counter are two effects that can be checked apart.
  FPSCounter* makeCounter() {
    panel = engine::createUiObject("FPS Panel", nullptr);
    auto* label = engine::createUiObject("FPS Text", panel)->addComponent<engine::Text>();
    auto* c = GameObject::create("FPS")->addComponent<FPSCounter>();
    c->panel = panel;
    c->text = label;
    return c;
  }
  GameObject* panel = nullptr;
};

TEST_F(FpsTest, ShownOnlyWhenTheSettingIsThree) {
  struct ShowCase {
    const char* name;
    int saved;  // -1: no key
    bool shown;
  };
  for (ShowCase c : std::vector<ShowCase>{{"unset", -1, false}, {"one", 1, false}, {"zero", 0, false}, {"three", 3, true}}) {
    SCOPED_TRACE(c.name);
    // The rounds share one store, so the "unset" case and the others must start without an older
    // key.
    engine::SavedPrefs::deleteAll();
    if (c.saved >= 0) engine::SavedPrefs::setInt(game::PrefKeys::kShowFPS, c.saved);
    FPSCounter* f = makeCounter();
    eng.step();
    EXPECT_EQ(panel->activeSelf(), c.shown);
    // With any other value here the counter also switches itself off, besides hiding its panel.
    EXPECT_EQ(f->enabled(), c.shown);
    engine::destroyImmediate(&f->gameObject());
    engine::destroyImmediate(panel);
  }
}

TEST_F(FpsTest, SamplesTheRealFrameTimeAndSmoothsAfterATenthOfASecond) {
  engine::SavedPrefs::setInt(game::PrefKeys::kShowFPS, 3);
  FPSCounter* f = makeCounter();
  // Inside the first 0.1 s the label takes each frame's rate as it is.
  eng.step(0.02f);
  EXPECT_NEAR(f->fps, 50.0f, 1e-3f);
  EXPECT_NEAR(f->smoothFps, 50.0f, 1e-3f);
  EXPECT_EQ(f->text->text(), "50 fps");
  eng.step(0.04f);
  EXPECT_NEAR(f->smoothFps, 25.0f, 1e-3f);
  eng.runSeconds(0.2f);  // past 0.1 s: at 60 fps
  // Then it moves toward the frame's rate by frame time × SmoothSpeed.
  const float before = f->smoothFps;
  // One long frame moves the value a tenth of the way: from about 60 it goes to 60 + (10 - 60) ×
  // 0.1 = 55.
  eng.step(0.1f);
  EXPECT_NEAR(f->fps, 10.0f, 1e-3f);
  EXPECT_NEAR(f->smoothFps, before + (10.0f - before) * 0.1f, 1e-3f);
  EXPECT_EQ(f->text->text(), std::to_string(static_cast<int>(f->smoothFps)) + " fps");
}

TEST_F(FpsTest, CountsWhilePausedAndTruncates) {
  engine::SavedPrefs::setInt(game::PrefKeys::kShowFPS, 3);
  FPSCounter* f = makeCounter();
  // Frame time × 1000 is far above 1, and the step is held at the full distance.
  f->SmoothSpeed = 1000;  // follow each frame at once
  // A time scale of 0 stops game time, so a rate can come only from the unscaled frame time.
  engine::Time::setTimeScale(0);
  eng.step(1.0f / 59.9f);
  // Twenty frames pass the first 0.1 s, so the last step is judged by the smoothing rule and not
  // by the starting one.
  eng.runFrames(20);
  eng.step(1.0f / 59.9f);
  EXPECT_NEAR(f->smoothFps, 59.9f, 1e-2f);
  // Rounding would give 60; the label cuts 59.9 down to 59.
  EXPECT_EQ(f->text->text(), "59 fps");
}

}  // namespace
