// Traction with the real physics on level asphalt: torque beyond the tyres'
// grip gives no lasting wheelspin and is never slower; the launch and the
// nitro make every car pull harder.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/cars/CarBuilder.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "game/racing/vehicle/EasyCarAudio.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/NitroBoostPower.h"
#include "tests/support/TestRig.h"

namespace {

using Tervane::DriveType;
using Tervane::EasyCarController;

// One car on a long straight of asphalt, settled on its springs.
struct Straight {
  vehicle_test::TestEngine t;
  EasyCarController* car = nullptr;

  explicit Straight(const content::CarData& data) {
    engine::GameObject* road = engine::GameObject::create("Road");
    road->setTag("Road");
    auto* box = road->addComponent<engine::BoxCollider>();
    box->setCenter({0, -0.5f, 0});
    box->setSize({100, 1, 4000});
    engine::GameObject::create("Camera")->addComponent<engine::Camera>()->gameObject().setTag("MainCamera");
    content::CarBuildOptions o;
    o.role = content::CarRole::Opponent;
    o.position = {0, 0.05f, -1950};
    car = content::buildCar(data, o)->getComponent<EasyCarController>();
    t.eng.runSeconds(1.0f);
  }
  void step(float throttle) {
    car->throttleInput = throttle;
    t.eng.step();
  }
  // True when a driven wheel's tyre is past its curve's extremum slip.
  bool spinning() const {
    for (int i = 0; i < 4; ++i) {
      const bool front = i < 2;
      const bool driven = car->driveWheels == DriveType::Front   ? front
                          : car->driveWheels == DriveType::Rear ? !front
                                                                 : true;
      engine::WheelHit hit;
      engine::WheelCollider* w = car->Wheel_Colliders[static_cast<std::size_t>(i)].get();
      if (driven && w->getGroundHit(hit) && hit.forwardSlip > w->forwardFriction().extremumSlip) return true;
    }
    return false;
  }
};

struct Start {
  float zeroToSixty = -1;  // s
  float spinShare = 0;     // of the time, a driven wheel past the extremum
  float lastSpin = -1;     // s after the start, -1 for none
};

// From rest at full throttle to 60 mph, the car's mass times massFactor.
Start fromRest(const content::CarData& data, float massFactor = 1) {
  Straight s(data);
  s.car->rigid->setMass(data.mass * massFactor);
  Start r;
  int frames = 0, spinning = 0;
  for (float t = 0; t < 30; t += engine::Time::deltaTime()) {
    s.step(1);
    ++frames;
    if (s.spinning()) {
      ++spinning;
      r.lastSpin = t;
    }
    if (s.car->currentSpeed >= 60) {
      r.zeroToSixty = t;
      break;
    }
  }
  r.spinShare = static_cast<float>(spinning) / static_cast<float>(frames);
  return r;
}

const char* const kDriveTypes[] = {"Front", "Rear", "FrontRear", "AllWheels"};

TEST(Traction, TorqueByGripByDriveType) {
  for (const char* drive : kDriveTypes) {
    for (float stiffness : {1.0f, 2.0f}) {
      float slower = 1e9f;
      for (float torque : {1000.0f, 2000.0f, 3000.0f}) {
        SCOPED_TRACE(testing::Message() << drive << ", stiffness " << stiffness << ", " << torque << " N·m");
        content::CarData data;
        data.driveType = drive;
        data.enginePower = torque;
        data.gearRatio.assign(static_cast<std::size_t>(data.numberOfGears + 1), 1.0f);
        data.wheels.forwardStiffness = stiffness;
        const Start r = fromRest(data);
        ASSERT_GT(r.zeroToSixty, 0.0f);
        EXPECT_LE(r.zeroToSixty, slower) << "more torque is never slower";
        EXPECT_LT(r.spinShare, 0.02f);
        EXPECT_LE(r.lastSpin, 1.0f);
        slower = r.zeroToSixty;
      }
    }
  }
}

// Every car, as it is, launched (half the mass) and boosted (a third): the
// driven wheels are back under the extremum slip within a second; and the
// same car with more torque reaches 60 no later.
TEST(Traction, EveryCarHooksUpAtItsMassHalvedAndAThird) {
  for (const content::CarData& data : content::carList()) {
    for (float massFactor : {1.0f, 0.5f, 1.0f / 3.0f}) {
      SCOPED_TRACE(testing::Message() << data.name << ", mass x " << massFactor);
      const Start r = fromRest(data, massFactor);
      EXPECT_GT(r.zeroToSixty, 0.0f);
      EXPECT_LE(r.lastSpin, 1.0f);
    }
    float slower = 1e9f;
    for (float factor : {1.0f, 1.5f, 2.5f}) {
      SCOPED_TRACE(testing::Message() << data.name << ", torque x " << factor);
      content::CarData stronger = data;
      stronger.enginePower *= factor;
      const Start r = fromRest(stronger);
      EXPECT_LE(r.zeroToSixty, slower);
      slower = r.zeroToSixty;
    }
  }
}

enum class Boost { None, Launch, Nitro };

// mph gained in 2 s at full throttle from v0, boosted at v0 as a race does.
float gainOverTwoSeconds(const content::CarData& data, float v0, Boost boost) {
  Straight s(data);
  for (float t = 0; t < 30 && s.car->currentSpeed < v0; t += engine::Time::deltaTime()) s.step(1);
  if (boost == Boost::Launch) s.car->getComponent<Tervane::EasyCarAudio>()->StartSkid();
  if (boost == Boost::Nitro) {
    s.car->rigid->setMass(game::boostedMass(data.mass, game::NitroBoostPower::X2));
    s.car->nitro_Mode = true;
  }
  const float start = s.car->currentSpeed;
  for (float t = 0; t < 2; t += engine::Time::deltaTime()) s.step(1);
  return s.car->currentSpeed - start;
}

TEST(Traction, TheLaunchAndTheNitroPullHarderAtEverySpeed) {
  for (const content::CarData& data : content::carList()) {
    if (data.withdrawn) continue;
    for (float v0 : {15.0f, 30.0f, 50.0f}) {
      SCOPED_TRACE(testing::Message() << data.name << " from " << v0 << " mph");
      const float plain = gainOverTwoSeconds(data, v0, Boost::None);
      EXPECT_GT(plain, 0.0f);
      EXPECT_GE(gainOverTwoSeconds(data, v0, Boost::Launch), 1.3f * plain) << "launched";
      EXPECT_GE(gainOverTwoSeconds(data, v0, Boost::Nitro), 1.3f * plain) << "boosted";
    }
  }
}

}  // namespace
