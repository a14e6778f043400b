#include "content/race/RaceCars.h"

#include <algorithm>
#include <array>

#include "content/cars/CarBuilder.h"
#include "content/cars/CarData.h"
#include "content/race/RaceScene.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/racing/race/Car_AI.h"
#include "game/racing/race/Car_Position.h"
#include "game/racing/race/Random_Car_Speed.h"
#include "game/racing/race/Race_Manager.h"
#include "game/racing/vehicle/CameraSwitch.h"
#include "game/racing/vehicle/EasyCarAudio.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/Shake_Utility.h"

namespace content {

namespace {

constexpr std::array<const char*, Tervane::Race_Manager::MaxOpponentCount> kDrivers = {
    "Mira", "Tomas", "Jun", "Priya", "Otto", "Lena", "Rafa", "Ines", "Kofi", "Sven",
};

// The lowest of a computer driver's random top speeds, as a fraction of its
// highest.
constexpr float kDriverSpeedSpread = 0.93f;

// driverSpeed > 0: a computer driver drives the car at its random top speed.
engine::Prefab racerTemplate(int carIndex, const CarBuildOptions& options, std::string racerName,
                             engine::Ref<game::Shake_Utility> shake, float driverSpeed) {
  const CarData* data = findCar(carIndex);
  const std::string name = (data ? data->name : std::string("Car")) + " (" + racerName + ")";
  return engine::Prefab(name, [carIndex, options, racerName, shake, driverSpeed]() -> engine::GameObject* {
    engine::GameObject* car = buildCar(carIndex, options);
    if (!car) return nullptr;
    car->addComponent<game::Car_Position>()->RacerName = racerName;
    if (auto* ai = car->getComponent<game::Car_AI>()) {
      ai->raycastLayers = engine::kDefaultRaycastLayers & ~(1 << kDriveSurfaceLayer);
      // Short rays: a car alongside or a wall beside the road is no reason
      // to swerve; a car or a wall just ahead is.
      ai->cornerSensorLength = 6;
      ai->centerSensorLength = 10;
      ai->centerSensorAngle = 10;
    }
    if (driverSpeed > 0)
      if (auto* controller = car->getComponent<Tervane::EasyCarController>()) {
        // Just below the track's race speed (or the car's own top speed, when
        // lower), so the field stays close whatever the cars.
        const float top = std::min(driverSpeed, controller->maxSpeed);
        auto* speed = car->addComponent<game::Random_Car_Speed>();
        speed->speedMin = top * kDriverSpeedSpread;
        speed->speedMax = top;
      }
    if (auto* audio = car->getComponent<Tervane::EasyCarAudio>()) audio->shakeUtility = shake;
    if (options.role == CarRole::Player) {
      // Smoothing near a third of a second keeps the car in view through corners.
      car->addComponent<game::CameraSwitch>()->cameraView = {
          {0.3f, 7, 2, 8}, {0.25f, 5.5f, 1.6f, 5}, {0.4f, 11, 3.5f, 12}};
    }
    return car;
  });
}

}  // namespace

std::vector<std::shared_ptr<engine::Prefab>> playerCarTemplates(engine::Ref<game::Shake_Utility> shake,
                                                                float autopilotSpeed) {
  std::vector<std::shared_ptr<engine::Prefab>> r;
  for (int i = 0; i < static_cast<int>(carList().size()); ++i) {
    CarBuildOptions o;
    o.role = CarRole::Player;
    r.push_back(std::make_shared<engine::Prefab>(racerTemplate(i, o, kPlayerRacerName, shake, autopilotSpeed)));
  }
  return r;
}

std::vector<std::shared_ptr<engine::Prefab>> opponentCarTemplates(engine::Ref<game::Shake_Utility> shake,
                                                                  float raceSpeed) {
  std::vector<std::shared_ptr<engine::Prefab>> r;
  const int cars = static_cast<int>(carList().size());
  const int first = firstPlayableCar();
  const int playable = cars - first;
  if (playable <= 0) return r;
  for (std::size_t k = 0; k < kDrivers.size(); ++k) {
    const int car = first + static_cast<int>(k) % playable;
    CarBuildOptions o;
    o.role = CarRole::Opponent;
    // A paint of its own on the second round of cars, so repeats still differ.
    const CarData* data = findCar(car);
    const int colours = data ? static_cast<int>(data->colors.size()) : 0;
    o.paint = colours > 0 ? (data->paint + static_cast<int>(k) / playable) % colours : -1;
    r.push_back(std::make_shared<engine::Prefab>(racerTemplate(car, o, kDrivers[k], shake, raceSpeed)));
  }
  return r;
}

}  // namespace content
