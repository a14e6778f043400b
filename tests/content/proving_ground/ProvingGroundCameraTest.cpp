// The proving ground's view as a player meets it: the chase rig over the
// shake over the camera, behind the car as it drives off, and the camera key
// stepping through the car's presets.

#include <gtest/gtest.h>

#include "content/proving_ground/ProvingGround.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputModule.h"
#include "game/racing/vehicle/CameraSwitch.h"
#include "game/racing/vehicle/Shake_Utility.h"
#include "game/racing/vehicle/SmoothFollow2.h"
#include "tests/support/ProvingGroundFixture.h"

namespace {

// Loads the proving ground as a keyboard desktop and checks the camera's parent chain, its place
// after a drive, and the preset key. The device facts are set before the load, and the input
// module is installed first so that injected axes and keys reach the car and the camera.
class ProvingGroundCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Device::mutableFacts().hasKeyboard = true;
    engine::Device::mutableFacts().hasTouchScreen = false;
    engine::installInput(eng);
    engine::installAudio(eng, true);
    testsupport::loadProvingGround(eng, 0);
  }
  engine::Engine eng;
};

TEST_F(ProvingGroundCameraTest, FollowsTheCarFromBehind) {
  // Gives the rig frames in which to start and find its target, as checked below.
  eng.runFrames(2);
  engine::GameObject* car = engine::GameObject::findWithTag("Player");
  engine::GameObject* camera = engine::GameObject::findWithTag("MainCamera");
  ASSERT_NE(car, nullptr);
  ASSERT_NE(camera, nullptr);
  engine::Transform* shake = camera->transform().parent();
  ASSERT_NE(shake, nullptr);
  ASSERT_NE(shake->gameObject().getComponent<game::Shake_Utility>(), nullptr);
  ASSERT_NE(shake->parent(), nullptr);
  auto* rig = shake->parent()->gameObject().getComponent<game::SmoothFollow2>();
  ASSERT_NE(rig, nullptr);
  EXPECT_TRUE(rig->started);
  EXPECT_EQ(rig->target.get(), car);

  engine::InputInjector::setAxis("Vertical", 1);
  eng.runSeconds(6);
  const engine::Vector3 toCamera = camera->transform().position() - car->transform().position();
  EXPECT_GT(car->transform().position().z - content::provingGroundStart().z, 20) << "the car drove off";
  // The dot product is the offset along the car's nose: a camera 6 units straight behind gives -6.
  EXPECT_LT(engine::Vector3::dot(toCamera, car->transform().forward()), -3) << "behind the car";
  EXPECT_GT(toCamera.y, 1) << "above it";
  // A dot product of 0.9 allows about 26 degrees between the view direction and the line to the
  // car.
  EXPECT_GT(engine::Vector3::dot(camera->transform().forward(), -toCamera.normalized()), 0.9f) << "facing it";

  auto* cams = car->getComponent<game::CameraSwitch>();
  ASSERT_NE(cams, nullptr);
  // The key moves from preset 0 to preset 1, so a second preset must exist before it is indexed.
  ASSERT_GE(cams->cameraView.size(), 2u);
  engine::InputInjector::tapKey(engine::KeyCode::C);
  eng.step();
  EXPECT_EQ(cams->currentCamera, 1);
  EXPECT_FLOAT_EQ(rig->distance, cams->cameraView[1].Distance);
  EXPECT_FLOAT_EQ(rig->smooth, cams->cameraView[1].Smooth);
}

}  // namespace
