#include "content/cars/CarBuilder.h"

#include <algorithm>
#include <memory>

#include "content/cars/CarMeshes.h"
#include "content/effects/CarSoundRig.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/Car_AI.h"
#include "game/vehicle/EasyCarAudio.h"
#include "game/vehicle/EasyCarController.h"
#include "game/vehicle/CarDamage.h"
#include "game/vehicle/WheelSkidmarks.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Vector3;

constexpr const char* kWheelNames[4] = {"Front Left", "Front Right", "Rear Left", "Rear Right"};

GameObject* child(GameObject* parent, const char* name, const Vector3& localPosition = {}) {
  GameObject* g = GameObject::create(name);
  g->transform().setParent(&parent->transform(), false);
  g->transform().setLocalPosition(localPosition);
  return g;
}

std::shared_ptr<Material> material(const std::string& name, const Color& c) {
  auto m = Material::create(name);
  m->setColor(c);
  return m;
}

// Shared by every car: glass, headlights and tyres look the same on all.
struct SharedCarMaterials {
  std::shared_ptr<Material> glass = material("Car Glass", {0.12f, 0.16f, 0.2f});
  std::shared_ptr<Material> headlights = [] {
    auto m = material("Car Headlights", {1.0f, 0.97f, 0.85f});
    m->setEmissionColor({0.9f, 0.88f, 0.75f});
    return m;
  }();
  std::shared_ptr<Material> tyre = material("Car Tyre", {0.05f, 0.05f, 0.055f});
};

const SharedCarMaterials& sharedMaterials() {
  static const SharedCarMaterials m;
  return m;
}

engine::Light* addLamp(GameObject* parent, const char* name, const Vector3& at, const Color& c) {
  GameObject* g = child(parent, name, at);
  auto* light = g->addComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = c;
  light->range = 4.0f;
  light->intensity = 0.0f;  // the car switches it on
  auto* flare = g->addComponent<engine::LensFlare>();
  flare->color = c;
  flare->scale = 0.45f;
  flare->intensity = 0.0f;
  return light;
}

Tervane::DriveType driveTypeOf(const CarData& car) {
  int i = car.driveTypeIndex();
  return i < 0 ? Tervane::DriveType::Rear : static_cast<Tervane::DriveType>(i);
}

}  // namespace

