// The proving ground's gauge HUD: wired to the player's car, the frame-rate
// label hidden unless switched on.

#include <gtest/gtest.h>

#include <string>

#include "content/proving_ground/ProvingGroundGauge.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/RPM.h"

namespace {

using engine::GameObject;

class ProvingGroundGaugeTest : public ::testing::Test {
 public:
  Tervane::EasyCarController* makePlayer() {
    GameObject* g = GameObject::create("PlayerCar");
    g->setTag("Player");
    auto* car = g->addComponent<Tervane::EasyCarController>();
    // Disabled so that the controller does not run and overwrite the speed, gear and revs set
    // below.
    car->setEnabled(false);
    car->currentSpeed = 60;
    car->currentGear = 3;
    car->Revs = 0.9f;
    return car;
  }

  engine::Engine eng;
};

TEST_F(ProvingGroundGaugeTest, FollowsThePlayersCar) {
  makePlayer();
  content::addProvingGroundGauge();
  // Long enough for the moving parts of the gauge to come to rest; the arc is checked to within
  // 0.001.
  eng.runSeconds(3);
  auto* rpm = GameObject::find(content::kGaugeName)->getComponent<game::RPM>();
  ASSERT_NE(rpm, nullptr);
  EXPECT_EQ(GameObject::find(content::kSpeedTextName)->getComponent<engine::Text>()->text(), "102");
  // The car counts gears from zero and the label from one: 3 shows as 4.
  EXPECT_EQ(GameObject::find(content::kGearTextName)->getComponent<engine::Text>()->text(), "4");
  EXPECT_NEAR(GameObject::find(content::kRevArcName)->getComponent<engine::Image>()->fillAmount(), 0.7f, 1e-3f);
  EXPECT_FALSE(GameObject::find(content::kFpsPanelName));  // hidden objects are not found
}

TEST_F(ProvingGroundGaugeTest, FrameRateLabelWhenSwitchedOn) {
  // Saved before the gauge is added, so that it is there when the gauge reads its settings. There
  // is no player car in this test.
  engine::SavedPrefs::setInt("Show FPS", 3);
  content::addProvingGroundGauge();
  eng.runSeconds(1);
  GameObject* panel = GameObject::find(content::kFpsPanelName);
  ASSERT_NE(panel, nullptr);
  // 1 / (1/60 s) may fall just short of 60 in floats.
  const std::string shown = panel->getComponentInChildren<engine::Text>()->text();
  EXPECT_TRUE(shown == "59 fps" || shown == "60 fps") << shown;
}

}  // namespace
