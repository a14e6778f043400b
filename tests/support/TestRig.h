/*
 * Builds one car under a single root object and returns a Rig whose pointers let a test set inputs
 * and read results without searching the scene. RigOptions picks the optional parts, and makeRig
 * creates them in dependency order, then fills the controller's lists and settings. The Rig and
 * the controller refer to the same wheels, lamps and material, so the Rig's readers show what the
 * controller did to them.
 */
#pragma once
// A bare car for the controller's tests: a body without gravity, four (or
// more) wheel colliders with distinct stiffnesses, lamps with flares, a
// tail-lamp material, the companions and a camera. Tests set the fields and
// call the frame and physics steps directly, so nothing moves unless asked.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "game/racing/race/Car_AI.h"
#include "game/racing/vehicle/EasyCarAudio.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/Shake_Utility.h"
#include "game/racing/vehicle/WheelSkidmarks.h"

namespace vehicle_test {

// The three values differ, so a test can tell front from rear and forward from sideways by the
// number alone.
inline constexpr float kFrontStiffness = 1.5f;
inline constexpr float kRearStiffness = 1.2f;
inline constexpr float kSidewaysStiffness = 1.1f;

// Turning off camera, shake or audio leaves the Rig pointer of that name null; turning off carAI
// leaves rayOrigin null.
struct RigOptions {
  std::string tag = "Racer";
  int wheels = 4;
  bool camera = true;
  bool shake = true;
  bool carAI = true;
  bool audio = true;
  bool gravity = false;
  engine::Vector3 position{0, 50, 0};
};

// The raw pointers don't own their objects, and a copied Rig refers to the same car.
struct Rig {
  engine::GameObject* root = nullptr;
  Tervane::EasyCarController* car = nullptr;
  Tervane::EasyCarAudio* audio = nullptr;
  engine::Rigidbody* body = nullptr;
  std::vector<engine::WheelCollider*> wheels;
  std::vector<engine::Light*> brake, reverse;
  std::shared_ptr<engine::Material> tailLamps;
  engine::Camera* camera = nullptr;
  game::Shake_Utility* shake = nullptr;
  engine::GameObject* rayOrigin = nullptr;

  engine::WheelCollider& wheel(int i) const { return *wheels[static_cast<std::size_t>(i)]; }
  float emission() const { return tailLamps->getColor("_EmissionColor").r; }
  // The first lamp of each kind stands for its pair; read brake[1] or reverse[1] to check the
  // second.
  float brakeLight() const { return brake[0]->intensity; }
  float reverseLight() const { return reverse[0]->intensity; }
  float brakeFlare() const { return brake[0]->getComponent<engine::LensFlare>()->intensity; }
  float reverseFlare() const { return reverse[0]->getComponent<engine::LensFlare>()->intensity; }
};

// The position is relative to the parent: a wheel at y 0.4 under an unrotated root at y 50 sits at
// 50.4 in the world.
inline engine::GameObject* childOf(engine::GameObject* parent, const char* name,
                                   const engine::Vector3& at = {}) {
  engine::GameObject* g = engine::GameObject::create(name);
  g->transform().setParent(&parent->transform(), false);
  g->transform().setLocalPosition(at);
  return g;
}

// Builds the rig (woken at once); start runs at the next engine step.
inline Rig makeRig(const RigOptions& o = {}) {
  Rig r;
  // Stays open until makeRig returns, so the whole build happens inside it.
  engine::ConstructionScope scope;
  if (o.camera) {
    engine::GameObject* cam = engine::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    r.camera = cam->addComponent<engine::Camera>();
  }
  if (o.shake) r.shake = engine::GameObject::create("Camera Shake")->addComponent<game::Shake_Utility>();
  r.root = engine::GameObject::create("Test Car");
  r.root->setTag(o.tag);
  r.root->transform().setPosition(o.position);
  r.body = r.root->addComponent<engine::Rigidbody>();
  r.body->setMass(1000);
  r.body->setUseGravity(o.gravity);
  if (o.carAI) {
    r.rayOrigin = childOf(r.root, "Ray");
    r.root->addComponent<game::Car_AI>()->rayPosition = r.rayOrigin;
  }
  if (o.audio) {
    r.audio = r.root->addComponent<Tervane::EasyCarAudio>();
    r.audio->shakeUtility = r.shake;
    engine::GameObject* sound = childOf(r.root, "Engine Sound");
    auto* src = sound->addComponent<engine::AudioSource>();
    src->setPlayOnAwake(false);
    r.audio->engineSource = src;
  }
  // Added once the body, AI and audio are on the root. The lists and settings assigned below must
  // be in place before the first step runs start.
  r.car = r.root->addComponent<Tervane::EasyCarController>();
  for (int i = 0; i < o.wheels; ++i) {
    // Wheels 0 and 1 go in front and the rest behind, even ones at negative x. Wheel 3 gets x 0.8,
    // z -1.3; an extra wheel 4 shares wheel 2's place.
    float z = i < 2 ? 1.3f : -1.3f;
    float x = (i % 2 == 0) ? -0.8f : 0.8f;
    engine::GameObject* g = childOf(r.root, ("Wheel " + std::to_string(i)).c_str(), {x, 0.4f, z});
    auto* w = g->addComponent<engine::WheelCollider>();
    // This is a copy, so the changed stiffness counts only once it is set back; the curve's other
    // values stay as they were.
    auto f = w->forwardFriction();
    f.stiffness = i < 2 ? kFrontStiffness : kRearStiffness;
    w->setForwardFriction(f);
    auto s = w->sidewaysFriction();
    s.stiffness = kSidewaysStiffness;
    w->setSidewaysFriction(s);
    g->addComponent<game::WheelSkidmarks>()->wheelID = -1;
    r.wheels.push_back(w);
    // Filled in the same pass as r.wheels, so index i means the same wheel in all three lists.
    r.car->Wheel_Colliders.push_back(w);
    r.car->Wheel_Transforms.push_back(childOf(r.root, ("Wheel Model " + std::to_string(i)).c_str()));
  }
  engine::GameObject* lights = childOf(r.root, "Lights");
  for (int i = 0; i < 2; ++i) {
    for (bool isBrake : {true, false}) {
      engine::GameObject* g = childOf(lights, isBrake ? "Brake" : "Reverse");
      auto* l = g->addComponent<engine::Light>();
      // Starting at 0.5, neither dark nor full, lets a change in either direction show.
      l->intensity = 0.5f;
      g->addComponent<engine::LensFlare>()->intensity = 0.5f;
      (isBrake ? r.brake : r.reverse).push_back(l);
      (isBrake ? r.car->brakeLights : r.car->reverseLights).push_back(l);
    }
  }
  r.tailLamps = engine::Material::create("Tail Lamps");
  r.car->brakeMaterial = r.tailLamps;
  r.car->gearRatio = {0, 1.5f, 1.2f, 1.0f, 0.9f, 0.8f, 0.7f, 0.6f};
  r.car->centerOfMass = childOf(r.root, "Center Of Mass", {0, 0.3f, 0.1f});
  return r;
}

// The engine of a test: simulated clock; being new, it brings fresh
// preferences in memory.
struct TestEngine {
  engine::Engine eng;
};

}  // namespace vehicle_test
