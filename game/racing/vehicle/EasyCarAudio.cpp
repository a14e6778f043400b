/*
 * Runs a car's sound sources, particle effects and collision reactions. At start it finds the
 * controller, gives the sources their clips and leaves only the engine playing; update then moves
 * the engine pitch after the controller's Revs. The launch and the random backfires are sequences,
 * guarded by handles and flags against running twice, and onEnable repairs those flags after an
 * interruption. The collision callbacks decide by surface, player and relative speed what to play,
 * push or shake.
 */
#include "game/racing/vehicle/EasyCarAudio.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/Racer_Nitro.h"

namespace Tervane {
namespace {

// Returns null both for an unset object and for one without particles, so callers need a single
// check.
engine::ParticleSystem* particlesOf(const engine::Ref<engine::GameObject>& obj) {
  return obj ? obj->getComponent<engine::ParticleSystem>() : nullptr;
}

void setEmission(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (auto* ps = particlesOf(obj)) ps->emission().enabled = on;
}

// A source that must stay quiet until something plays it. Without a clip of
// the component's, the source keeps its own.
void prepareQuiet(engine::AudioSource& s, const engine::AudioClipPtr& clip, bool loop, float volume) {
  s.setPlayOnAwake(false);
  if (clip) s.setClip(clip);
  s.setLoop(loop);
  s.setVolume(volume);
  // Covers a source that began playing before start ran.
  if (s.isPlaying()) s.stop();
}

// Moves a child effect (never the car itself) to a contact point.
void moveTo(engine::GameObject& effect, const engine::GameObject& car, const engine::Vector3& point) {
  // A source may sit on the car's own object, and moving that would throw the whole car to the
  // contact point.
  if (&effect == &car) return;
  effect.transform().setPosition(point);
}

}  // namespace

void EasyCarAudio::start() {
  Stop_Effects();

  m_vehicleController = getComponent<EasyCarController>();
  shakeUtility = engine::findObjectOfType<game::Shake_Utility>();
  if (!m_vehicleController) {
    engine::log::error("EasyCarAudio needs an EasyCarController on the same object; the car stays silent.", this);
  }

  engineStartVolume = engineVolume;
  checkWheel.assign(m_vehicleController ? m_vehicleController->Wheel_Colliders.size() : 0, false);

  if (gearSource) prepareQuiet(*gearSource, gearShift, false, gearSource->volume());
  if (engineSource) {
    if (engineSound) engineSource->setClip(engineSound);
    engineSource->setLoop(true);
    engineSource->setVolume(engineVolume);
    if (engineSource->clip()) engineSource->play();
  } else {
    engine::log::error("EasyCarAudio has no engine source.", this);
  }
  if (collisionSource) prepareQuiet(*collisionSource, collisionClip, false, collisionVolume);
  if (startSkidSource) prepareQuiet(*startSkidSource, startSkidClip, false, startSkidVolume);
  if (asphaltSkidSource) prepareQuiet(*asphaltSkidSource, asphaltSkidClip, true, skidVolume);
  if (grassSkidSource) {
    prepareQuiet(*grassSkidSource, grassSkidClip, true, skidVolume);
  } else if (m_vehicleController && gameObject().compareTag("Player")) {
    engine::log::info("The player's car has no grass skid source; off-road driving is silent.", this);
  }
  if (flameSource) prepareQuiet(*flameSource, flameClip, false, flameVolume);

  const std::string scene = engine::sceneManager().activeSceneName();
  // Any scene name containing Garage counts, and garageSceneName adds one that doesn't. The engine
  // sound was started above, so it has to be stopped again before the component goes off.
  if (scene.find("Garage") != std::string::npos || scene == garageSceneName) {
    if (engineSource) engineSource->stop();
    setEnabled(false);
  }
}

// Hiding the car stops its sequences; whatever they left half done is put
// right when it comes back.
void EasyCarAudio::onEnable() {
  // launching_ without a running sequence means the launch was cut off between halving the mass
  // and giving it back. A 1200 kg car would otherwise stay at 600 kg, and the next launch would
  // take 600 as its normal mass.
  if (launching_ && !launch_.running()) {
    if (engine::Rigidbody* rb = body()) rb->setMass(launchMass_);
    launching_ = false;
  }
  // Left set, the flag would make Play_RandomFlame_Sound return at once from then on.
  if (isFlamePlaying && !flames_.running()) isFlamePlaying = false;
}

void EasyCarAudio::update() {
  if (!m_vehicleController || !engineSource) return;
  // With the default settings revs of 0.5 aim at 0.43 + 0.77 * 0.5 = 0.815, and revs above 1 stay
  // at PitchMax.
  const float r = m_vehicleController->Revs * revMultiplier;
  const float p = PitchMin + (PitchMax - PitchMin) * r;
  const float target = pitchMultiplier * std::min(PitchMax, p);
  const float now = engineSource->pitch();
  // Closes a twelfth of the gap in a frame of 1/60 s; the clamp stops a frame longer than 0.2 s
  // from overshooting the target.
  engineSource->setPitch(now + (target - now) * engine::math::clamp01(5.0f * engine::Time::deltaTime()));
}

void EasyCarAudio::Stop_Effects() {
  for (const auto& smoke : wheelSmokes) setEmission(smoke, false);
  setEmission(collisionSpark, false);
}

void EasyCarAudio::setSparkEmission(bool on) { setEmission(collisionSpark, on); }

engine::Rigidbody* EasyCarAudio::body() const {
  // The controller fills rigid in its own start, so until then the body is looked up on this
  // object.
  if (m_vehicleController && m_vehicleController->rigid) return m_vehicleController->rigid.get();
  return getComponent<engine::Rigidbody>();
}

bool EasyCarAudio::isPlayer() const { return m_vehicleController && m_vehicleController->isPlayer; }

void EasyCarAudio::warnOnce(bool& flag, const char* what) {
  if (flag) return;
  flag = true;
  engine::log::warning(what, this);
}

// ---- launch ---------------------------------------------------------------

void EasyCarAudio::StartSkid() {
  // A second start would remember the halved mass and never give it back.
  if (launch_.running()) return;
  launch_ = startSequence(launch());
}

engine::Sequence EasyCarAudio::launch() {
  if (startSkidSource) {
    startSkidSource->play();
  } else {
    warnOnce(warnedNoLaunchSource_, "No launch skid source on this car; the launch is silent.");
  }
  engine::Ref<engine::Rigidbody> rb = body();
  if (rb) {
    // Mass and flag are both stored before the wait, because onEnable needs them if the sequence
    // is stopped there.
    launchMass_ = rb->mass();
    launching_ = true;
    rb->setMass(launchMass_ * 0.5f);
  }

  co_await engine::WaitForSeconds{startSkidDuration};

  // Checked again, as the body can be destroyed during the wait.
  if (rb) rb->setMass(launchMass_);
  launching_ = false;
  if (startSkidSource && startSkidSource->isPlaying()) startSkidSource->stop();
  for (std::size_t i = 0; i < 2 && i < wheelSmokes.size(); ++i) setEmission(wheelSmokes[i], false);
  raceIsStarted = true;
  // Reaches each Racer_Nitro found in the scene, not just the one of this car.
  for (game::Racer_Nitro* n : engine::findObjectsOfType<game::Racer_Nitro>()) n->raceIsStarted = true;
}

// ---- gear and flames ---------------------------------------------------------

void EasyCarAudio::Play_ChangeGear_Sound() {
  if (!gearSource) return;
  // The component's clip comes first, then the source's own; with neither, nothing plays.
  const engine::AudioClipPtr& clip = gearShift ? gearShift : gearSource->clip();
  if (clip) gearSource->playOneShot(clip);
}

void EasyCarAudio::Play_Flame_Sound() {
  if (flameSource) {
    const engine::AudioClipPtr& clip = flameClip ? flameClip : flameSource->clip();
    if (clip) flameSource->playOneShot(clip);
  } else {
    warnOnce(warnedNoFlameSource_, "No flame source on this car; backfires are silent.");
  }
  for (const auto& flame : exhaustFlame)
    if (auto* ps = particlesOf(flame)) ps->play();
}

void EasyCarAudio::Play_RandomFlame_Sound() {
  if (isFlamePlaying) return;
  flames_ = startSequence(randomFlames());
}

engine::Sequence EasyCarAudio::randomFlames() {
  isFlamePlaying = true;
  // The flag is read before the wait, so setting it during a wait still lets one last backfire
  // through.
  while (!stopRandom) {
    co_await engine::WaitForSeconds{engine::Random::range(0.3f, 1.0f)};
    Play_Flame_Sound();
  }
  isFlamePlaying = false;
}

void EasyCarAudio::Check_InRoad() {
  for (bool onRoad : checkWheel) inRoadCheck = onRoad;
}

// ---- contacts --------------------------------------------------------------

void EasyCarAudio::playCollisionAt(const engine::ContactPoint* contact, float relativeSpeed) {
  if (collisionSource && contact) moveTo(collisionSource->gameObject(), gameObject(), contact->point);
  // Sparks need a place to fly from.
  if (collisionSpark && contact && relativeSpeed > collisionVelocity + 3.0f) {
    moveTo(*collisionSpark, gameObject(), contact->point);
    setSparkEmission(true);
  }
  // A sound still playing is not restarted, so hits in quick succession don't cut it off over and
  // over.
  if (collisionSource && !collisionSource->isPlaying()) collisionSource->play();
}

bool EasyCarAudio::isDrivableGround(const engine::GameObject* other) {
  // A null object is not ground, so such a contact is handled as a crash.
  return other && (other->compareTag("Road") || other->compareTag("Ground"));
}

void EasyCarAudio::onCollisionEnter(const engine::Collision& collision) {
  if (!m_vehicleController) {
    warnOnce(warnedNoController_, "EasyCarAudio without a car component ignores contacts.");
    return;
  }
  // The bounce's push down sets the hull on the road: that is part of the
  // hit, not a second one (no second bounce, sound or shake), and its
  // scraping leaves the wall's shake and sparks alone.
  if (isDrivableGround(collision.gameObject)) return;
  const bool player = isPlayer();
  // Two units meet here: speed is in mph and scales bounce and shake, while relative is in m/s and
  // is compared with collisionVelocity.
  const float speed = m_vehicleController->currentSpeed;
  const float relative = collision.relativeVelocity.magnitude();
  const engine::ContactPoint* contact = collision.contacts.empty() ? nullptr : &collision.contacts.front();

  if (player && !collision.rigidbody) {
    // A wall or a fixed prop: push the car back off it and down onto the road.
    if (contact) {
      // At 40 mph and the default 300 the impulse is 12000 away from the wall, plus 6000 downward.
      bounce = collisioBackForce * speed;
      const engine::Vector3 away = (transform().position() - contact->point).normalized();
      if (engine::Rigidbody* rb = body()) {
        rb->addForce(away * bounce, engine::ForceMode::Impulse);
        rb->addForce(engine::Vector3::down() * (0.5f * bounce), engine::ForceMode::Impulse);
      }
    }
    if (speed > 20.0f && shakeUtility) shakeUtility->Shake_Now(0.5f, shakeUtility->shakeIntensity);
  }

  if (relative > collisionVelocity) {
    if (player && shakeUtility) {
      shakeUtility->collisionShaking = true;
      // At 40 mph this is 8 times the car's collisionShakeIntensity.
      shakeUtility->shakeIntensity = speed / 5.0f * m_vehicleController->collisionShakeIntensity;
    }
    playCollisionAt(contact, relative);
  }
}

void EasyCarAudio::onCollisionStay(const engine::Collision& collision) {
  if (isDrivableGround(collision.gameObject)) return;
  // While the bodies still move fast against each other, 8 m/s or more by default, shake and
  // sparks go on; a slower scrape ends them before the contact does.
  if (collision.relativeVelocity.magnitude() >= collisionVelocity + 3.0f) return;
  if (isPlayer() && shakeUtility) shakeUtility->collisionShaking = false;
  setSparkEmission(false);
}

void EasyCarAudio::onCollisionExit(const engine::Collision& collision) {
  if (isDrivableGround(collision.gameObject)) return;
  if (isPlayer() && shakeUtility) shakeUtility->collisionShaking = false;
  setSparkEmission(false);
}

}  // namespace Tervane
