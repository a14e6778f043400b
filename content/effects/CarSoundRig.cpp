/*
 * Turns a bare car into one that can be heard and seen to skid, backfire and scrape, by building
 * child objects and storing them in the fields of its EasyCarAudio. The entry point first checks
 * that the component is there and unfitted, then fills in sources and clips, then the particle
 * systems. Wheel smoke comes before the exhaust because the wheel loop also finds the rearmost
 * wheel, which places the tail pipe when the car has no renderers to measure.
 */
#include "content/effects/CarSoundRig.h"

#include <algorithm>
#include <limits>
#include <string>

#include "content/effects/CarParticles.h"
#include "content/sounds/CarSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Renderer.h"
#include "game/racing/vehicle/EasyCarAudio.h"
#include "game/racing/vehicle/EasyCarController.h"

namespace content::effects {
namespace {

using engine::GameObject;
using engine::Vector3;

// The offset is set after parenting, so it counts from the parent and not from the world origin.
GameObject* child(GameObject& parent, const std::string& name, const Vector3& local) {
  GameObject* g = GameObject::create(name);
  g->transform().setParent(&parent.transform(), false);
  g->transform().setLocalPosition(local);
  return g;
}

void placeInSpace(engine::AudioSource& s) {
  s.setPlayOnAwake(false);
  s.setSpatialBlend(1.0f);
  s.setMinDistance(kCarSoundFullVolumeDistance);
  s.setMaxDistance(250.0f);
}

engine::AudioSource* source(GameObject& parent, const std::string& name) {
  auto* s = child(parent, name, {})->addComponent<engine::AudioSource>();
  placeInSpace(*s);
  return s;
}

// The drawn body's box in the car's own space, from the corners of every
// renderer's box.
bool bodyBox(const GameObject& car, Vector3& lo, Vector3& hi) {
  // The box starts inside out, so the first corner replaces both ends. With no renderers it stays
  // that way and the result is false, so callers must not read lo and hi then.
  constexpr float kBig = std::numeric_limits<float>::max();
  lo = {kBig, kBig, kBig};
  hi = {-kBig, -kBig, -kBig};
  bool any = false;
  for (engine::Renderer* r : car.getComponentsInChildren<engine::Renderer>()) {
    const engine::Bounds b = r->localBounds();
    // The bits of i choose min or max per axis: i = 5 takes max x, min y and max z. Eight corners
    // are needed because a turned renderer can have its extreme in car space at any of them.
    for (int i = 0; i < 8; ++i) {
      const Vector3 corner{(i & 1) ? b.max().x : b.min().x, (i & 2) ? b.max().y : b.min().y,
                           (i & 4) ? b.max().z : b.min().z};
      const Vector3 p = car.transform().inverseTransformPoint(r->transform().transformPoint(corner));
      lo = Vector3::min(lo, p);
      hi = Vector3::max(hi, p);
    }
    any = true;
  }
  return any;
}

}  // namespace

void fitCarSoundAndEffects(GameObject& car) {
  auto* audio = car.getComponent<Tervane::EasyCarAudio>();
  if (!audio) {
    engine::log::error("fitCarSoundAndEffects: the car has no EasyCarAudio", &car);
    return;
  }
  // Fitted already (by the car builder, say): a second set would double every sound.
  if (audio->collisionSource || audio->gearSource) return;
  auto* controller = car.getComponent<Tervane::EasyCarController>();

  namespace snd = content::sounds;
  engine::Transform* soundsAt = car.transform().find("Sounds");
  GameObject& sounds = soundsAt ? soundsAt->gameObject() : *child(car, "Sounds", {});
  // A source the car already has stays, but its spatial settings are overwritten so it fades like
  // the new ones.
  if (engine::AudioSource* existing = audio->engineSource.get()) {
    placeInSpace(*existing);
  } else {
    audio->engineSource = source(sounds, "Engine");
  }
  audio->gearSource = source(sounds, "Gear Shift");
  audio->collisionSource = source(sounds, "Collision");
  audio->startSkidSource = source(sounds, "Launch Skid");
  audio->asphaltSkidSource = source(sounds, "Asphalt Skid");
  audio->grassSkidSource = source(sounds, "Grass Skid");
  audio->flameSource = source(sounds, "Backfire");
  audio->engineSound = snd::engineLoop();
  audio->gearShift = snd::gearShift();
  audio->collisionClip = snd::collision();
  audio->startSkidClip = snd::launchSkid();
  audio->asphaltSkidClip = snd::asphaltSkid();
  audio->grassSkidClip = snd::grassSkid();
  audio->flameClip = snd::backfire();

  // Smoke where each tyre meets the road, blown back and up.
  audio->wheelSmokes.clear();
  // Starting from 0, this follows the wheel furthest behind the car's origin and stays 0 when none
  // is behind it.
  float rearZ = 0;
  if (controller) {
    int index = 0;
    for (const auto& wheel : controller->Wheel_Colliders) {
      Vector3 at;
      // An empty wheel entry still gets a smoke object, which keeps wheelSmokes index for index
      // with Wheel_Colliders.
      if (wheel) {
        at = car.transform().inverseTransformPoint(wheel->transform().transformPoint(wheel->center()));
        // From the hub down to the tyre's lowest point: a centre at y 0.35 with radius 0.35 gives
        // 0.
        at.y -= wheel->radius();
        rearZ = std::min(rearZ, at.z);
      }
      GameObject* smoke = child(car, "Wheel Smoke " + std::to_string(index++), at);
      smoke->transform().setLocalRotation(engine::Quaternion::lookRotation({0, 0.6f, -1}));
      addWheelSmoke(*smoke);
      audio->wheelSmokes.push_back(smoke);
    }
  }

  // Tail pipe under the rear bumper, on the right, pointing back.
  Vector3 lo, hi;
  Vector3 pipe{0.35f, 0.3f, rearZ - 0.9f};
  // Seven tenths across the body: a box from x -0.9 to 0.9 puts the pipe at 0.36, just behind the
  // rear face.
  if (bodyBox(car, lo, hi)) pipe = {lo.x + (hi.x - lo.x) * 0.7f, lo.y + 0.12f, lo.z - 0.05f};
  GameObject* flame = child(car, "Exhaust Flame", pipe);
  flame->transform().setLocalRotation(engine::Quaternion::lookRotation({0, 0, -1}));
  addExhaustFlame(*flame);
  audio->exhaustFlame = {flame};

  GameObject* spark = child(car, "Collision Spark", {});
  addSparks(*spark);
  audio->collisionSpark = spark;
}

}  // namespace content::effects
