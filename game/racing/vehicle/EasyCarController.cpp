/*
 * Drives a car on wheel colliders. Move stores the input; each frame update handles the player's
 * camera, lets driveStep turn the input into torque, steering, brakes, grip and lights, and only
 * then refreshes currentSpeed, so a step works with the speed of the frame before. In parallel
 * fixedUpdate sets reversing and inRoad, and the gearbox sequence sets currentGear and the shift
 * flags that computeRevs reads. All of it relies on start, which gathers the references and stock
 * stiffness values and settles driveReady_.
 */
#include "game/racing/vehicle/EasyCarController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "game/common/PrefKeys.h"
#include "game/racing/race/Car_AI.h"
#include "game/racing/vehicle/EasyCarAudio.h"
#include "game/racing/vehicle/Shake_Utility.h"
#include "game/racing/vehicle/SmoothFollow.h"
#include "game/racing/vehicle/SmoothFollow2.h"
#include "game/racing/vehicle/WheelSkidmarks.h"

namespace Tervane {

namespace PrefKeys = game::PrefKeys;

using engine::math::clamp;
using engine::math::clamp01;

namespace {

// The order Wheel_Colliders has to be filled in. Loops run from kFrontLeft to kRearRight, so the
// values must stay consecutive.
constexpr int kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3;
constexpr float kLowDrag = 0.05f;   // per second, below maxSpeed
constexpr float kHighDrag = 0.3f;   // per second, at and above maxSpeed
constexpr float kGroundRayLength = 3.0f;

// A NaN stays NaN, so the wheel setters can refuse it.
float clampKeepNaN(float v, float lo, float hi) { return std::isnan(v) ? v : std::max(lo, std::min(v, hi)); }

// x moves toward y at rate k over this frame.
float ease(float x, float y, float k) {
  // At rate 5 a frame of 0.02 s covers a tenth of the gap; the clamp makes a very long frame land
  // on y instead of beyond it.
  return x + (y - x) * clamp01(k * engine::Time::deltaTime());
}

}  // namespace

EasyCarController::EasyCarController() = default;
EasyCarController::~EasyCarController() = default;

// Only stores the input for the next driveStep. Nitro replaces the caller's throttle with full,
// even when the caller brakes, while steering and hand brake pass through.
void EasyCarController::Move(float motor, float steer, bool hand) {
  handBrake = hand;
  throttleInput = nitro_Mode ? 1.0f : motor;
  steerInput = steer;
}

void EasyCarController::start() {
  defaultFOV = engine::sceneManager().activeSceneName() == "Garage" ? 46.0f : 55.0f;
  setTailLampEmission(minHDR);

  if (engine::GameObject* cam = engine::GameObject::findWithTag("MainCamera"))
    mainCamera = cam->getComponent<engine::Camera>();
  // Outside clutch and nitro computeRevs rewrites enginePower from this copy, so a lasting change
  // of power has to be made to enginePowerTemp.
  enginePowerTemp = enginePower;

  difficultyLevel = engine::SavedPrefs::getInt(PrefKeys::kDifficultyLevel, 0);

  if (auto* s = engine::findObjectOfType<game::SmoothFollow>()) smoothFollow_1 = s;
  if (auto* s = engine::findObjectOfType<game::SmoothFollow2>()) smoothFollow_2 = s;

  for (std::size_t i = 0; i < Wheel_Colliders.size(); ++i) {
    engine::WheelCollider* w = Wheel_Colliders[i].get();
    if (!w) continue;
    if (auto* marks = w->getComponent<game::WheelSkidmarks>()) marks->wheelID = static_cast<int>(i);
  }

  // The tag can only switch isPlayer on; a car already marked as the player stays so. The camera
  // preference below depends on the result.
  if (compareTag("Player")) isPlayer = true;
  if (isPlayer) dynamicCamera = engine::SavedPrefs::getInt(PrefKeys::kDynamicCamera, 0) == PrefKeys::kYes;

  if (auto* ai = getComponent<game::Car_AI>()) {
    rayPosition = ai->rayPosition;
  } else {
    engine::log::error("The car has no Car_AI: it gets no ground-ray origin", &gameObject());
  }

  originalMaxSpeed = maxSpeed;

  if (numberOfGears < 1) {
    engine::log::error("The car's numberOfGears " + std::to_string(numberOfGears) +
                           " is below 1; it drives with one gear",
                       &gameObject());
    numberOfGears = 1;
  }
  // Counted in size_t: numberOfGears + 1 overflows an int at its largest.
  if (gearRatio.size() < static_cast<std::size_t>(numberOfGears) + 1) {
    engine::log::error("The car has " + std::to_string(gearRatio.size()) + " gear ratios for " +
                           std::to_string(numberOfGears) +
                           " gears (one more is needed); missing ones read as the last one",
                       &gameObject());
  }
  startSequence(gearbox());

  rigid = getComponent<engine::Rigidbody>();
  if (engine::Rigidbody* rb = rigid.get()) {
    rb->setInterpolation(engine::RigidbodyInterpolation::Interpolate);
    if (engine::GameObject* com = centerOfMass.get())
      rb->setCenterOfMass(com->transform().localPosition());
  }

  vehicleAudio = getComponent<EasyCarAudio>();

  // Has to follow the lookups above, whose results it judges, and precede the block below, which
  // reads the wheels without checking them.
  validateSetup();
  if (driveReady_) {
    engine::WheelCollider* front = Wheel_Colliders[kFrontLeft].get();
    engine::WheelCollider* rear = Wheel_Colliders[kRearLeft].get();
    // Whole curves are taken from the rear left wheel, and later code changes only their
    // stiffness. Every wheel written with them therefore gets that wheel's curve shape.
    handBrakeFrictionCurve = rear->sidewaysFriction();
    brakeFrictionCurve = rear->forwardFriction();
    defaultStiffness_ForwardWheels = front->forwardFriction().stiffness;
    defaultStiffness_BackwardWheels = rear->forwardFriction().stiffness;
    defaultStiffness_Sideways = rear->sidewaysFriction().stiffness;
  }
}

// Reports all setup problems in one pass, but only a missing wheel or body prevents driving. The
// warned flags set here keep the code that runs every frame from logging the same lack again.
void EasyCarController::validateSetup() {
  engine::GameObject* self = &gameObject();
  bool wheelsOk = Wheel_Colliders.size() >= 4;
  for (int i = 0; wheelsOk && i < 4; ++i) wheelsOk = static_cast<bool>(Wheel_Colliders[i]);
  if (!wheelsOk)
    engine::log::error("The car needs four wheel colliders (front left, front right, rear left, "
                       "rear right); it will not drive",
                       self);
  if (Wheel_Transforms.size() != Wheel_Colliders.size())
    engine::log::error("The car has " + std::to_string(Wheel_Colliders.size()) +
                           " wheel colliders but " + std::to_string(Wheel_Transforms.size()) +
                           " wheel transforms; only the pairs present are posed",
                       self);
  if (!rigid) engine::log::error("The car has no Rigidbody; it will not drive", self);
  if (!vehicleAudio) {
    engine::log::error("The car has no EasyCarAudio: its sounds and the camera shake are skipped", self);
    warnedNoShake_ = true;
  }
  if (compareTag("Player") && getComponent<game::Car_AI>() && !rayPosition)
    engine::log::error("The car's Car_AI has no rayPosition: the ground check is skipped", self);
  if (isPlayer && !mainCamera) {
    engine::log::error("No object tagged MainCamera with a camera: the field of view is left alone",
                       self);
    warnedNoCamera_ = true;
  }
  driveReady_ = wheelsOk && rigid;
}

void EasyCarController::update() {
  if (isPlayer) {
    if (shaking) {
      if (engine::GameObject* b = body.get()) {
        // Amplitude in degrees: an intensity of 20 rocks the body by 2 on the clutch and about 1.2
        // off it. computeRevs changes shaking only on the clutch, so a car released on the limiter
        // goes on rocking at the smaller angle.
        float d = Clutch ? 10.0f : 17.0f;
        float angle = std::sin(30.0f * engine::Time::time()) * bodyShakeIntensity / d;
        b->transform().setLocalRotation(engine::Quaternion::angleAxis(angle, engine::Vector3::forward()));
      }
    }

    if (engine::Camera* cam = mainCamera.get()) {
      cam->fieldOfView = nitro_Mode ? ease(cam->fieldOfView, nitroFOV, 1.0f)
                                    : ease(cam->fieldOfView, defaultFOV, 0.77f);
    } else if (!warnedNoCamera_) {
      engine::log::error("The player's car has lost its main camera: the field of view is left alone",
                         &gameObject());
      warnedNoCamera_ = true;
    }
    if (!nitro_Mode && dynamicCamera) {
      auto kick = [this](float v) {
        // The target moves along with v, so during an upshift the value drops steadily by
        // dynamicCameraIntensity per second: an intensity of 2 over a 0.3 s shift reaches -0.6.
        // Afterwards it eases back to 0.
        return changingGearUP ? ease(v, v - dynamicCameraIntensity, 1.0f) : ease(v, 0.0f, 3.0f);
      };
      if (game::SmoothFollow* s = smoothFollow_1.get())
        s->daynamicCameraIntensity = kick(s->daynamicCameraIntensity);
      if (game::SmoothFollow2* s = smoothFollow_2.get())
        s->daynamicCameraIntensity = kick(s->daynamicCameraIntensity);
    }
  }

  driveStep();

  if (engine::Rigidbody* rb = rigid.get()) currentSpeed = rb->velocity().magnitude() * kMphPerMetrePerSecond;

  std::size_t poses = std::min(Wheel_Transforms.size(), Wheel_Colliders.size());
  for (std::size_t i = 0; i < poses; ++i) {
    engine::WheelCollider* w = Wheel_Colliders[i].get();
    engine::GameObject* t = Wheel_Transforms[i].get();
    if (!w || !t) continue;
    engine::Vector3 p;
    engine::Quaternion q;
    w->getWorldPose(p, q);
    t->transform().setPositionAndRotation(p, q);
  }

  if (engine::GameObject* sw = steeringWheel.get()) {
    if (!Wheel_Colliders.empty() && Wheel_Colliders[0]) {
      float steer = Wheel_Colliders[0]->steerAngle();
      // Built on the car's world rotation with a fixed tilt of 34 degrees; the wheel turns six
      // times the steer angle the other way, so 10 degrees give -60.
      sw->transform().setRotation(transform().rotation() *
                                  engine::Quaternion::euler(34.0f, 0.0f, -6.0f * steer));
    }
  }
}

// Applies one frame of driving. Revs are computed even when the car can't drive, since the clutch
// case feeds sound and shaking. On the clutch the method stops there, and the wheels keep the
// torque, steering and brake values last written.
void EasyCarController::driveStep() {
  computeRevs();
  if (Clutch || !driveReady_) return;
  engine::Rigidbody* rb = rigid.get();
  if (!rb) return;

  // Acts as a soft speed limit: torque is not cut at maxSpeed, only the drag rises sixfold.
  float drag = currentSpeed >= maxSpeed ? kHighDrag : kLowDrag;
  if (rb->drag() != drag) rb->setDrag(drag);

  if (isPlayer) {
    game::Shake_Utility* shake = vehicleAudio ? vehicleAudio->shakeUtility.get() : nullptr;
    if (shake) {
      shake->currentSpeed = currentSpeed;
      shake->offRoadShaking = !inRoad;
    } else if (!warnedNoShake_) {
      engine::log::error("The player's car has no camera shake to feed (EasyCarAudio.shakeUtility)",
                         &gameObject());
      warnedNoShake_ = true;
    }
  }

  // Gives null for an index past the list as well as for an unset wheel, which lets the setters
  // below skip both.
  auto wheel = [this](int i) -> engine::WheelCollider* {
    return i < static_cast<int>(Wheel_Colliders.size()) ? Wheel_Colliders[i].get() : nullptr;
  };
  // Like the setters after it, drops a non-finite value, so the wheel keeps the last good one.
  auto setForward = [&](int i, const engine::WheelFrictionCurve& c) {
    if (!finite(c.stiffness)) return;
    if (auto* w = wheel(i)) w->setForwardFriction(c);
  };
  auto setSideways = [&](int i, const engine::WheelFrictionCurve& c) {
    if (!finite(c.stiffness)) return;
    if (auto* w = wheel(i)) w->setSidewaysFriction(c);
  };
  auto setMotor = [&](int i, float t) {
    if (!finite(t)) return;
    if (auto* w = wheel(i)) w->setMotorTorque(t);
  };
  auto setBrake = [&](int i, float t) {
    if (!finite(t)) return;
    if (auto* w = wheel(i)) w->setBrakeTorque(t);
  };
  auto setSteer = [&](int i, float a) {
    if (!finite(a)) return;
    if (auto* w = wheel(i)) w->setSteerAngle(a);
  };

  // Low-speed grip.
  if (currentSpeed <= 7.0f) {
    // With the hand brake off, the front pair is written again further down, and that later value
    // is the one that counts; the rear pair keeps this one.
    brakeFrictionCurve.stiffness = brakeFriction;
    for (int i = kFrontLeft; i <= kRearRight; ++i) setForward(i, brakeFrictionCurve);
  } else {
    // One curve object serves all wheels, so its stiffness must be set right before each pair is
    // written.
    brakeFrictionCurve.stiffness = defaultStiffness_ForwardWheels;
    setForward(kFrontLeft, brakeFrictionCurve);
    setForward(kFrontRight, brakeFrictionCurve);
    brakeFrictionCurve.stiffness = defaultStiffness_BackwardWheels;
    setForward(kRearLeft, brakeFrictionCurve);
    setForward(kRearRight, brakeFrictionCurve);
  }

  // Drive torque.
  float torque = throttleInput * enginePower * (reversing ? 2.0f : 1.0f);
  // Going forward, negative torque is held to half power; in reverse it may reach full power. With
  // a power of 1000 and throttle -1 in front drive, -1000 is limited to -500 while rolling
  // forward, and -2000 to -1000 once reversing.
  float lo = reversing ? -enginePower : -0.5f * enginePower;
  float hi = enginePower;
  auto limited = [&](float t) { return clampKeepNaN(t, lo, hi); };
  switch (driveWheels) {
    case DriveType::Rear: {
      // Only rear drive applies the gear ratio. The limit comes after it, so with power 1000 and
      // ratio 3 a throttle of 0.2 gives 600, but full throttle gives 1000 and not 3000.
      float t = limited(torque * ratioAt(currentGear + 1));
      setMotor(kRearLeft, t);
      setMotor(kRearRight, t);
      break;
    }
    case DriveType::Front:
      setMotor(kFrontLeft, limited(torque));
      setMotor(kFrontRight, limited(torque));
      break;
    case DriveType::FrontRear:
      for (int i = kFrontLeft; i <= kRearRight; ++i) setMotor(i, limited(torque));
      break;
    case DriveType::AllWheels:
      // Unlike FrontRear, this also drives colliders beyond the first four.
      for (int i = 0; i < static_cast<int>(Wheel_Colliders.size()); ++i) setMotor(i, limited(torque));
      break;
  }

  // Steering: both front wheels follow wheel 1, then the speed limit applies.
  // The limit is maxSteer * 10 / speed, unbounded at a standstill.
  if (engine::WheelCollider* w1 = wheel(kFrontRight)) {
    float angle = ease(w1->steerAngle(), maxSteer * steerInput, steerSensibility);
    // With a maxSteer of 30 the limit is 30 degrees at 10 mph and 5 at 60. Treating standstill
    // apart avoids a division by zero.
    float limit = currentSpeed > 0.0f ? std::fabs(maxSteer) * 10.0f / currentSpeed
                                      : engine::math::kInfinity;
    angle = clampKeepNaN(angle, -limit, limit);
    setSteer(kFrontLeft, angle);
    setSteer(kFrontRight, angle);
  }

  if (handBrake) {
    // Only the rear wheels are written in this branch: they get the hand brake's sideways grip and
    // full brakePower, while the brake torque in front stays as the last step left it.
    handBrakeFrictionCurve.stiffness = handBrakeFriction;
    setSideways(kRearLeft, handBrakeFrictionCurve);
    setSideways(kRearRight, handBrakeFrictionCurve);
    setBrake(kRearLeft, brakePower);
    setBrake(kRearRight, brakePower);
  } else {
    if (!isPlayer) {
      handBrakeFrictionCurve.stiffness = defaultStiffness_Sideways;
    } else if (difficultyLevel == 0) {
      // On level 0 the rear wheels have the hand brake's sideways grip whenever the player is off
      // the road. From level 2 on nothing resets the curve, so once the hand brake has been pulled
      // its stiffness stays.
      handBrakeFrictionCurve.stiffness = inRoad ? defaultStiffness_Sideways : handBrakeFriction;
    } else if (difficultyLevel == 1) {
      handBrakeFrictionCurve.stiffness = defaultStiffness_Sideways;
    }  // harder levels keep the grip last written
    setSideways(kRearLeft, handBrakeFrictionCurve);
    setSideways(kRearRight, handBrakeFrictionCurve);

    // Throttle against the direction of travel brakes only above 3 mph. Below that it acts as
    // plain drive torque, which lets the car stop and set off the other way.
    bool braking = currentSpeed > 3.0f &&
                   ((throttleInput < 0.0f && !reversing) || (throttleInput > 0.0f && reversing));
    if (braking) {
      brakeFrictionCurve.stiffness = brakeFriction;
      setForward(kFrontLeft, brakeFrictionCurve);
      setForward(kFrontRight, brakeFrictionCurve);
      // The front brakes do twice the work of the rear: at throttle -0.8 and a brakePower of 1000
      // they get 800, the rear 400.
      setBrake(kFrontLeft, brakePower * std::fabs(throttleInput));
      setBrake(kFrontRight, brakePower * std::fabs(throttleInput));
      setBrake(kRearLeft, brakePower * std::fabs(0.5f * throttleInput));
      setBrake(kRearRight, brakePower * std::fabs(0.5f * throttleInput));
      setBrakeLights(1.0f);
      setTailLampEmission(maxHDR);
      setReverseLights(0.0f);
    } else {
      // A wheel holds its brake torque until it is written again, so letting go of either brake
      // needs these zeros, on the rear wheels too.
      for (int i = kFrontLeft; i <= kRearRight; ++i) setBrake(i, 0.0f);
      brakeFrictionCurve.stiffness = defaultStiffness_ForwardWheels;
      setForward(kFrontLeft, brakeFrictionCurve);
      setForward(kFrontRight, brakeFrictionCurve);
      setBrakeLights(0.0f);
      setTailLampEmission(minHDR);
      setReverseLights(0.0f);
    }
  }

  // Comes last because both branches above may have left the lights in another state; driving
  // backward under power shows the reverse lights alone.
  if (reversing && throttleInput < 0.0f) {
    setBrakeLights(0.0f);
    setTailLampEmission(minHDR);
    setReverseLights(1.0f);
  }
}

// Sets Revs by the first case that applies: throttle on the clutch, full revs under nitro, a drop
// during an upshift, otherwise the place of the speed within the current gear. The last two also
// set the engine's power and volume.
void EasyCarController::computeRevs() {
  int gears = std::max(1, numberOfGears);
  float r = speedRatio();
  float f = 1.0f / static_cast<float>(gears);
  // Each gear owns an equal band of the speed ratio. With five gears, gear 2 spans 0.4 to 0.6, so
  // a ratio of 0.5 gives a target of 0.5.
  float lo = f * static_cast<float>(currentGear);
  float hi = f * static_cast<float>(currentGear + 1);
  float target = lo == hi ? 0.0f : clamp((r - lo) / (hi - lo), 0.0f, 1.0f);
  GearFactor = ease(GearFactor, target, 5.0f);

  EasyCarAudio* audio = vehicleAudio.get();
  engine::AudioSource* engineSound = audio ? audio->engineSource.get() : nullptr;

  if (Clutch) {
    float throttle = std::fabs(throttleInput);
    if (Revs < 0.6f) {
      Revs = ease(Revs, throttle, 10.0f);
    } else if (throttleInput != 1.0f) {
      Revs = ease(Revs, throttle, 10.0f);
      shaking = false;
      if (audio) audio->stopRandom = true;
    } else {
      // On the limiter: a triangle wave of 0.14 s between 0.6 and 1.
      shaking = true;
      float p = 1.0f - std::fabs(std::fmod(engine::Time::time() / 0.07f, 2.0f) - 1.0f);
      // At 0.035 s into the wave p is 0.5 and Revs 0.8.
      Revs = 0.6f + 0.4f * p;
      if (audio) {
        // Cleared before the call, or the new sequence would end at its first check.
        audio->stopRandom = false;
        if (exhaustFlame) audio->Play_RandomFlame_Sound();
      }
    }
    return;
  }

  if (nitro_Mode) {
    Revs = ease(Revs, 1.0f, 5.0f);
    // A non-null engineSound implies a non-null audio, so audio needs no check of its own here.
    if (engineSound) engineSound->setPitch(ease(engineSound->pitch(), 0.95f * audio->PitchMax, 1.0f));
    return;
  }

  if (changingGearUP) {
    // Taken from the stored power and not from enginePower, which would shrink further with every
    // frame of the shift.
    enginePower = enginePowerTemp / 1.5f;
    Revs = ease(Revs, 0.3f, 5.0f);
    if (engineSound) engineSound->setVolume(ease(engineSound->volume(), 0.1f, 2.0f));
  } else {
    enginePower = enginePowerTemp;
    float g = static_cast<float>(currentGear) / static_cast<float>(gears);
    float low = CurveFactor(g);
    float revsTarget = ULerp(low, 1.0f, GearFactor) * ratioAt(currentGear + 1);
    // At rate 100 a frame of 10 ms or more jumps straight to the target. The gearbox clears
    // changingGearDown only at the next upshift, so the quick response lasts until then.
    Revs = ease(Revs, revsTarget, changingGearDown ? 100.0f : 1.0f);
    if (engineSound) engineSound->setVolume(ease(engineSound->volume(), audio->engineVolume, 2.0f));
  }
}

// Non-finite values never reach a wheel: they are dropped after one error
// per car.
bool EasyCarController::finite(float v) {
  if (std::isfinite(v)) return true;
  if (!warnedNonFinite_) {
    engine::log::error("The car computed a non-finite wheel value; it is left out", &gameObject());
    warnedNonFinite_ = true;
  }
  return false;
}

float EasyCarController::ratioAt(int index) const {
  // Callers pass currentGear + 1, so five gears read entries 1 to 5, which is why one ratio more
  // than gears is needed. The clamp repeats the last entry for a short list, and an empty one
  // counts as 1.
  if (gearRatio.empty()) return 1.0f;
  int i = std::clamp(index, 0, static_cast<int>(gearRatio.size()) - 1);
  return gearRatio[static_cast<std::size_t>(i)];
}

float EasyCarController::speedRatio() const {
  float r = std::fabs(currentSpeed / nextGearSpeed);
  // Standing still with nextGearSpeed 0 is 0 / 0 and reads as 0. Moving with nextGearSpeed 0 gives
  // infinity, which counts as above every gear's band.
  return std::isnan(r) ? 0.0f : r;
}

// Looks at the speed about every 0.01 s for as long as the sequence lives, and moves at most one
// gear per pass. With five gears, gear 2 shifts down below a ratio of 0.4 and up above 0.6.
// Reversing forces gear 0.
engine::Sequence EasyCarController::gearbox() {
  for (;;) {
    co_await engine::WaitForSeconds{0.01f};
    if (reversing) {
      currentGear = 0;
      continue;
    }
    int gears = std::max(1, numberOfGears);
    float r = speedRatio();
    float f = 1.0f / static_cast<float>(gears);
    int g = currentGear;
    if (g >= 1 && r < f * static_cast<float>(g)) {
      currentGear = g - 1;
      changingGearDown = true;
      if (exhaustFlame && engine::Random::range(0, 2) == 1) {
        if (EasyCarAudio* audio = vehicleAudio.get()) audio->Play_Flame_Sound();
      }
    }
    // Still compares with g, the gear before any downshift; a ratio below that gear's band can't
    // also be above it, so one pass never shifts both ways.
    if (r > f * static_cast<float>(g + 1) && currentGear < gears - 1) {
      changingGearUP = true;
      changingGearDown = false;
      if (isPlayer) {
        if (EasyCarAudio* audio = vehicleAudio.get()) audio->Play_ChangeGear_Sound();
      }
      // The old gear stays in force during the delay, while changingGearUP makes computeRevs cut
      // the power and lower the revs.
      co_await engine::WaitForSeconds{GearShiftDelay};
      changingGearUP = false;
      currentGear += 1;
    }
  }
}

void EasyCarController::fixedUpdate() {
  engine::Rigidbody* rb = rigid.get();
  if (!rb) return;
  engine::Vector3 f = transform().forward().normalized();
  engine::Vector3 u = rb->velocity().normalized();
  // The cosine of the angle between nose and motion. Within 60 degrees of the nose the car goes
  // forward, beyond 120 it reverses, and in between, as in a sideways slide, reversing keeps its
  // last value.
  float d = engine::Vector3::dot(f, u);
  if (d > 0.5f) {
    reversing = false;
    if (isPlayer) {
      if (game::SmoothFollow2* cam = smoothFollow_2.get()) cam->YOffset = 0.0f;
    }
  } else if (d < -0.5f) {
    reversing = true;
    // The speed condition keeps a slight backward creep from swinging the camera round by 180
    // degrees.
    if (isPlayer && currentSpeed > 1.0f) {
      if (game::SmoothFollow2* cam = smoothFollow_2.get()) cam->YOffset = 180.0f;
    }
  }

  // Tests the tag and not isPlayer, so for a car without the tag this method never changes inRoad.
  if (!compareTag("Player")) return;
  engine::GameObject* origin = rayPosition.get();
  if (!origin) return;
  engine::RaycastHit hit;
  // When the ray meets nothing within its length, as in a jump, inRoad and the grass sound stay as
  // they were.
  if (!engine::Physics::raycast(origin->transform().position(), -origin->transform().up(), hit,
                                kGroundRayLength))
    return;
  engine::AudioSource* grass = vehicleAudio ? vehicleAudio->grassSkidSource.get() : nullptr;
  // Only the Ground tag means off-road; whatever else the ray hits counts as road.
  if (hit.gameObject && hit.gameObject->compareTag("Ground")) {
    inRoad = false;
    if (currentSpeed > 14.0f) {
      // The isPlaying check keeps the loop from being restarted at every physics step.
      if (grass && !grass->isPlaying()) grass->play();
    } else if (grass && grass->isPlaying()) {
      grass->stop();
    }
  } else {
    inRoad = true;
    if (grass && grass->isPlaying()) grass->stop();
  }
}

// Unset lights are skipped, and a lens flare on the light's object, where there is one, follows
// the same value.
void EasyCarController::setBrakeLights(float v) {
  for (auto& ref : brakeLights) {
    engine::Light* light = ref.get();
    if (!light) continue;
    light->intensity = v;
    if (auto* flare = light->getComponent<engine::LensFlare>()) flare->intensity = v;
  }
}

void EasyCarController::setReverseLights(float v) {
  for (auto& ref : reverseLights) {
    engine::Light* light = ref.get();
    if (!light) continue;
    light->intensity = v;
    if (auto* flare = light->getComponent<engine::LensFlare>()) flare->intensity = v;
  }
}

void EasyCarController::setTailLampEmission(float v) {
  // The value goes into both red and alpha, so the lamp's glow depends on this one number.
  if (brakeMaterial) brakeMaterial->setColor("_EmissionColor", engine::Color(v, 0.0f, 0.0f, v));
}

}  // namespace Tervane
