/*
 * Assembles a small physics test world from box colliders, a rigid body and wheel colliders. The
 * plain lab holds colliders without any drawing; the scene version builds that same lab first and
 * then hangs simple models on it, sized from the colliders themselves. The slope's rotation and
 * surface points come from two helpers, which also place the slope's own box, so a caller who uses
 * them to stand something on the slope agrees with its geometry.
 */
#include "content/physics_lab/PhysicsLab.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace content {

using engine::BoxCollider;
using engine::Color;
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

// The size goes into the collider and the transform's scale is left alone, so children of the box
// are not stretched.
GameObject* box(const std::string& name, const Vector3& center, const Vector3& size,
                const Quaternion& rotation = Quaternion::identity()) {
  GameObject* g = GameObject::create(name);
  g->transform().setPositionAndRotation(center, rotation);
  g->addComponent<BoxCollider>()->setSize(size);
  return g;
}

// A plain shape drawn on g, for the scene; the physics never reads it.
void show(GameObject* g, std::shared_ptr<engine::Mesh> mesh, const Color& color) {
  g->addComponent<engine::MeshFilter>()->setSharedMesh(std::move(mesh));
  auto material = engine::Material::create(g->name());
  material->setColor(color);
  g->addComponent<engine::MeshRenderer>()->setSharedMaterial(std::move(material));
}

// A child that shows a box collider where it is.
void showCollider(GameObject* g, const Color& color) {
  // The object must already carry a BoxCollider, as its result is used without a check. Reading
  // centre and size from it keeps the model in step when the collider's numbers change.
  const BoxCollider* box = g->getComponent<BoxCollider>();
  GameObject* model = GameObject::create(g->name() + " Model");
  model->transform().setParent(&g->transform(), false);
  model->transform().setLocalPosition(box->center());
  show(model, engine::Primitives::box(box->size()), color);
}

}  // namespace

LabCar buildLabCar(const Vector3& position, const Quaternion& rotation, const std::string& name) {
  LabCar car;
  car.root = GameObject::create(name);
  car.root->transform().setPositionAndRotation(position, rotation);
  car.shell = car.root->addComponent<BoxCollider>();
  car.shell->setCenter({0, 0.6f, 0});
  // With its centre at 0.6 the shell spans 0.3 to 0.9 m in height, which leaves 0.3 m of clearance
  // under the car.
  car.shell->setSize({1.8f, 0.6f, 4.2f});
  car.body = car.root->addComponent<engine::Rigidbody>();
  car.body->setMass(kLabCarMass);
  // Set by hand, 0.15 m below the shell's centre.
  car.body->setCenterOfMass({0, 0.45f, 0});
  car.body->setInterpolation(engine::RigidbodyInterpolation::Interpolate);
  // Places and names share the order of LabCar::wheels, so all three must change together. Index 0
  // is front right at x 0.8, z 1.35.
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

// The negative pitch tips +Z upwards, so forward points uphill.
Quaternion labSlopeRotation() { return Quaternion::euler(-kLabSlopeDegrees, 0, 0); }

Vector3 labSlopePoint(float along) {
  const Quaternion q = labSlopeRotation();
  // Half the length times the sine lifts the middle just enough for the low end to meet the
  // ground: 30 * sin(10 degrees) is about 5.21 m. At along -30 the point is back at y 0, and at 30
  // it is about 10.42 m up.
  const float rise = kLabSlopeLength / 2 * std::sin(kLabSlopeDegrees * engine::math::kDeg2Rad);
  const Vector3 middle{60.0f, rise, 0.0f};
  return middle + q * Vector3::forward() * along;
}

PhysicsLab buildPhysicsLab() {
  PhysicsLab lab;
  const float h = kLabGroundHalfSize;
  // One metre thick and centred at -0.5, which puts the top at y 0.
  lab.ground = box("Ground", {0, -0.5f, 0}, {2 * h, 1, 2 * h});
  lab.ground->setTag("Ground");
  const Quaternion q = labSlopeRotation();
  // The box is 1 m thick, so its centre goes half a metre below the surface along the slope's own
  // normal, not straight down. The top face then passes through labSlopePoint.
  lab.slope = box("Slope", labSlopePoint(0) - q * Vector3::up() * 0.5f,
                  {20, 1, kLabSlopeLength}, q);
  // Centres lie half a thickness outside the ground, so the inner faces stand at its edge. These
  // two are 402 m long and close the corners; the east and west walls are 400 m and fit between
  // them.
  lab.walls.push_back(box("Wall North", {0, 1, h + 0.5f}, {2 * h + 2, 2, 1}));
  lab.walls.push_back(box("Wall South", {0, 1, -h - 0.5f}, {2 * h + 2, 2, 1}));
  lab.walls.push_back(box("Wall East", {h + 0.5f, 1, 0}, {1, 2, 2 * h}));
  lab.walls.push_back(box("Wall West", {-h - 0.5f, 1, 0}, {1, 2, 2 * h}));
  lab.car = buildLabCar({0, 0, 0});
  return lab;
}

void buildPhysicsLabScene(engine::Scene&) {
  const PhysicsLab lab = buildPhysicsLab();
  showCollider(lab.ground, Color(0.42f, 0.45f, 0.4f));
  showCollider(lab.slope, Color(0.6f, 0.55f, 0.45f));
  for (GameObject* wall : lab.walls) showCollider(wall, Color(0.55f, 0.55f, 0.6f));
  showCollider(lab.car.root, Color(0.8f, 0.2f, 0.15f));
  for (engine::WheelCollider* w : lab.car.wheels) {
    // Where the hub rests; an upright cylinder laid on its side.
    GameObject* model = GameObject::create(w->gameObject().name() + " Model");
    model->transform().setParent(&w->transform(), false);
    // The wheel object sits at the suspension's top, so the model drops by 0.066 m to put its
    // centre one radius, 0.5 m, above the ground.
    model->transform().setLocalPosition({0, kWheelRadius - kAttachHeight, 0});
    // A quarter turn about Z lays the cylinder's axis along X, the axle's direction.
    model->transform().setLocalEulerAngles({0, 0, 90});
    show(model, engine::Primitives::cylinder(kWheelRadius, 0.3f, 20), Color(0.12f, 0.12f, 0.12f));
  }

  GameObject* sun = GameObject::create("Sun");
  sun->transform().setEulerAngles({50, -30, 0});
  auto* light = sun->addComponent<engine::Light>();
  light->type = engine::LightType::Directional;
  light->shadows = engine::LightShadows::Soft;

  // Behind and above the car, the slope ahead on the right.
  GameObject* cam = GameObject::create("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition({-7, 6, -16});
  cam->transform().lookAt({26, 0, 8});
  auto* camera = cam->addComponent<engine::Camera>();
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = Color(0.55f, 0.68f, 0.82f);
  // The ground's farthest corner is about 300 m from the camera, well inside this.
  camera->farClipPlane = 500;
}

}  // namespace content
