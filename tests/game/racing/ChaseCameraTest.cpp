// The two chase cameras: their start above the car, the damped pitch and
// yaw, the line-of-sight pull-in, the speed-dependent turning and the height
// easing, all on the simulated clock.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/racing/race/Car_AI.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/SmoothFollow.h"
#include "game/racing/vehicle/SmoothFollow2.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr int kWallLayer = 8;

// Most tests follow one order: build the car, create the camera, run one step, then set up the
// case. The car has to exist before the first step because the cameras look up the player once,
// and poses or velocities are set after it because that step places the camera itself.
class ChaseCameraTest : public ::testing::Test {
 protected:
  engine::Engine eng;
  engine::GameObject* car = nullptr;
  engine::Rigidbody* body = nullptr;
  Tervane::EasyCarController* controller = nullptr;

  // The time scale is shared by the whole process and does not belong to eng, so a test that
  // pauses would leave the next one with a stopped clock.
  void TearDown() override { engine::Time::setTimeScale(1.0f); }

  // A car without gravity or wheels: tests set its pose and velocity.
  void makeCar(const Vector3& at = {}, float yaw = 0, float pitch = 0) {
    car = engine::GameObject::create("Car");
    car->setTag("Player");
    car->transform().setPositionAndRotation(at, Quaternion::euler(pitch, yaw, 0));
    body = car->addComponent<engine::Rigidbody>();
    body->setUseGravity(false);
    controller = car->addComponent<Tervane::EasyCarController>();
    // The disabled controller cannot drive the body, yet the cameras still find the component, and
    // a test can write its reversing flag by hand.
    controller->setEnabled(false);
    engine::GameObject* ray = engine::GameObject::create("Ray");
    ray->transform().setParent(&car->transform(), false);
    // The offset is local, so the ray origin turns with the car: at yaw 0 it lies 1 m along +z, at
    // yaw 90 1 m along +x. A camera's starting view is aimed at this point.
    ray->transform().setLocalPosition({0, 0, 1});
    car->addComponent<game::Car_AI>()->rayPosition = ray;
  }

  game::SmoothFollow2* makeFollow2() {
    return engine::GameObject::create("Chase")->addComponent<game::SmoothFollow2>();
  }
  game::SmoothFollow* makeFollow() {
    return engine::GameObject::create("Chase")->addComponent<game::SmoothFollow>();
  }

  // Poses the camera and clears its damping state.
  static void pose(game::SmoothFollow2* cam, float pitch, float yaw) {
    cam->transform().setRotation(Quaternion::euler(pitch, yaw, 0));
    // Smooth damping carries its speed from frame to frame. Without this reset the next step would
    // continue the swing of the earlier one and miss values computed from zero velocity.
    cam->xVelocity = cam->yVelocity = 0;
  }
};

float yawOf(const engine::Transform& t) { return t.eulerAngles().y; }

// The result is wanted minus current, brought into the range above -180 up to and including 180.
// From 10 to 350 the plain difference is 340, less a full turn is -20; exactly 180 stays positive,
// while 181 becomes -179.
TEST_F(ChaseCameraTest, WrappedDifferenceTakesTheShorterWay) {
  struct Case {
    float current, wanted, expected;
  } cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 181, -179}, {90, 90, 0}, {-30, 30, 60}};
  for (const Case& c : cases)
    EXPECT_NEAR(game::wrappedAngleDifference(c.current, c.wanted), c.expected, 1e-4f) << c.current << " " << c.wanted;
}

