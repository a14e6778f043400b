/*
 * Decides at each physics step whether one wheel is skidding and passes the result on.
 * fixedUpdate() reads the wheel's ground contact, and checkContact() either extends the streak
 * through the marks manager or ends it. The car's sound and smoke sit in an EasyCarAudio found on
 * the root: this wheel writes its own checkWheel flag before calling Check_InRoad(), and reads
 * inRoadCheck after it to decide whether they stop.
 */
#include "game/racing/vehicle/WheelSkidmarks.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelHit.h"
#include "engine/render/ParticleSystem.h"
#include "game/racing/vehicle/EasyCarAudio.h"
#include "game/racing/vehicle/Skidmarks_Manager.h"

namespace game {

namespace {

void setSmoke(Tervane::EasyCarAudio& audio, bool on) {
  for (const auto& smoke : audio.wheelSmokes) {
    if (auto* ps = smoke ? smoke->getComponent<engine::ParticleSystem>() : nullptr) ps->emission().enabled = on;
  }
}

}  // namespace

void WheelSkidmarks::start() {
  // The audio and the body are looked up on the car's root, while the wheel collider sits on this
  // object.
  engine::GameObject& root = transform().root().gameObject();
  carRigid = &root;
  carAudio = root.getComponent<Tervane::EasyCarAudio>();
  wheel_col = getComponent<engine::WheelCollider>();
  skidmarksMananger = engine::findObjectOfType<Skidmarks_Manager>();
}

void WheelSkidmarks::fixedUpdate() {
  // Without a wheel there is nothing to watch.
  if (!wheel_col) return;
  engine::WheelHit hit;
  wheel_col->getGroundHit(hit);
  checkContact(hit);
}

void WheelSkidmarks::checkContact(const engine::WheelHit& hit) {
  if (!carAudio || !carAudio->raceIsStarted || !skidmarksMananger) return;
  Tervane::EasyCarAudio& audio = *carAudio;
  inRoad = hit.collider && hit.collider->compareTag("Road");
  const float slip = std::fabs(hit.sidewaysSlip);
  // A wheelID outside the list still leaves marks but sets no flag.
  const bool known = wheelID >= 0 && static_cast<std::size_t>(wheelID) < audio.checkWheel.size();

  if (slip > startSlipValue && inRoad) {
    engine::Vector3 velocity;
    if (carRigid) {
      if (auto* body = carRigid->getComponent<engine::Rigidbody>()) velocity = body->velocity();
    }
    // Two steps of travel ahead, so the mark keeps up with the tyre.
    const engine::Vector3 point = hit.point + velocity * (engine::Time::fixedDeltaTime() * 2.0f);
    // Handing back the previous section's counter continues the streak; −1 begins a new one. A
    // slip of 0.6 is passed on as 0.3.
    lastSkidmark = skidmarksMananger->AddSkidMark(point, hit.normal, slip * 0.5f, lastSkidmark);
    if (known) audio.checkWheel[static_cast<std::size_t>(wheelID)] = true;
    audio.Check_InRoad();
    Play_Skid_Sound();
  } else {
    lastSkidmark = -1;
    if (known) audio.checkWheel[static_cast<std::size_t>(wheelID)] = false;
    audio.Check_InRoad();
    // inRoadCheck belongs to the car, so this wheel regaining grip need not end the sound by
    // itself.
    if (!audio.inRoadCheck) Stop_Skid_Sound();
  }
}

void WheelSkidmarks::Play_Skid_Sound() {
  if (!carAudio) return;
  // Called on each skidding step, so a sound already playing is left to run rather than started
  // again.
  if (auto* source = carAudio->asphaltSkidSource.get(); source && !source->isPlaying()) source->play();
  setSmoke(*carAudio, true);
}

void WheelSkidmarks::Stop_Skid_Sound() {
  if (!carAudio) return;
  if (auto* source = carAudio->asphaltSkidSource.get(); source && source->isPlaying()) source->stop();
  setSmoke(*carAudio, false);
}

}  // namespace game
