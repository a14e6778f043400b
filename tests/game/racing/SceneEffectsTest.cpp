// Timed removal and the global imposter colour.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "game/racing/vehicle/Imposter_Exposure.h"
#include "game/racing/vehicle/TimedObjectDetroyer.h"

namespace {

using engine::Color;
using engine::GameObject;

// Checks two small scene components by running the engine for set times or single frames.
// TimedObjectDetroyer must remove its object, children included, once destroyTime has passed in
// scaled time; its cases run to just before and just after that moment. Imposter_Exposure must
// copy its colour to a global shader value in the first frame, and later only when apply is set or
// its method is called directly.
struct TimedCase {
  float destroyTime;  // s; negative keeps the default
  float goneAfter;    // s
};

class TimedObjectDetroyerTest : public ::testing::TestWithParam<TimedCase> {
 protected:
  engine::Engine eng;
};

TEST_P(TimedObjectDetroyerTest, RemovesItsObjectAndChildren) {
  const TimedCase c = GetParam();
  GameObject* effect = GameObject::create("Effect");
  GameObject* child = GameObject::create("Child");
  child->transform().setParent(&effect->transform(), false);
  auto* timed = effect->addComponent<game::TimedObjectDetroyer>();
  // A negative time in the table leaves the component untouched, so the first case tests the
  // built-in 3 s.
  if (c.destroyTime >= 0) timed->destroyTime = c.destroyTime;
  EXPECT_FLOAT_EQ(timed->destroyTime, c.destroyTime >= 0 ? c.destroyTime : 3.0f);
  // The Refs turn false once their objects are gone; the raw pointers would dangle after the
  // removal and must not be used for the check.
  engine::Ref<GameObject> e(effect), k(child);
  eng.runSeconds(c.goneAfter - 0.1f);
  // With a destroyTime of 0 the first run has length 0.1 - 0.1 = 0, so there is no moment before
  // the removal to check.
  if (c.goneAfter > 0.1f) {
    EXPECT_TRUE(e);
  }
  // This run ends 0.1 s after the expected time: for 0.5 s the object is there at 0.4 and gone at
  // 0.6.
  eng.runSeconds(0.2f);
  EXPECT_FALSE(e);
  EXPECT_FALSE(k);
}

INSTANTIATE_TEST_SUITE_P(Times, TimedObjectDetroyerTest,
                         ::testing::Values(TimedCase{-1, 3.0f}, TimedCase{0.5f, 0.5f}, TimedCase{0, 0.1f}));

TEST(TimedObjectDetroyerPause, WaitsInScaledTime) {
  engine::Engine eng;
  GameObject* effect = GameObject::create("Effect");
  effect->addComponent<game::TimedObjectDetroyer>()->destroyTime = 1.0f;
  engine::Ref<GameObject> e(effect);
  // One frame at normal speed lets the component start its wait before time is stopped.
  eng.step();
  engine::Time::setTimeScale(0);
  // Five seconds would be far more than the 1 s wait, but at time scale 0 none of it counts.
  eng.runSeconds(5.0f);
  EXPECT_TRUE(e);
  engine::Time::setTimeScale(1);
  eng.runSeconds(1.1f);
  EXPECT_FALSE(e);
}

class ImposterExposureTest : public ::testing::Test {
 protected:
  // The colour is global, so one left by an earlier test could make a check pass by itself.
  // Transparent black differs from every colour expected below.
  void SetUp() override { engine::Shader::setGlobalColor(game::kImposterColorName, Color(0, 0, 0, 0)); }
  static Color global() { return engine::Shader::getGlobalColor(game::kImposterColorName); }
  engine::Engine eng;
};

// Comparing channel by channel allows for float rounding and shows which channel is off.
void expectColor(const Color& a, const Color& b) {
  EXPECT_FLOAT_EQ(a.r, b.r);
  EXPECT_FLOAT_EQ(a.g, b.g);
  EXPECT_FLOAT_EQ(a.b, b.b);
  EXPECT_FLOAT_EQ(a.a, b.a);
}

TEST_F(ImposterExposureTest, WhiteAtStartByDefault) {
  auto* imposter = GameObject::create("Imposter")->addComponent<game::Imposter_Exposure>();
  expectColor(imposter->color, Color(1, 1, 1, 1));
  EXPECT_FALSE(imposter->apply);
  eng.step();
  expectColor(global(), Color(1, 1, 1, 1));
}

// apply works as a one-time request: the component takes the colour and resets the flag itself. A
// flag already set in the scene must be used up by the first frame, or it would apply the field
// again later.
TEST_F(ImposterExposureTest, ApplySetInTheSceneIsClearedInTheFirstFrame) {
  auto* imposter = GameObject::create("Imposter")->addComponent<game::Imposter_Exposure>();
  imposter->color = Color(0.2f, 0.4f, 0.6f, 0.8f);
  imposter->apply = true;
  eng.step();
  expectColor(global(), Color(0.2f, 0.4f, 0.6f, 0.8f));
  EXPECT_FALSE(imposter->apply);
}

TEST_F(ImposterExposureTest, ApplyLaterTakesTheFieldInTheNextFrame) {
  auto* imposter = GameObject::create("Imposter")->addComponent<game::Imposter_Exposure>();
  eng.step();
  imposter->color = Color(0.5f, 0.1f, 0.1f, 1);
  eng.step();
  expectColor(global(), Color(1, 1, 1, 1));  // a changed field alone does nothing
  // The colour has to be in the field before the frame that sees apply, since that frame reads it
  // and clears the flag.
  imposter->apply = true;
  eng.step();
  expectColor(global(), Color(0.5f, 0.1f, 0.1f, 1));
  EXPECT_FALSE(imposter->apply);
}

// The direct call sets the global value from its argument only. The last frame makes sure the
// white still in the field is not written back over it.
TEST_F(ImposterExposureTest, DirectCallLeavesTheField) {
  auto* imposter = GameObject::create("Imposter")->addComponent<game::Imposter_Exposure>();
  eng.step();
  imposter->Apply_Imposter_Exposure(Color(0, 1, 0, 0.5f));
  expectColor(global(), Color(0, 1, 0, 0.5f));
  expectColor(imposter->color, Color(1, 1, 1, 1));
  eng.step();
  expectColor(global(), Color(0, 1, 0, 0.5f));
}

}  // namespace
