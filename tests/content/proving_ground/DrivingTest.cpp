// Every car of the list with the real physics: it shifts up through its
// gears from rest, its speed levels off at its top speed, and full brakes
// stop it. Also the proving ground and its scripted drive test.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/cars/CarBuilder.h"
#include "content/proving_ground/ProvingGround.h"
#include "content/proving_ground/ProvingGroundDriveTest.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "tests/support/ProvingGroundFixture.h"
#include "tests/support/TestRig.h"

namespace {

using Tervane::EasyCarController;

// Measures cars under simulated physics, first alone on a flat box and then in the loaded proving
// ground. The box tests build a car with content::buildCar, write its throttleInput before a step
// and read its speed, gear and lights after it. The scene tests load the proving ground through a
// shared fixture, where a command line flag decides whether the scripted drive test is present,
// and then inspect the scene or the JSON report. The result here is signed, so rolling backwards
// gives a negative speed.
float forwardSpeed(const EasyCarController& c) {
  return engine::Vector3::dot(c.rigid->velocity(), c.transform().forward());
}

TEST(Driving, EveryCarShiftsUpLevelsOffAtItsTopSpeedAndBrakesToAStop) {
  for (int i = 0; i < static_cast<int>(content::carList().size()); ++i) {
    const content::CarData& carData = content::carList()[static_cast<std::size_t>(i)];
    SCOPED_TRACE(carData.name);
    // Local to the pass, so each car runs in an engine of its own.
    vehicle_test::TestEngine t;
    // Captures from before the ground and the car are built, so errors logged while building them
    // count too.
    engine::LogCapture log;
    engine::GameObject* ground = engine::GameObject::create("Ground");
    auto* box = ground->addComponent<engine::BoxCollider>();
    box->setCenter({0, -0.5f, 0});
    // With the centre at y -0.5 and a height of 1 the top face lies at y 0. In z the box reaches
    // from -2000 to 2000, so a start at -1950 leaves 3950 units ahead for the 45 s run.
    box->setSize({100, 1, 4000});
    engine::GameObject::create("Camera")->addComponent<engine::Camera>()->gameObject().setTag("MainCamera");
    content::CarBuildOptions o;
    o.role = content::CarRole::Opponent;
    o.position = {0, 0.05f, -1950};
    EasyCarController* car = content::buildCar(i, o)->getComponent<EasyCarController>();
    // The car is placed 0.05 above the ground; this second lets it drop and settle before anything
    // is measured.
    t.eng.runSeconds(1.0f);
    EXPECT_LT(car->currentSpeed, 0.5f);  // at rest: no creep

    // Full throttle: gears rise one by one and never fall.
    int gear = 0;
    float top = 0;
    // The low end starts huge and the high end at zero, so the first sample replaces both.
    float lastMinute[2] = {1e9f, 0};  // lowest and highest speed of the last 3 s
    const float runSeconds = 45;
    for (float s = 0; s < runSeconds; s += engine::Time::deltaTime()) {
      car->throttleInput = 1;
      t.eng.step();
      // A shift from 2 to 3 passes; 2 to 4 or 2 to 1 fails. ASSERT leaves the whole test at the
      // first bad shift, so the cars after it are not run.
      ASSERT_TRUE(car->currentGear == gear || car->currentGear == gear + 1)
          << "gear " << gear << " to " << car->currentGear << " at " << car->currentSpeed << " mph";
      gear = car->currentGear;
      top = std::max(top, car->currentSpeed);
      // Samples count from s = 42 on, when the speed should have levelled off.
      if (s > runSeconds - 3) {
        lastMinute[0] = std::min(lastMinute[0], car->currentSpeed);
        lastMinute[1] = std::max(lastMinute[1], car->currentSpeed);
      }
    }
    // currentGear counts from zero: a car with 6 gears ends in 5.
    EXPECT_EQ(gear, carData.numberOfGears - 1);
    // For a maxSpeed of 120 the last 3 s must stay between 118.5 and 121.5, and the peak of the
    // whole run below 122.
    EXPECT_GT(lastMinute[0], carData.maxSpeed - 1.5f);
    EXPECT_LT(lastMinute[1], carData.maxSpeed + 1.5f);
    EXPECT_LT(top, carData.maxSpeed + 2.0f);
    EXPECT_LT(std::fabs(car->transform().position().x), 5.0f);  // it runs straight

    // Full brakes until it stands.
    float brakeSeconds = 0;
    // The signed speed ends the loop as soon as the car stands or starts to roll back. The 20 s
    // cap keeps a car that won't stop from looping forever; it then fails the 12 s check.
    while (forwardSpeed(*car) > 0 && brakeSeconds < 20) {
      car->throttleInput = -1;
      t.eng.step();
      brakeSeconds += engine::Time::deltaTime();
      if (car->currentSpeed > 10) {
        EXPECT_FLOAT_EQ(car->brakeLights[0]->intensity, 1.0f);
        EXPECT_FLOAT_EQ(car->brakeMaterial->getColor("_EmissionColor").r, car->maxHDR);
      }
    }
    EXPECT_LT(brakeSeconds, 12.0f);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
  }
}

// Braked from 30 mph to a crawl and left to roll out: the car never reads as
// reversing on the way, stands at exactly zero velocity, and still does not
// after 30 s (the reverse lights and the chase camera stay put).
TEST(Driving, EveryCarStopsAndStandsWithoutReversing) {
  for (int i = 0; i < static_cast<int>(content::carList().size()); ++i) {
    SCOPED_TRACE(content::carList()[static_cast<std::size_t>(i)].name);
    vehicle_test::TestEngine t;
    engine::GameObject* ground = engine::GameObject::create("Ground");
    auto* box = ground->addComponent<engine::BoxCollider>();
    box->setCenter({0, -0.5f, 0});
    // The box ends at z 500, which leaves 950 units ahead of the start at -450.
    box->setSize({100, 1, 1000});
    engine::GameObject::create("Camera")->addComponent<engine::Camera>()->gameObject().setTag("MainCamera");
    content::CarBuildOptions o;
    o.role = content::CarRole::Opponent;
    o.position = {0, 0.05f, -450};
    EasyCarController* car = content::buildCar(i, o)->getComponent<EasyCarController>();
    t.eng.runSeconds(1.0f);
    while (car->currentSpeed < 30) {
      car->throttleInput = 1;
      t.eng.step();
    }
    // Counts changes in both directions. A car that reads as reversing for a moment and then
    // recovers gives 2, which the check of the final state alone would miss.
    int flips = 0;
    for (float s = 0; s < 40; s += engine::Time::deltaTime()) {
      const bool was = car->reversing;
      // Full brakes above 3 mph, no pedal from there down: at 3.1 the input is -1, at 3.0 it is 0,
      // so the last bit is a free roll.
      car->throttleInput = car->currentSpeed > 3 ? -1.0f : 0.0f;
      t.eng.step();
      if (car->reversing != was) ++flips;
    }
    EXPECT_EQ(flips, 0);
    EXPECT_FALSE(car->reversing);
    // The full velocity vector also takes in sideways and vertical drift, which a forward speed
    // would hide.
    EXPECT_LE(car->rigid->velocity().magnitude(), 1e-5f);
  }
}

TEST(Driving, OnTheGridTheClutchKeepsTheCarStill) {
  vehicle_test::TestEngine t;
  engine::GameObject* ground = engine::GameObject::create("Ground");
  auto* box = ground->addComponent<engine::BoxCollider>();
  box->setCenter({0, -0.5f, 0});
  box->setSize({100, 1, 100});
  content::CarBuildOptions o;
  o.role = content::CarRole::Opponent;
  EasyCarController* car = content::buildCar(5, o)->getComponent<EasyCarController>();
  car->Clutch = true;
  // The peak is kept, not the last value, so Revs may swing during the run as long as they get
  // above 0.95 once.
  float highest = 0;
  for (int i = 0; i < 180; ++i) {
    car->throttleInput = 1;
    t.eng.step();
    highest = std::max(highest, car->Revs);
  }
  EXPECT_LT(car->currentSpeed, 0.5f);
  EXPECT_GT(highest, 0.95f);
  EXPECT_TRUE(car->shaking);
  // The options set no position, so z itself is read as the distance rolled under full throttle.
  EXPECT_LT(std::fabs(car->transform().position().z), 0.05f);
}

// Loading is a separate call, not part of SetUp, so that a test can save preferences and choose
// its arguments before the scene is built.
class ProvingGroundScene : public ::testing::Test {
 protected:
  void load(std::vector<std::string> args) {
    // The program name takes the first place, as in argv, so load({}) still passes one argument
    // and a flag comes second.
    args.insert(args.begin(), "racer");
    engine::Application::setCommandLineArgs(args);
    testsupport::loadProvingGround(t.eng, 1);
  }
  vehicle_test::TestEngine t;
};

TEST_F(ProvingGroundScene, HoldsGroundRoadsWallsCameraAndThePlayersCar) {
  // Must be saved before load, which puts the player's car into the scene. The 4 is an ID looked
  // up with findCar, not an index into carList.
  engine::SavedPrefs::setInt("CarID", 4);
  engine::LogCapture log;
  load({});
  auto ground = engine::GameObject::findGameObjectsWithTag("Ground");
  ASSERT_EQ(ground.size(), 1u);
  EXPECT_NE(ground[0]->getComponent<engine::Collider>(), nullptr);
  auto roads = engine::GameObject::findGameObjectsWithTag("Road");
  EXPECT_EQ(roads.size(), 2u);  // the loop and the straight
  for (auto* r : roads) EXPECT_NE(r->getComponent<engine::Collider>(), nullptr);
  for (const char* wall : {"Wall North", "Wall South", "Wall East", "Wall West"})
    EXPECT_NE(engine::GameObject::find(wall), nullptr) << wall;
  engine::GameObject* cam = engine::GameObject::findWithTag("MainCamera");
  ASSERT_NE(cam, nullptr);
  EXPECT_NE(cam->getComponent<engine::Camera>(), nullptr);
  auto players = engine::GameObject::findGameObjectsWithTag("Player");
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0]->name(), content::findCar(4)->name);
  EXPECT_EQ(engine::findObjectOfType<content::ProvingGroundDriveTest>(), nullptr);

  // The car settles on the straight, knows it is on the road, and the loop
  // is asphalt too.
  t.eng.runSeconds(1.5f);
  auto* car = players[0]->getComponent<EasyCarController>();
  EXPECT_TRUE(car->inRoad);
  EXPECT_LT(car->currentSpeed, 0.5f);
  engine::RaycastHit hit;
  // The ray starts 5 above the ground and reaches down to y -5. At x 250 it meets the loop; at the
  // origin, below, it meets bare ground.
  ASSERT_TRUE(engine::Physics::raycast({250, 5, 0}, engine::Vector3::down(), hit, 10));
  EXPECT_EQ(hit.gameObject->tag(), "Road");
  ASSERT_TRUE(engine::Physics::raycast({0, 5, 0}, engine::Vector3::down(), hit, 10));
  EXPECT_EQ(hit.gameObject->tag(), "Ground");
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(ProvingGroundScene, DriveTestReportsEveryCar) {
  load({content::kDriveTestFlag});
  ASSERT_NE(engine::findObjectOfType<content::ProvingGroundDriveTest>(), nullptr);
  // The script has to get through all cars within these 400 simulated seconds, or the checks for
  // the quit request and for a complete report fail. A longer car list may need more.
  t.eng.runSeconds(400);
  EXPECT_TRUE(engine::Application::quitRequested());
  const nlohmann::json& report = t.eng.report()["driveTest"];
  EXPECT_TRUE(report["complete"].get<bool>());
  const auto& cars = report["cars"];
  // The loop below indexes carList and the report with the same i, so their lengths must agree
  // first.
  ASSERT_EQ(cars.size(), content::carList().size());
  std::vector<std::pair<int, std::size_t>> byPrice;  // playable cars
  for (std::size_t i = 0; i < cars.size(); ++i) {
    const auto& c = cars[i];
    const content::CarData& carData = content::carList()[i];
    SCOPED_TRACE(carData.name);
    EXPECT_EQ(c["name"], carData.name);
    const float plain = c["zeroToSixtySeconds"].get<float>();
    EXPECT_GT(plain, 2.0f);
    EXPECT_LT(plain, 15.0f);
    // Being above zero matters: a time of 0 would otherwise pass as quicker than the plain run.
    EXPECT_GT(c["zeroToSixtyWithLaunchSeconds"].get<float>(), 0.0f);
    EXPECT_LT(c["zeroToSixtyWithLaunchSeconds"].get<float>(), plain);
    EXPECT_GT(c["zeroToSixtyWithNitroSeconds"].get<float>(), 0.0f);
    EXPECT_LT(c["zeroToSixtyWithNitroSeconds"].get<float>(), plain);
    EXPECT_NEAR(c["topSpeedMph"].get<float>(), carData.maxSpeed, 1.5f);
    EXPECT_GE(c["brakingDistanceMetres"].get<float>(), 25.0f);
    EXPECT_LE(c["brakingDistanceMetres"].get<float>(), 40.0f);
    // The report counts gears from one, unlike currentGear: 6 gears give 6 here.
    EXPECT_EQ(c["topGear"].get<int>(), carData.numberOfGears);
    // Withdrawn cars have passed the checks above but take no part in the price order. The pair
    // sorts by price first and by list index where prices are equal.
    if (!carData.withdrawn) byPrice.emplace_back(carData.price, i);
  }
  // Dearer is quicker to 60 (from about 7 s to about 4 s) and faster.
  std::stable_sort(byPrice.begin(), byPrice.end());
  // With an empty list, size() - 1 below would wrap round to a huge index.
  ASSERT_GE(byPrice.size(), 2u);
  // Turns a rank by price into an index of the report: if the cheapest car is third in the list,
  // at(0, key) reads cars[2].
  auto at = [&](std::size_t k, const char* key) { return cars[byPrice[k].second][key].get<float>(); };
  EXPECT_NEAR(at(0, "zeroToSixtySeconds"), 7.0f, 0.5f);
  EXPECT_NEAR(at(byPrice.size() - 1, "zeroToSixtySeconds"), 4.0f, 0.5f);
  for (std::size_t k = 1; k < byPrice.size(); ++k) {
    SCOPED_TRACE(cars[byPrice[k].second]["name"].get<std::string>());
    // Strict between neighbours, which makes the whole order strict; two cars with equal times
    // fail.
    EXPECT_LT(at(k, "zeroToSixtySeconds"), at(k - 1, "zeroToSixtySeconds"));
    EXPECT_GT(at(k, "topSpeedMph"), at(k - 1, "topSpeedMph"));
  }
}

}  // namespace
