#include "content/physics_lab/PhysicsLab.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace content {

using engine::BoxCollider;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kWheelRadius = 0.5f;
constexpr float kTrack = 1.6f;       // m between left and right wheels
constexpr float kWheelbase = 2.7f;   // m between front and rear axles
// Suspension tops sit where the default spring, loaded with a quarter of the
// car, leaves the hubs one radius above the ground.
constexpr float kAttachHeight = 0.566f;

GameObject* box(const std::string& name, const Vector3& center, const Vector3& size,
                const Quaternion& rotation = Quaternion::identity()) {
  GameObject* g = GameObject::create(name);
  g->transform().setPositionAndRotation(center, rotation);
  g->addComponent<BoxCollider>()->setSize(size);
  return g;
}

}  // namespace

LabCar buildLabCar(const Vector3& position, const Quaternion& rotation, const std::string& name) {
  LabCar car;
  car.root = GameObject::create(name);
  car.root->transform().setPositionAndRotation(position, rotation);
  car.shell = car.root->addComponent<BoxCollider>();
  car.shell->setCenter({0, 0.6f, 0});
  car.shell->setSize({1.8f, 0.6f, 4.2f});
  car.body = car.root->addComponent<engine::Rigidbody>();
  car.body->setMass(kLabCarMass);
  car.body->setCenterOfMass({0, 0.45f, 0});
  car.body->setInterpolation(engine::RigidbodyInterpolation::Interpolate);
  const Vector3 places[4] = {{kTrack / 2, kAttachHeight, kWheelbase / 2},
                             {-kTrack / 2, kAttachHeight, kWheelbase / 2},
                             {kTrack / 2, kAttachHeight, -kWheelbase / 2},
                             {-kTrack / 2, kAttachHeight, -kWheelbase / 2}};
  const char* names[4] = {"Wheel FR", "Wheel FL", "Wheel RR", "Wheel RL"};
  for (int i = 0; i < 4; ++i) {
    GameObject* w = GameObject::create(names[i]);
    w->transform().setParent(&car.root->transform(), false);
    w->transform().setLocalPosition(places[i]);
    car.wheels[i] = w->addComponent<engine::WheelCollider>();
    car.wheels[i]->setRadius(kWheelRadius);
  }
  return car;
}

Quaternion labSlopeRotation() { return Quaternion::euler(-kLabSlopeDegrees, 0, 0); }

Vector3 labSlopePoint(float along) {
  const Quaternion q = labSlopeRotation();
  const float rise = kLabSlopeLength / 2 * std::sin(kLabSlopeDegrees * engine::math::kDeg2Rad);
  const Vector3 middle{60.0f, rise, 0.0f};
  return middle + q * Vector3::forward() * along;
}

PhysicsLab buildPhysicsLab() {
  PhysicsLab lab;
  const float h = kLabGroundHalfSize;
  lab.ground = box("Ground", {0, -0.5f, 0}, {2 * h, 1, 2 * h});
  lab.ground->setTag("Ground");
  const Quaternion q = labSlopeRotation();
  lab.slope = box("Slope", labSlopePoint(0) - q * Vector3::up() * 0.5f,
                  {20, 1, kLabSlopeLength}, q);
  lab.walls.push_back(box("Wall North", {0, 1, h + 0.5f}, {2 * h + 2, 2, 1}));
  lab.walls.push_back(box("Wall South", {0, 1, -h - 0.5f}, {2 * h + 2, 2, 1}));
  lab.walls.push_back(box("Wall East", {h + 0.5f, 1, 0}, {1, 2, 2 * h}));
  lab.walls.push_back(box("Wall West", {-h - 0.5f, 1, 0}, {1, 2, 2 * h}));
  lab.car = buildLabCar({0, 0, 0});
  return lab;
}

void buildPhysicsLabScene(engine::Scene&) { buildPhysicsLab(); }

}  // namespace content
