// The preset switch, the per-car view, the orbiting camera and the track
// camera marks.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/racing/vehicle/CameraRotator.h"
#include "game/racing/vehicle/CameraSwitch.h"
#include "game/racing/vehicle/CustomCameraView.h"
#include "game/racing/vehicle/SmoothFollow.h"
#include "game/racing/vehicle/SmoothFollow2.h"
#include "game/racing/vehicle/Track_Camera_Manager.h"

namespace {

using engine::Vector3;
using View = game::CameraSwitch::CameraView;

// The fixture's engine serves the simple tests; those that need an empty world create a second,
// local one.
class CameraHelpersTest : public ::testing::Test {
 protected:
  engine::Engine eng;
};

// Which preset the chase camera holds, by its smoothing time; -1 for none.
int presetIn(const game::SmoothFollow2& cam, const std::vector<View>& views) {
  for (std::size_t i = 0; i < views.size(); ++i) {
    const View& v = views[i];
    // Exact float comparison is right here because presets are copied, not computed. All four
    // fields must match, so a half-applied preset counts as none, and the presets in a list must
    // differ for the index to mean anything.
    if (cam.smooth == v.Smooth && cam.distance == v.Distance && cam.height == v.Height && cam.Angle == v.Angle)
      return static_cast<int>(i);
  }
  return -1;
}

TEST_F(CameraHelpersTest, SwitchCyclesAndAppliesPresets) {
  const std::vector<View> three = {{0.2f, 4, 1, 5}, {0.4f, 6, 2, 7}, {0.6f, 8, 3, 9}};
  // One row gives the index before the first step, the preset expected on the camera after it, and
  // the index and preset expected after one NextCamera call.
  struct Case {
    const char* name;
    std::size_t presets;
    int startIndex;
    int appliedAtStart;  // -1: nothing copied
    int afterNext;
  } cases[] = {
      {"first", 3, 0, 0, 1},
      {"middle", 3, 1, 1, 2},
      {"last goes round", 3, 2, 2, 0},
      {"beyond the last", 3, 5, -1, 0},
      {"one preset", 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine per row keeps earlier cameras out of the search, so the switch can only find
    // this row's chase camera.
    engine::Engine local;
    auto* cam = engine::GameObject::create("Chase")->addComponent<game::SmoothFollow2>();
    auto* sw = engine::GameObject::create("Car")->addComponent<game::CameraSwitch>();
    std::vector<View> views(three.begin(), three.begin() + static_cast<long>(c.presets));
    sw->cameraView = views;
    // Must be set before the first step, since that is when the starting preset is copied.
    sw->currentCamera = c.startIndex;
    local.step();
    EXPECT_EQ(sw->smoothFollow.get(), cam);
    // An index of 5 with three presets matches nothing: the camera keeps its own defaults, and the
    // index itself is not corrected until NextCamera.
    EXPECT_EQ(presetIn(*cam, views), c.appliedAtStart);
    if (c.appliedAtStart < 0) {
      EXPECT_FLOAT_EQ(cam->distance, 4.56f) << "defaults kept";
    }

    // Non-zero velocities would reveal a reset: NextCamera must leave the smoothing state alone,
    // or the camera would jerk on a switch.
    cam->xVelocity = 12;
    cam->yVelocity = -7;
    // 99 belongs to no preset, so a match after NextCamera proves that the values were copied
    // again, even when the index goes from 0 back to 0.
    cam->distance = 99;  // a single preset is applied again
    sw->NextCamera();
    EXPECT_EQ(sw->currentCamera, c.afterNext);
    EXPECT_EQ(presetIn(*cam, views), c.afterNext);
    EXPECT_FLOAT_EQ(cam->xVelocity, 12) << "eases into the new preset";
    EXPECT_FLOAT_EQ(cam->yVelocity, -7);
  }
}

TEST_F(CameraHelpersTest, SwitchWithoutCameraOrPresetsCopiesNothing) {
  auto* sw = engine::GameObject::create("Car")->addComponent<game::CameraSwitch>();
  sw->cameraView = {{1, 2, 3, 4}, {5, 6, 7, 8}};
  eng.step();
  EXPECT_FALSE(sw->smoothFollow);
  // The index advances from 0 to 1 although there is no camera to write to; the missing camera
  // must not stop the cycle.
  sw->NextCamera();
  EXPECT_EQ(sw->currentCamera, 1);

  engine::Engine local;
  auto* cam = engine::GameObject::create("Chase")->addComponent<game::SmoothFollow2>();
  auto* empty = engine::GameObject::create("Car")->addComponent<game::CameraSwitch>();
  local.step();
  // With an empty list there is nothing to wrap around, so the index has to stay at 0 and the
  // camera keeps its defaults.
  empty->NextCamera();
  EXPECT_EQ(empty->currentCamera, 0);
  EXPECT_FLOAT_EQ(cam->smooth, 0.33f);
  EXPECT_FLOAT_EQ(cam->distance, 4.56f);
}

TEST_F(CameraHelpersTest, CustomViewWritesWhicheverCamerasExist) {
  auto* cam = engine::GameObject::create("Chase")->addComponent<game::SmoothFollow>();
  auto* cam2 = engine::GameObject::create("Chase2")->addComponent<game::SmoothFollow2>();
  auto* view = engine::GameObject::create("Car")->addComponent<game::CustomCameraView>();
  view->distance = 7;
  view->height = 2.5f;
  // The same value lands in different places: as the y part of offset on SmoothFollow, and as
  // Angle on SmoothFollow2.
  view->heightOffset = 1.25f;
  eng.step();
  EXPECT_FLOAT_EQ(cam->distance, 7);
  EXPECT_FLOAT_EQ(cam->height, 2.5f);
  EXPECT_EQ(cam->offset, Vector3(0, 1.25f, 0));
  EXPECT_FLOAT_EQ(cam2->distance, 7);
  EXPECT_FLOAT_EQ(cam2->height, 2.5f);
  EXPECT_FLOAT_EQ(cam2->Angle, 1.25f);

  // Only a SmoothFollow2 exists in this engine, so the view has to tolerate the absent
  // SmoothFollow and still write the other one.
  engine::Engine local;
  auto* only2 = engine::GameObject::create("Chase2")->addComponent<game::SmoothFollow2>();
  auto* v = engine::GameObject::create("Car")->addComponent<game::CustomCameraView>();
  v->distance = 3;
  local.step();
  EXPECT_FLOAT_EQ(only2->distance, 3);
}

TEST_F(CameraHelpersTest, RotatorOrbitsItsTarget) {
  engine::GameObject* target = engine::GameObject::create("Target");
  target->transform().setPosition({2, 0, 2});
  auto* rot = engine::GameObject::create("Camera")->addComponent<game::CameraRotator>();
  // The camera starts 10 units from the target along x and 3 above it, looking level at the point
  // over the target. The orbit must keep both the radius and the height.
  rot->transform().setPosition({12, 3, 2});
  rot->transform().lookAt({2, 3, 2});
  rot->target = target;
  eng.step();
  eng.runSeconds(4.5f);
  // Taken from the engine's clock rather than from 4.5 s, because the single step before the run
  // turns the camera too.
  const float turned = rot->speed * engine::Time::time();
  // The start offset (10, 0, 0) is rotated about the vertical axis and added to the orbit centre
  // (2, 3, 2). The 1e-2 tolerance below absorbs the error of many small turns.
  const Vector3 expected = Vector3(2, 3, 2) + engine::Quaternion::euler(0, turned, 0) * Vector3(10, 0, 0);
  EXPECT_TRUE(Vector3::approximately(rot->transform().position(), expected, 1e-2f));
  // A dot product above 0.9999 means the view direction is within about 0.8 degrees of the centre.
  EXPECT_GT(Vector3::dot(rot->transform().forward(), (Vector3(2, 3, 2) - expected).normalized()), 0.9999f)
      << "still facing the target";
}

TEST_F(CameraHelpersTest, TrackCameraMarksSkipTheFirstPoint) {
  auto* manager = engine::GameObject::create("Track Cameras")->addComponent<game::Track_Camera_Manager>();
  EXPECT_TRUE(manager->marks().spheres.empty());
  std::vector<Vector3> at = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  for (const Vector3& p : at) {
    engine::GameObject* g = engine::GameObject::create("Point");
    g->transform().setPosition(p);
    manager->cameraList.push_back(g);
  }
  const auto m = manager->marks();
  // Four points give three spheres, at points 1 to 3, and two lines, 1 to 2 and 2 to 3. No line
  // starts at the skipped point 0.
  ASSERT_EQ(m.spheres.size(), 3u);
  EXPECT_EQ(m.spheres.front(), at[1]);
  ASSERT_EQ(m.lines.size(), 2u);
  EXPECT_EQ(m.lines[0].first, at[1]);
  EXPECT_EQ(m.lines[1].second, at[3]);

  // The one point left is the skipped one, so the list is not empty but the marks are.
  manager->cameraList.resize(1);
  EXPECT_TRUE(manager->marks().spheres.empty());
  EXPECT_TRUE(manager->marks().lines.empty());
}

}  // namespace