TEST_F(ChaseCameraTest, StartsHighAboveTheCarAtTheEndOfTheFirstFrame) {
  makeCar({5, 1, -3});
  auto* cam = makeFollow2();
  auto* cam1 = makeFollow();
  // A position far from the car shows that the first frame places the camera outright instead of
  // easing it there.
  cam->transform().setPosition({100, 100, 100});
  EXPECT_FALSE(cam->started);
  eng.step();
  EXPECT_TRUE(cam->started);
  EXPECT_EQ(cam->target.get(), car);
  EXPECT_EQ(cam1->target.get(), car);
  EXPECT_EQ(cam1->carRigidBody.get(), body);
  EXPECT_EQ(cam1->carController.get(), controller);
  for (engine::Transform* t : {&cam->transform(), &cam1->transform()}) {
    // The start is 300 m above the car's own height, so a car at y = 1 gives 301.
    EXPECT_TRUE(Vector3::approximately(t->position(), {5, 301, -3}, 1e-3f));
    // Looking down at the ground-ray origin, a metre ahead of the car.
    Vector3 toRay = (Vector3(5, 1, -2) - t->position()).normalized();
    // A dot product above 0.9999 allows about 0.8 degrees between the two directions.
    EXPECT_GT(Vector3::dot(t->forward(), toRay), 0.9999f);
  }
}

TEST_F(ChaseCameraTest, WithoutAPlayerTheCamerasStayPut) {
  auto* cam = makeFollow2();
  auto* cam1 = makeFollow();
  cam->transform().setPosition({1, 2, 3});
  cam1->transform().setPosition({4, 5, 6});
  eng.runFrames(3);
  makeCar();  // too late: the lookup happens once
  eng.runFrames(3);
  // With no target the start never happens, and the positions below are compared exactly because
  // nothing may write to them.
  EXPECT_FALSE(cam->started);
  EXPECT_FALSE(cam->target);
  EXPECT_FALSE(cam1->target);
  EXPECT_EQ(cam->transform().position(), Vector3(1, 2, 3));
  EXPECT_EQ(cam1->transform().position(), Vector3(4, 5, 6));
}

TEST_F(ChaseCameraTest, Follow2SettlesOnTheCarsPitchAndYawAndSitsBehindIt) {
  makeCar({10, 0, 20}, 90, -4);
  auto* cam = makeFollow2();
  eng.step();
  // Five seconds let the damping run out from the steep downward view of the start, so the checks
  // see the resting pose.
  eng.runSeconds(5);
  const Vector3 angles = cam->transform().eulerAngles();
  // The resting pitch is the car's pitch plus Angle. Comparing through the wrapped difference
  // keeps a small negative pitch from failing when it is reported as nearly 360.
  EXPECT_NEAR(game::wrappedAngleDifference(angles.x, -4 + cam->Angle), 0, 0.05f);
  EXPECT_NEAR(angles.y, 90, 0.05f);
  EXPECT_NEAR(angles.z, 0, 1e-3f);
  // The camera orbits a point height above the car's origin, and distance is measured from there,
  // not from the car itself.
  const Vector3 pivot(10, cam->height, 20);
  EXPECT_NEAR(Vector3::distance(cam->transform().position(), pivot), cam->distance, 1e-3f);
  EXPECT_LT(cam->transform().position().x, 10) << "behind a car heading along +x";
}

TEST_F(ChaseCameraTest, Follow2StepIsTheEnginesSmoothDamp) {
  makeCar({}, 40, 10);
  auto* cam = makeFollow2();
  eng.step();
  pose(cam, 0, 0);
  eng.step();
  // Read after the step, this is the delta the camera has just used, so the expected values below
  // are built from the same time slice.
  const float dt = engine::Time::deltaTime();
  float xv = 0, yv = 0;
  // smoothDamp also writes the new speed back into xv, which is why the camera's stored velocities
  // can be checked against xv and yv afterwards.
  const float pitch = engine::math::smoothDamp(0, 10 + cam->Angle, xv, cam->smooth, dt);
  const float yaw = engine::math::smoothDamp(0, 40, yv, cam->smooth, dt);
  const Vector3 angles = cam->transform().eulerAngles();
  EXPECT_NEAR(angles.x, pitch, 1e-3f);
  EXPECT_NEAR(angles.y, yaw, 1e-3f);
  EXPECT_NEAR(cam->xVelocity, xv, 1e-3f);
  EXPECT_NEAR(cam->yVelocity, yv, 1e-3f);
}