GameObject* buildCar(const CarData& car, const CarBuildOptions& options) {
  engine::ConstructionScope scope;
  const CarBodyData& b = car.body;
  const CarWheelData& w = car.wheels;

  GameObject* root = GameObject::create(options.name.empty() ? car.name : options.name);
  root->setTag(options.role == CarRole::Player ? "Player" : "Racer");
  root->transform().setPositionAndRotation(options.position, options.rotation);

  auto* rb = root->addComponent<engine::Rigidbody>();
  rb->setMass(car.mass);
  rb->setAngularDrag(0.05f);

  // The hull on the root, the cabin on a child: one compound body.
  auto* hull = root->addComponent<engine::BoxCollider>();
  hull->setCenter({0, b.groundClearance + b.hullHeight * 0.5f, 0});
  hull->setSize({b.width, b.hullHeight, b.length});
  GameObject* cabin = child(root, "Cabin Collider",
                            {0, b.groundClearance + b.hullHeight + b.cabinHeight * 0.5f, b.cabinOffset});
  cabin->addComponent<engine::BoxCollider>()->setSize(
      {b.width * 0.8f, b.cabinHeight, std::max(0.4f, b.cabinLength * 0.85f)});

  // Body.
  const SharedCarMaterials& shared = sharedMaterials();
  auto paint = material(car.name + " Paint", car.paintColor(options.paint < 0 ? car.paint : options.paint));
  auto trim = material(car.name + " Trim", car.trimColor());
  // Each car lights its own tail lamps.
  auto tailLamps = material(car.name + " Tail Lamps", {0.55f, 0.02f, 0.02f});
  GameObject* bodyObject = child(root, "Body");
  bodyObject->addComponent<engine::MeshFilter>()->setSharedMesh(makeCarBodyMesh(car));
  bodyObject->addComponent<engine::MeshRenderer>()->setSharedMaterials(
      {paint, shared.glass, trim, tailLamps, shared.headlights});

  // Wheels: the suspension tops sit so that, with a quarter of the car's
  // weight on each spring, the root's origin is on the ground.
  float frontZ = w.axleOffset + w.wheelbase * 0.5f;
  float rearZ = w.axleOffset - w.wheelbase * 0.5f;
  float halfTrack = w.track * 0.5f;
  float sag = w.spring > 0.0f ? car.mass * 9.81f * 0.25f / w.spring : 0.0f;
  // Compression at rest: the target plus the sag, at most the whole travel.
  float restCompression = std::min(w.suspensionDistance, w.suspensionDistance * w.targetPosition + sag);
  float topY = w.radius + w.suspensionDistance - restCompression;
  Vector3 wheelAt[4] = {{-halfTrack, topY, frontZ},
                        {halfTrack, topY, frontZ},
                        {-halfTrack, topY, rearZ},
                        {halfTrack, topY, rearZ}};
  GameObject* colliders = child(root, "Wheel Colliders");
  GameObject* visuals = child(root, "Wheels");
  auto wheelMesh = makeCarWheelMesh(w);
  auto rim = material(car.name + " Rims", Color::lerp(car.trimColor(), Color(0.75f, 0.75f, 0.78f), 0.8f));

  auto* controller = root->addComponent<Tervane::EasyCarController>();
  for (int i = 0; i < 4; ++i) {
    GameObject* c = child(colliders, kWheelNames[i], wheelAt[i]);
    auto* wc = c->addComponent<engine::WheelCollider>();
    wc->setRadius(w.radius);
    wc->setMass(w.mass);
    wc->setSuspensionDistance(w.suspensionDistance);
    wc->setSuspensionSpring({w.spring, w.damper, w.targetPosition});
    engine::WheelFrictionCurve forward = wc->forwardFriction();
    forward.stiffness = w.forwardStiffness;
    wc->setForwardFriction(forward);
    engine::WheelFrictionCurve sideways = wc->sidewaysFriction();
    sideways.stiffness = w.sidewaysStiffness;
    wc->setSidewaysFriction(sideways);
    c->addComponent<game::WheelSkidmarks>();
    controller->Wheel_Colliders.push_back(wc);

    GameObject* v = child(visuals, kWheelNames[i], wheelAt[i] - Vector3(0, w.suspensionDistance - restCompression, 0));
    v->addComponent<engine::MeshFilter>()->setSharedMesh(wheelMesh);
    v->addComponent<engine::MeshRenderer>()->setSharedMaterials({shared.tyre, rim});
    controller->Wheel_Transforms.push_back(v);
  }

  GameObject* com = child(root, "Center Of Mass", car.centerOfMassPoint());
  GameObject* ray = child(root, "Ray Position", {0, b.groundClearance + b.hullHeight * 0.5f, 0});

  // Lamps just behind the tail.
  GameObject* lights = child(root, "Lights");
  float lampY = b.groundClearance + b.hullHeight * 0.7f;
  float lampZ = -b.length * 0.5f - 0.1f;
  float outer = b.width * 0.5f * 0.94f - 0.22f;
  float inner = outer * 0.45f;
  const Color brakeRed{1.0f, 0.08f, 0.05f};
  const Color reverseWhite{1.0f, 0.97f, 0.9f};
  controller->brakeLights = {addLamp(lights, "Brake Light L", {-outer, lampY, lampZ}, brakeRed),
                             addLamp(lights, "Brake Light R", {outer, lampY, lampZ}, brakeRed)};
  controller->reverseLights = {addLamp(lights, "Reverse Light L", {-inner, lampY - 0.08f, lampZ}, reverseWhite),
                               addLamp(lights, "Reverse Light R", {inner, lampY - 0.08f, lampZ}, reverseWhite)};

  GameObject* sounds = child(root, "Sounds");
  GameObject* engineSoundObject = child(sounds, "Engine");
  auto* engineSound = engineSoundObject->addComponent<engine::AudioSource>();
  engineSound->setLoop(true);
  engineSound->setPlayOnAwake(false);
  engineSound->setSpatialBlend(1.0f);

  auto* ai = root->addComponent<game::Car_AI>();
  ai->rayPosition = ray;
  auto* audio = root->addComponent<Tervane::EasyCarAudio>();
  audio->engineSource = engineSound;

  controller->driveWheels = driveTypeOf(car);
  controller->body = bodyObject;
  controller->centerOfMass = com;
  controller->enginePower = car.enginePower;
  controller->brakePower = car.brakePower;
  controller->maxSteer = car.maxSteer;
  controller->maxSpeed = car.maxSpeed;
  controller->originalMaxSpeed = car.maxSpeed;
  controller->numberOfGears = car.numberOfGears;
  controller->gearRatio = car.gearRatio;
  controller->nextGearSpeed = car.nextGearSpeed;
  controller->GearShiftDelay = car.gearShiftDelay;
  controller->brakeMaterial = tailLamps;

  // Only the body panels dent, not the wheels.
  root->addComponent<game::CarDamage>()->MeshList = {bodyObject->getComponent<engine::MeshFilter>()};

  // Sounds, clips, smoke, flames and sparks, wired into the car's audio.
  content::effects::fitCarSoundAndEffects(*root);
  return root;
}

GameObject* buildCar(int carIndex, const CarBuildOptions& options) {
  const CarData* car = findCar(carIndex);
  return car ? buildCar(*car, options) : nullptr;
}

engine::Prefab carPrefab(int carIndex, const CarBuildOptions& options) {
  const CarData* car = findCar(carIndex);
  if (!car) return {};
  CarBuildOptions kept = options;
  kept.position = {};
  kept.rotation = {};
  return engine::Prefab(car->name, [car, kept] { return buildCar(*car, kept); });
}

}  // namespace content
