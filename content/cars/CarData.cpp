/*
 * Turns the JSON text of the built-in car files into checked CarData records and serves them as
 * one list, built on first use. carList passes each file through readCarData, which parses into a
 * local record, corrects it and only then hands it over. A car's id always ends up equal to its
 * index, so findCar is a plain bounds check. The colour and centre-of-mass accessors replace
 * arrays that are too short with a fallback, so callers need no size checks.
 */
#include "content/cars/CarData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/cars/detail/CarDataFiles.h"
#include "engine/core/Log.h"

namespace content {

namespace {

// The position in this table is the number driveTypeIndex returns, and its loop runs over exactly
// these four. Matching is case-sensitive.
constexpr const char* kDriveTypes[] = {"Front", "Rear", "FrontRear", "AllWheels"};

// The finite test also turns away infinity, which would pass a plain comparison with 0.
bool positive(float v) { return std::isfinite(v) && v > 0.0f; }

// Out-of-range values that would stop the car from driving get a sane value
// and one error each, so a bad file still gives a car in its slot.
void correct(CarData& car, std::string_view source) {
  auto fix = [&](const char* what, float& v, float fallback) {
    if (positive(v)) return;
    engine::log::error(std::string(source) + ": " + what + " must be above 0; using " +
                       std::to_string(fallback));
    v = fallback;
  };
  // Fallbacks come from the member initialisers in CarData, so changing a default there changes
  // the correction too.
  CarData defaults;
  fix("mass", car.mass, defaults.mass);
  fix("enginePower", car.enginePower, defaults.enginePower);
  fix("brakePower", car.brakePower, defaults.brakePower);
  fix("maxSpeed", car.maxSpeed, defaults.maxSpeed);
  fix("nextGearSpeed", car.nextGearSpeed, defaults.nextGearSpeed);
  fix("wheels.radius", car.wheels.radius, defaults.wheels.radius);
  fix("wheels.mass", car.wheels.mass, defaults.wheels.mass);
  fix("body.length", car.body.length, defaults.body.length);
  fix("body.width", car.body.width, defaults.body.width);
  if (car.driveTypeIndex() < 0) {
    engine::log::error(std::string(source) + ": unknown driveType '" + car.driveType +
                       "'; using Rear");
    car.driveType = "Rear";
  }
  // Must come before the gear ratio check: a negative count cast to size_t would become huge.
  if (car.numberOfGears < 1) {
    engine::log::error(std::string(source) + ": numberOfGears must be 1 or more; using 1");
    car.numberOfGears = 1;
  }
  // Counted in size_t: numberOfGears + 1 overflows an int at its largest.
  if (car.gearRatio.size() < static_cast<std::size_t>(car.numberOfGears) + 1)
    engine::log::error(std::string(source) + ": " + std::to_string(car.gearRatio.size()) +
                       " gear ratios for " + std::to_string(car.numberOfGears) +
                       " gears; one more than the gears is needed");
}

engine::Color colorOf(const std::vector<float>& c, engine::Color fallback) {
  if (c.size() < 3) return fallback;
  return {c[0], c[1], c[2], c.size() > 3 ? c[3] : 1.0f};
}

}  // namespace

engine::Vector3 CarData::centerOfMassPoint() const {
  if (centerOfMass.size() < 3) return {0.0f, 0.3f, 0.0f};
  return {centerOfMass[0], centerOfMass[1], centerOfMass[2]};
}

engine::Color CarData::paintColor(int i) const {
  if (colors.empty()) return engine::Color::gray();
  // With three colours, 5 gives the last and -1 the first, not the car's default paint. The empty
  // list has to return earlier, since clamp needs an upper bound of at least 0.
  i = std::clamp(i, 0, static_cast<int>(colors.size()) - 1);
  return colorOf(colors[static_cast<std::size_t>(i)], engine::Color::gray());
}

engine::Color CarData::trimColor() const { return colorOf(trim, {0.08f, 0.08f, 0.09f, 1.0f}); }

int CarData::driveTypeIndex() const {
  for (int i = 0; i < 4; ++i)
    if (driveType == kDriveTypes[i]) return i;
  return -1;
}

bool readCarData(std::string_view json, CarData& out, std::string_view sourceName) {
  CarData car;
  engine::JsonLimits limits;
  limits.maxBytes = 64 * 1024;
  limits.maxDepth = 8;
  // Parsing fills the local car, so a failed read leaves the caller's record untouched.
  if (engine::JsonResult r = engine::readJson(json, car, limits); !r) {
    engine::log::error(std::string(sourceName) + ": " + r.error);
    return false;
  }
  correct(car, sourceName);
  out = std::move(car);
  return true;
}

const std::vector<CarData>& carList() {
  // Built once and never changed, so the pointers findCar returns stay valid while the program
  // runs.
  static const std::vector<CarData> list = [] {
    std::vector<CarData> cars;
    for (const CarDataFile& file : carDataFiles()) {
      CarData car;
      // A car that cannot be read keeps its slot, so the numbers after it stay.
      if (!readCarData(file.text, car, file.name)) car.name = std::string(file.name);
      int slot = static_cast<int>(cars.size());
      if (car.id != slot)
        engine::log::warning(std::string(file.name) + ": id " + std::to_string(car.id) +
                             " but it is car " + std::to_string(slot) + " of the list");
      car.id = slot;
      cars.push_back(std::move(car));
    }
    return cars;
  }();
  return list;
}

const CarData* findCar(int index) {
  const auto& cars = carList();
  if (index < 0 || index >= static_cast<int>(cars.size())) {
    engine::log::error("There is no car " + std::to_string(index) + " (the list holds " +
                       std::to_string(cars.size()) + ")");
    return nullptr;
  }
  return &cars[static_cast<std::size_t>(index)];
}

// An empty list also gives 0, which findCar then rejects.
int firstPlayableCar() { return carList().size() > 1 ? 1 : 0; }

}  // namespace content