TEST_F(ChaseCameraTest, BothCamerasTurnTheShorterWay) {
  makeCar({}, 350);
  body->setVelocity({0, 0, 0.001f});  // barely moving: keep the car where it is
  auto* cam = makeFollow2();
  eng.step();
  pose(cam, cam->Angle, 10);
  eng.step();
  // From 10 to 350 the short way is -20 degrees. One damped step must land strictly between -20
  // and 0; a turn the long way would come out positive.
  const float turned = game::wrappedAngleDifference(10, yawOf(cam->transform()));
  EXPECT_LT(turned, 0);
  EXPECT_GT(turned, -20);

  // The speed-damped kind at full damping.
  engine::destroyImmediate(&cam->gameObject());
  auto* cam1 = makeFollow();
  eng.step();
  // This camera does not turn at rest. A speed of 20 is past the point, about 13.3, where its
  // damping reaches the full 3.
  body->setVelocity(Quaternion::euler(0, 350, 0) * Vector3(0, 0, 20));
  cam1->transform().setRotation(Quaternion::euler(0, 10, 0));
  eng.step();
  const float turned1 = game::wrappedAngleDifference(10, yawOf(cam1->transform()));
  EXPECT_LT(turned1, 0);
  EXPECT_GT(turned1, -20);
}

TEST_F(ChaseCameraTest, Follow2PullsInWhenAWallBlocksTheView) {
  makeCar();
  auto* cam = makeFollow2();
  cam->Angle = 0;  // level view: the back direction is -z
  // A wall whose near face is 2 m behind the pivot.
  engine::GameObject* wall = engine::GameObject::create("Wall");
  wall->setLayer(kWallLayer);
  wall->transform().setPosition({0, cam->height, -2.5f});
  wall->addComponent<engine::BoxCollider>()->setSize({10, 10, 1});
  eng.step();
  eng.runSeconds(4);
  const Vector3 pivot(0, cam->height, 0);
  auto distanceNow = [&] { return Vector3::distance(cam->transform().position(), pivot); };
  EXPECT_NEAR(distanceNow(), cam->distance, 1e-3f) << "an empty mask sees through everything";

  // The mask holds one bit per layer, so layer 8 is tested with 1 << 8, not with the number 8.
  cam->lineOfSightMask = 1 << kWallLayer;
  eng.step();
  EXPECT_NEAR(distanceNow(), 2.0f, 1e-2f);

  // The wall is 10 m wide, so centred on x = 30 it covers 25 to 35 and leaves the line behind the
  // car clear.
  wall->transform().setPosition({30, cam->height, -2.5f});
  eng.step();
  EXPECT_NEAR(distanceNow(), cam->distance, 1e-3f) << "jumps back out at once";
}

TEST_F(ChaseCameraTest, Follow2SwingsRoundWhileReversing) {
  makeCar({}, 30);
  auto* cam = makeFollow2();
  eng.step();
  eng.runSeconds(4);
  EXPECT_LT(cam->transform().position().z, 0);
  cam->YOffset = 180;  // what the car writes while it reverses
  eng.runSeconds(4);
  // The car's yaw of 30 plus the offset of 180 gives 210, which carries the camera from negative z
  // to positive z.
  EXPECT_NEAR(yawOf(cam->transform()), 210, 0.1f);
  EXPECT_GT(cam->transform().position().z, 0) << "in front of the car, facing it";
  cam->YOffset = 0;
  eng.runSeconds(4);
  EXPECT_NEAR(yawOf(cam->transform()), 30, 0.1f);
}

TEST_F(ChaseCameraTest, FollowRotationDampingGrowsWithSpeed) {
  struct Case {
    // The damping rises by 0.225 per unit of speed and is capped at 3: 20/3 gives 1.5, 40/3 gives
    // 3, and 40 still gives 3.
    float speed, damping;
  } cases[] = {{0, 0}, {20.0f / 3.0f, 1.5f}, {40.0f / 3.0f, 3}, {40, 3}};
  for (const Case& c : cases) EXPECT_NEAR(game::SmoothFollow::rotationDampingAt(c.speed), c.damping, 1e-5f);
}

