/*
 * Builds a car by hand for tests that need its parts but not its driving. makeCar creates the root
 * with its body and components, hangs wheels, smoke, sound sources and effects below it, and wires
 * them into the audio component. It returns raw pointers to the same objects, so a test can act on
 * the car and watch the result. contact makes the collision record to feed such a car, against
 * either a wall or another body.
 */
#include "TestCar.h"

#include "content/effects/CarParticles.h"
#include "content/sounds/CarSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/racing/race/Car_AI.h"
#include "game/racing/vehicle/EasyCarAudio.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/Shake_Utility.h"

namespace controlstest {
namespace {

engine::GameObject* child(engine::GameObject* parent, const std::string& name,
                          const engine::Vector3& local = {}) {
  auto* g = engine::GameObject::create(name);
  g->transform().setParent(&parent->transform(), false);
  // The position is set after the parent, so it is an offset from the car and not a place in the
  // world.
  g->transform().setLocalPosition(local);
  return g;
}

engine::AudioSource* source(engine::GameObject* car, const std::string& name) {
  return child(car, name)->addComponent<engine::AudioSource>();
}

}  // namespace

TestCar makeCar(const std::string& name, const engine::Vector3& position, bool withSpark,
                bool withLaunchSource, bool withFlameSource) {
  TestCar c;
  c.root = engine::GameObject::create(name);
  c.root->transform().setPosition(position);
  c.body = c.root->addComponent<engine::Rigidbody>();
  // At 1000 kg an impulse of 1000 N s changes the velocity by 1 m/s.
  c.body->setMass(1000);
  c.body->setUseGravity(false);  // the tests read impulses off the velocity
  c.controller = c.root->addComponent<Tervane::EasyCarController>();
  c.controller->setEnabled(false);
  c.ai = c.root->addComponent<game::Car_AI>();
  c.audio = c.root->addComponent<Tervane::EasyCarAudio>();

  // Front left, front right, rear left, rear right, with +z forward. The loop relies on this
  // order: smoke i sits at wheel i, and both lists are filled in step.
  const engine::Vector3 wheelAt[] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
  for (int i = 0; i < 4; ++i) {
    auto* w = child(c.root, "Wheel" + std::to_string(i), wheelAt[i]);
    c.controller->Wheel_Colliders.push_back(w->addComponent<engine::WheelCollider>());
    auto* smoke = child(c.root, "Smoke" + std::to_string(i), wheelAt[i]);
    c.smokes.push_back(content::effects::addWheelSmoke(*smoke));
    // The audio component is given the smoke's object, while the test keeps the particle system on
    // it.
    c.audio->wheelSmokes.push_back(smoke);
  }

  namespace snd = content::sounds;
  c.engine = source(c.root, "EngineSound");
  c.collision = source(c.root, "CollisionSound");
  c.gear = source(c.root, "GearSound");
  c.asphaltSkid = source(c.root, "AsphaltSkid");
  c.grassSkid = source(c.root, "GrassSkid");
  c.audio->engineSource = c.engine;
  c.audio->collisionSource = c.collision;
  c.audio->gearSource = c.gear;
  c.audio->asphaltSkidSource = c.asphaltSkid;
  c.audio->grassSkidSource = c.grassSkid;
  // Without the flag no object is created and c.startSkid stays null, so a test can run the car
  // without this sound. The flame below works the same way.
  if (withLaunchSource) c.audio->startSkidSource = c.startSkid = source(c.root, "StartSkid");
  if (withFlameSource) c.audio->flameSource = c.flame = source(c.root, "Flame");
  c.audio->engineSound = snd::engineLoop();
  c.audio->collisionClip = snd::collision();
  c.audio->gearShift = snd::gearShift();
  c.audio->startSkidClip = snd::launchSkid();
  c.audio->asphaltSkidClip = snd::asphaltSkid();
  c.audio->grassSkidClip = snd::grassSkid();
  c.audio->flameClip = snd::backfire();

  if (withSpark) {
    auto* spark = child(c.root, "Spark");
    c.spark = content::effects::addSparks(*spark);
    c.audio->collisionSpark = spark;
  }
  auto* exhaust = child(c.root, "Exhaust", {0.4f, 0.2f, -2.1f});
  c.exhaust = content::effects::addExhaustFlame(*exhaust);
  c.audio->exhaustFlame.push_back(exhaust);

  // An existing shake is reused, so two cars in one scene share it, and a shake set off by one
  // shows through the other's pointer too.
  c.shake = engine::findObjectOfType<game::Shake_Utility>();
  if (!c.shake) c.shake = engine::GameObject::create("CameraShake")->addComponent<game::Shake_Utility>();
  return c;
}

engine::Collision contact(const engine::Vector3& point, float relativeSpeed, engine::Rigidbody* other) {
  engine::Collision c;
  // The velocity and the normal both point along -z, so the hit is head-on: a speed of 12 gives
  // (0, 0, -12).
  c.relativeVelocity = {0, 0, -relativeSpeed};
  engine::ContactPoint p;
  p.point = point;
  p.normal = {0, 0, -1};
  c.contacts.push_back(p);
  c.rigidbody = other;
  // For a wall the object and transform keep their defaults, as there is no body to take them
  // from.
  if (other) {
    c.gameObject = &other->gameObject();
    c.transform = &other->transform();
  }
  return c;
}

}  // namespace controlstest
