#pragma once
// The car's sound and effects companion, on every car beside its
// EasyCarController: the looped engine whose pitch follows the revs, the
// gear-shift sound, exhaust flames (down-shifts, and random backfires on the
// grid), the launch wheelspin at the start (sound and a halved mass for a
// while), the skid sources other components play, and the collision sound
// and sparks at the contact point; for the player's car also the bounce off
// walls and the collision camera shake. It switches itself off in the garage.
// Speeds in mph unless marked m/s; times in seconds. Main thread only.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "game/racing/vehicle/Shake_Utility.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
struct ContactPoint;
}  // namespace engine

namespace Tervane {

class EasyCarController;

class EasyCarAudio : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> engineSource;  // looped engine sound
  // Its object is moved to the contact point.
  engine::Ref<engine::AudioSource> collisionSource;
  engine::Ref<engine::AudioSource> gearSource;
  engine::Ref<engine::AudioSource> startSkidSource;    // launch wheelspin (optional)
  engine::Ref<engine::AudioSource> asphaltSkidSource;  // looped, played by the skid marks (optional)
  engine::Ref<engine::AudioSource> grassSkidSource;    // looped, played by the car off-road (optional)
  engine::Ref<engine::AudioSource> flameSource;        // exhaust backfire (optional)
  engine::AudioClipPtr engineSound;
  engine::AudioClipPtr gearShift;
  engine::AudioClipPtr collisionClip;
  engine::AudioClipPtr startSkidClip;
  engine::AudioClipPtr asphaltSkidClip;
  engine::AudioClipPtr grassSkidClip;
  engine::AudioClipPtr flameClip;
  float engineVolume = 1.0f;
  float collisionVolume = 1.0f;
  float startSkidVolume = 1.0f;
  float skidVolume = 1.0f;  // both skid sources
  float flameVolume = 1.0f;
  float pitchMultiplier = 1.0f;
  float revMultiplier = 1.0f;  // on the revs before the pitch mapping
  float PitchMin = 0.43f;      // engine pitch at revs 0
  float PitchMax = 1.2f;       // engine pitch at revs 1, and its ceiling
  // Relative contact speed (m/s) above which a contact sounds; sparks from 3 m/s more.
  float collisionVelocity = 5.0f;
  float collisioBackForce = 300.0f;  // bounce impulse per mph of the player's car
  float startSkidDuration = 2.3f;    // launch wheelspin; the start waits as long
  // One smoke particle system per wheel, indexed like the wheel colliders.
  std::vector<engine::Ref<engine::GameObject>> wheelSmokes;
  std::vector<engine::Ref<engine::GameObject>> exhaustFlame;
  engine::Ref<engine::GameObject> collisionSpark;  // optional
  std::string garageSceneName = "Garage";
  engine::Ref<EasyCarController> m_vehicleController;
  // The launch is over; skid marks start only after it.
  bool raceIsStarted = false;
  engine::Ref<game::Shake_Utility> shakeUtility;
  float engineStartVolume = 0;  // engineVolume as at start
  bool isFlamePlaying = false;  // the random backfires run
  bool stopRandom = false;      // ends the random backfires at their next check
  bool inRoadCheck = false;     // skid flag of the last wheel
  std::vector<bool> checkWheel;  // one skid flag per wheel collider
  float bounce = 0;             // impulse of the last bounce
  // Kept with the car's settings; the gear source plays at its own volume.
  float gearVolume = 1.0f;

  // Emission off on every wheel smoke and the spark.
  void Stop_Effects();
  // The launch: wheelspin sound and half the mass for startSkidDuration.
  // Ignored while a launch runs.
  void StartSkid();
  void Play_StartSkid_Sound() { StartSkid(); }
  void Play_ChangeGear_Sound();
  // Backfire sound and every exhaust flame.
  void Play_Flame_Sound();
  // Random backfires until stopRandom; ignored while they run.
  void Play_RandomFlame_Sound();
  void Check_InRoad();

  void start() override;
  void onEnable() override;
  void update() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  void onCollisionStay(const engine::Collision& collision) override;
  void onCollisionExit(const engine::Collision& collision) override;

  // Shared with the extra colliders of the car (CollisionEffects): moves the
  // sound (and, above the spark speed, the spark) to the contact and plays.
  void playCollisionAt(const engine::ContactPoint* contact, float relativeSpeed);
  void setSparkEmission(bool on);
  // The road and the ground the car drives on (tagged "Road" or "Ground"):
  // the hull touching them is no crash, though they have no rigid body.
  static bool isDrivableGround(const engine::GameObject* other);

 private:
  engine::Sequence launch();
  engine::Sequence randomFlames();
  engine::Rigidbody* body() const;
  bool isPlayer() const;
  void warnOnce(bool& flag, const char* what);

  engine::SequenceHandle launch_;
  engine::SequenceHandle flames_;
  float launchMass_ = 0;   // kg, the mass the running launch gives back
  bool launching_ = false;
  bool warnedNoLaunchSource_ = false;
  bool warnedNoFlameSource_ = false;
  bool warnedNoController_ = false;
};

}  // namespace Tervane