TEST_F(ChaseCameraTest, FollowAtRestDoesNotTurn) {
  makeCar({}, 90);
  // Moving the ray origin to world +z makes the camera start at yaw 0 while the car faces 90. With
  // that gap of 90 degrees to close, any turning would show.
  car->getComponent<game::Car_AI>()->rayPosition->transform().setPosition({0, 0, 1});  // yaw 0 start
  auto* cam = makeFollow();
  eng.step();
  const float startYaw = yawOf(cam->transform());
  eng.runSeconds(3);
  EXPECT_NEAR(game::wrappedAngleDifference(startYaw, yawOf(cam->transform())), 0, 1e-3f);
  EXPECT_FLOAT_EQ(cam->rotationDamping, 0);
}

TEST_F(ChaseCameraTest, FollowTurnsAndLowersAtItsRates) {
  makeCar({}, 60);
  auto* cam = makeFollow();
  cam->offset = {0, 1, 0};
  eng.step();
  // A speed of 15 is just past 40/3, so the damping is at its cap of 3 and the expected yaw below
  // can use that number directly.
  body->setVelocity(Quaternion::euler(0, 60, 0) * Vector3(0, 0, 15));
  cam->transform().setRotation(Quaternion::euler(0, 0, 0));
  const float startHeight = cam->transform().position().y;
  eng.step();
  const float dt = engine::Time::deltaTime();
  EXPECT_FLOAT_EQ(cam->rotationDamping, 3);
  // One step covers the fraction 3 * dt of the remaining angle. With a dt of 0.02 that is 6
  // percent of 60, or 3.6 degrees.
  EXPECT_NEAR(yawOf(cam->transform()), 60 * engine::math::clamp01(3 * dt), 1e-2f);
  const Vector3 pivot = car->transform().position() + Vector3(0, 1, 0);
  const float wantHeight = pivot.y + cam->height;
  // Height closes 2 * dt of its gap per step, separately from the yaw, so the camera sinks from
  // its high start instead of dropping at once.
  EXPECT_NEAR(cam->transform().position().y, startHeight + (wantHeight - startHeight) * 2 * dt, 1e-2f);
  // Horizontally distance + kick behind the pivot, looking at it.
  Vector3 flat = cam->transform().position() - pivot;
  // Height is still easing at this point, so only the horizontal part of the offset has its final
  // length.
  flat.y = 0;
  EXPECT_NEAR(flat.magnitude(), cam->distance + cam->daynamicCameraIntensity, 1e-3f);
  EXPECT_GT(Vector3::dot(cam->transform().forward(), (pivot - cam->transform().position()).normalized()), 0.9999f);

  // At a rate of 2 per second, six seconds shrink the height gap by about e^-12. Some 300 m become
  // roughly 2 mm, inside the 1e-2 tolerance.
  eng.runSeconds(6);
  EXPECT_NEAR(cam->transform().position().y, car->transform().position().y + 1 + cam->height, 1e-2f);
  EXPECT_NEAR(game::wrappedAngleDifference(60, yawOf(cam->transform())), 0, 0.05f);
}

TEST_F(ChaseCameraTest, FollowFacesTheCarsFrontWhileReversing) {
  makeCar({}, 60);
  auto* cam = makeFollow();
  eng.step();
  body->setVelocity(Quaternion::euler(0, 60, 0) * Vector3(0, 0, -15));
  // The disabled controller does not update this flag, so the test sets it together with the
  // backward velocity. The camera then settles at 60 + 180 = 240.
  controller->reversing = true;
  eng.runSeconds(6);
  EXPECT_TRUE(cam->isReversing);
  EXPECT_NEAR(game::wrappedAngleDifference(240, yawOf(cam->transform())), 0, 0.05f);
}

TEST_F(ChaseCameraTest, PausedCamerasHoldStill) {
  makeCar({}, 120);
  auto* cam = makeFollow2();
  eng.step();
  eng.step();
  const Quaternion before = cam->transform().rotation();
  // After only two steps the camera is still swinging towards yaw 120, so a camera that ignored
  // the pause would visibly move. Frames keep running at scale 0, but with no time passing in
  // them.
  engine::Time::setTimeScale(0);
  eng.runFrames(10);
  EXPECT_TRUE(Quaternion::approximately(cam->transform().rotation(), before));
}

}  // namespace
