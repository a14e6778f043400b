#pragma once
// One car of the garage's car list, as read from content/data/cars/*.json.
// The list is in file-name order and a car's number is its index in it;
// index 0 is the withdrawn car. Metres, kilograms, seconds, mph, N·m.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonReader.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace content {

// The shape of the procedural body.
struct CarBodyData {
  float length = 4.2f;       // bumper to bumper
  float width = 1.8f;
  float hullHeight = 0.62f;  // sills to the top of the bonnet
  float groundClearance = 0.18f;
  float noseLength = 0.9f;   // bonnet slope at the front
  float tailLength = 0.5f;   // boot slope at the back
  float cabinLength = 2.0f;  // roof including the pillars, at the base
  float cabinOffset = -0.2f; // cabin centre along z from the body centre (+ forward)
  float cabinHeight = 0.55f;
  float roofTaper = 0.7f;    // roof length / cabin base length
  bool openBed = false;      // pickup: the cabin is short and the bed stays open
  // The detailed body's extras: "hatchback", "sedan", "pickup", "rally",
  // "sports", "muscle" or "supercar"; anything else is a plain sedan.
  std::string style = "sedan";

  void describe(engine::JsonFields& f) {
    f.field("length", length);
    f.field("width", width);
    f.field("hullHeight", hullHeight);
    f.field("groundClearance", groundClearance);
    f.field("noseLength", noseLength);
    f.field("tailLength", tailLength);
    f.field("cabinLength", cabinLength);
    f.field("cabinOffset", cabinOffset);
    f.field("cabinHeight", cabinHeight);
    f.field("roofTaper", roofTaper);
    f.field("openBed", openBed);
    f.field("style", style);
  }
};

struct CarWheelData {
  float radius = 0.34f;
  float width = 0.24f;
  float mass = 20.0f;
  float wheelbase = 2.5f;   // front axle to rear axle
  float axleOffset = 0.0f;  // axles' midpoint along z from the body centre
  float track = 1.55f;      // left wheel centre to right wheel centre
  float suspensionDistance = 0.2f;
  float spring = 35000.0f;  // N/m
  float damper = 4500.0f;   // N·s/m
  float targetPosition = 0.5f;
  float forwardStiffness = 1.0f;
  float sidewaysStiffness = 1.0f;

  void describe(engine::JsonFields& f) {
    f.field("radius", radius);
    f.field("width", width);
    f.field("mass", mass);
    f.field("wheelbase", wheelbase);
    f.field("axleOffset", axleOffset);
    f.field("track", track);
    f.field("suspensionDistance", suspensionDistance);
    f.field("spring", spring);
    f.field("damper", damper);
    f.field("targetPosition", targetPosition);
    f.field("forwardStiffness", forwardStiffness);
    f.field("sidewaysStiffness", sidewaysStiffness);
  }
};

struct CarData {
  int id = -1;  // must match the car's place in the list
  std::string name = "Car";
  bool withdrawn = false;
  int price = 0;  // coins; below 1 is free
  std::string driveType = "Rear";  // "Front", "Rear", "FrontRear", "AllWheels"
  float mass = 1300.0f;
  float enginePower = 2000.0f;
  float brakePower = 2000.0f;
  float maxSpeed = 74.0f;
  float maxSteer = 43.0f;
  int numberOfGears = 7;
  std::vector<float> gearRatio;  // numberOfGears + 1 entries; entry 0 unused
  float nextGearSpeed = 150.0f;
  float gearShiftDelay = 0.7f;
  std::vector<float> centerOfMass{0.0f, 0.3f, 0.0f};  // x, y, z in the car's space
  std::vector<std::vector<float>> colors;  // paint choices, r g b in 0..1
  int paint = 0;                           // default paint
  std::vector<float> trim{0.08f, 0.08f, 0.09f};
  CarBodyData body;
  CarWheelData wheels;

  void describe(engine::JsonFields& f) {
    f.field("id", id);
    f.field("name", name);
    f.field("withdrawn", withdrawn);
    f.field("price", price);
    f.field("driveType", driveType);
    f.field("mass", mass);
    f.field("enginePower", enginePower);
    f.field("brakePower", brakePower);
    f.field("maxSpeed", maxSpeed);
    f.field("maxSteer", maxSteer);
    f.field("numberOfGears", numberOfGears);
    f.field("gearRatio", gearRatio);
    f.field("nextGearSpeed", nextGearSpeed);
    f.field("gearShiftDelay", gearShiftDelay);
    f.field("centerOfMass", centerOfMass);
    f.field("colors", colors);
    f.field("paint", paint);
    f.field("trim", trim);
    f.field("body", body);
    f.field("wheels", wheels);
  }

  engine::Vector3 centerOfMassPoint() const;
  // Paint choice i (clamped into the list); grey when the list is empty.
  engine::Color paintColor(int i) const;
  engine::Color trimColor() const;
  int driveTypeIndex() const;  // Front 0, Rear 1, FrontRear 2, AllWheels 3
};

// Reads one car. Ill-typed members keep their defaults with a warning; values
// that cannot drive (mass not above 0, an unknown drive type, no gears) are
// corrected with an error naming the car. False when the text is no car.
bool readCarData(std::string_view json, CarData& out, std::string_view sourceName = "car");

// The garage's car list, read once from the data built into the program.
const std::vector<CarData>& carList();
// The car with this number, or null (with an error) outside the list.
const CarData* findCar(int index);
// The first playable car: 1 when the list holds more than one car, else 0.
int firstPlayableCar();

}  // namespace content
