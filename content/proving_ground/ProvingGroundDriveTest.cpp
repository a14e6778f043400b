#include "content/proving_ground/ProvingGroundDriveTest.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "content/cars/CarBuilder.h"
#include "content/proving_ground/ProvingGround.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Rigidbody.h"
#include "game/racing/vehicle/EasyCarAudio.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/Nitro.h"
#include "game/racing/vehicle/Nitro_Feature.h"

namespace content {

namespace {

constexpr float kSettleSeconds = 1.5f;
constexpr float kRunLimitSeconds = 90.0f;
// The top speed is reached when it has not risen by this much for this long.
constexpr float kTopSpeedGain = 0.2f;         // mph
constexpr float kTopSpeedPlateauSeconds = 5.0f;
constexpr float kRunOutMetres = 150.0f;       // stop this short of the straight's end

float forwardSpeed(const Tervane::EasyCarController& car) {
  engine::Rigidbody* rb = car.rigid.get();
  if (!rb) return 0;
  return engine::Vector3::dot(rb->velocity(), car.transform().forward());
}

}  // namespace

void ProvingGroundDriveTest::start() {
  publish(nlohmann::json::array(), false);
  startSequence(run());
}

void ProvingGroundDriveTest::publish(const nlohmann::json& cars, bool complete) {
  if (engine::Engine* eng = engine::Engine::current())
    eng->report()["driveTest"] = {{"complete", complete}, {"cars", cars}};
}

void ProvingGroundDriveTest::update() {
  Tervane::EasyCarController* car = car_.get();
  if (!car) return;
  // Hold the middle of the straight: steer against the sideways offset and
  // the heading error.
  engine::Vector3 p = car->transform().position();
  engine::Vector3 f = car->transform().forward();
  float offset = p.x - provingGroundStraightX();
  float heading = std::atan2(f.x, f.z) * engine::math::kRad2Deg;
  float steer = engine::math::clamp(-0.08f * offset - 0.05f * heading, -0.3f, 0.3f);
  car->Move(throttle_, steer, false);
}

float ProvingGroundDriveTest::speed() const {
  Tervane::EasyCarController* car = car_.get();
  return car ? car->currentSpeed : 0.0f;
}

void ProvingGroundDriveTest::placeCar(int index) {
  CarBuildOptions options;
  options.position = provingGroundStart();
  engine::GameObject* g = buildCar(index, options);
  if (!g) return;
  car_ = g->getComponent<Tervane::EasyCarController>();
  if (auto* audio = g->getComponent<Tervane::EasyCarAudio>()) audio->shakeUtility = shake;
}

// From rest at full throttle to 60 mph: the time into zeroToSixty_, -1 when
// the car never gets there.
engine::Sequence ProvingGroundDriveTest::toSixty() {
  throttle_ = 1;
  float t0 = engine::Time::time();
  while (car_ && speed() < 60.0f && engine::Time::time() - t0 < kRunLimitSeconds)
    co_await engine::NextFrame{};
  zeroToSixty_ = car_ && speed() >= 60.0f ? engine::Time::time() - t0 : -1.0f;
}

// A fresh car at the start, settled on its springs.
engine::Sequence ProvingGroundDriveTest::freshCar(int index) {
  if (engine::GameObject* old = engine::GameObject::findWithTag("Player")) engine::destroy(old);
  car_.reset();
  co_await engine::NextFrame{};
  placeCar(index);
  throttle_ = 0;
  if (car_) co_await engine::WaitForSeconds{kSettleSeconds};
}

// The scene's nitro takes the car under test, with a full meter of its own,
// and boosts it until the meter is empty; false without a nitro.
bool ProvingGroundDriveTest::boost() {
  auto* nitro = engine::findObjectOfType<game::Nitro>();
  Tervane::EasyCarController* car = car_.get();
  if (!nitro || !car || !car->rigid) return false;
  auto* meter = car->gameObject().addComponent<game::Nitro_Feature>();
  meter->raceIsStarted = true;
  nitro->carController = car;
  nitro->carRigidbody = car->rigid.get();
  nitro->nitroController = meter;
  nitro->mass = car->rigid->mass();
  nitro->nitroState = true;
  return true;
}

engine::Sequence ProvingGroundDriveTest::run() {
  nlohmann::json cars = nlohmann::json::array();
  const auto& list = carList();
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    // One car at a time: the scene's car and the last one tested go first.
    co_await freshCar(i);
    if (!car_) continue;

    // 0-60 mph, then full brakes to a standstill.
    co_await toSixty();
    if (!car_) continue;
    float zeroToSixty = zeroToSixty_;
    engine::Vector3 brakeFrom = car_->transform().position();
    float brakeSpeed = speed();
    throttle_ = -1;
    float tb = engine::Time::time();
    while (car_ && forwardSpeed(*car_) > 0.0f && engine::Time::time() - tb < kRunLimitSeconds)
      co_await engine::NextFrame{};
    if (!car_) continue;
    engine::Vector3 stopped = car_->transform().position();
    float brakingDistance = engine::Vector3::distance({brakeFrom.x, 0, brakeFrom.z}, {stopped.x, 0, stopped.z});
    throttle_ = 0;
    co_await engine::WaitForSeconds{1.0f};

    // Top speed: full throttle until the speed stops rising.
    throttle_ = 1;
    float ts = engine::Time::time();
    float top = 0, lastGain = 0, lastGainTime = ts;
    int topGear = 0;
    while (car_) {
      float now = engine::Time::time();
      float v = speed();
      top = std::max(top, v);
      topGear = std::max(topGear, car_->currentGear);
      if (v > lastGain + kTopSpeedGain) {
        lastGain = v;
        lastGainTime = now;
      }
      bool plateau = now - lastGainTime > kTopSpeedPlateauSeconds;
      bool runOut = car_->transform().position().z > provingGroundStraightEnd() - kRunOutMetres;
      if (plateau || runOut || now - ts > kRunLimitSeconds) break;
      co_await engine::NextFrame{};
    }
    if (!car_) continue;
    throttle_ = 0;

    // As a race starts: the launch at the release.
    co_await freshCar(i);
    if (!car_) continue;
    if (auto* audio = car_->getComponent<Tervane::EasyCarAudio>()) audio->StartSkid();
    co_await toSixty();
    float withLaunch = zeroToSixty_;

    // And with a full meter of nitro from the start.
    co_await freshCar(i);
    if (!car_) continue;
    float withNitro = -1;
    if (boost()) {
      co_await toSixty();
      withNitro = zeroToSixty_;
    }

    const CarData& carData = list[static_cast<std::size_t>(i)];
    nlohmann::json entry = {
        {"car", i},
        {"name", carData.name},
        {"withdrawn", carData.withdrawn},
        {"driveType", carData.driveType},
        {"mass", carData.mass},
        {"enginePower", carData.enginePower},
        {"maxSpeed", carData.maxSpeed},
        {"zeroToSixtySeconds", zeroToSixty},
        {"zeroToSixtyWithLaunchSeconds", withLaunch},
        {"zeroToSixtyWithNitroSeconds", withNitro},
        {"brakingFromMph", brakeSpeed},
        {"brakingDistanceMetres", brakingDistance},
        {"topSpeedMph", top},
        {"topGear", topGear + 1},
    };
    engine::log::info("Drive test: " + entry.dump());
    cars.push_back(std::move(entry));
    // Written after every car, so a run cut short still reports the cars done.
    publish(cars, false);
  }
  publish(cars, true);
  engine::Application::quit();
}

}  // namespace content
