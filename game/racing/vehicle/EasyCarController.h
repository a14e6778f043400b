#pragma once
// The vehicle component of every car: the player's, the opponents' and the
// garage's display car. It holds the car's inputs (throttle, steer,
// handbrake) and every frame turns them into motor torque, brake torque,
// friction and steer angles of its wheel colliders; it limits the top speed
// through the body's drag, runs the automatic gearbox and the engine revs,
// switches the brake and reverse lights and, for the player's car, drives the
// camera's field of view, the up-shift camera kick and the grid body shake.
// Its physics step tells forwards from backwards and, for the player's car,
// road from off-road.
//
// Inputs: the player's controls call Move every frame; a computer driver
// writes steerInput and throttleInput directly. Speeds in mph, angles in
// degrees, lengths in metres, times in seconds. Main thread only.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/physics/WheelFrictionCurve.h"

namespace engine {
class Camera;
class Light;
class Material;
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace game {
class SmoothFollow;
class SmoothFollow2;
}  // namespace game

namespace Tervane {

class EasyCarAudio;

enum class DriveType : int { Front = 0, Rear = 1, FrontRear = 2, AllWheels = 3 };

class EasyCarController : public engine::Component {
 public:
  // m/s to mph.
  static constexpr float kMphPerMetrePerSecond = 2.2369363f;

  DriveType driveWheels = DriveType::Rear;
  // The car body; the grid shake rotates it (optional).
  engine::Ref<engine::GameObject> body;
  // 0 and 1 front (steered), 2 and 3 rear; from 4 up only for all-wheel drive
  // and the pose copy.
  std::vector<engine::Ref<engine::WheelCollider>> Wheel_Colliders;
  // The visible wheels, in the same order.
  std::vector<engine::Ref<engine::GameObject>> Wheel_Transforms;
  engine::Ref<engine::GameObject> steeringWheel;  // optional
  // Its local position becomes the body's centre of mass.
  engine::Ref<engine::GameObject> centerOfMass;
  float currentSpeed = 0;  // mph
  float enginePower = 2000;
  float brakePower = 2000;
  float enginePowerTemp = 0;  // enginePower as at start
  bool nitro_Mode = false;
  float maxSteer = 43;
  // At and above this speed the high drag applies.
  float maxSpeed = 74;
  float steerSensibility = 10;
  float brakeFriction = 4;
  float handBrakeFriction = 0.75f;
  float originalMaxSpeed = 74;
  float throttleInput = 0;  // -1..1; negative brakes or reverses
  float steerInput = 0;     // -1 left .. 1 right
  bool handBrake = false;
  bool reversing = false;
  engine::Ref<engine::Rigidbody> rigid;
  int numberOfGears = 7;
  int currentGear = 0;  // 0-based
  float GearFactor = 0;  // where the speed lies in the current gear's band, 0..1
  float Revs = 0;
  float GearShiftDelay = 0.7f;  // s
  float nextGearSpeed = 150;    // mph spanned by all gears
  // Read at currentGear + 1; entry 0 is never read.
  std::vector<float> gearRatio;
  bool changingGearUP = false;
  bool changingGearDown = false;
  // Engine disconnected: only the revs run.
  bool Clutch = false;
  engine::Ref<EasyCarAudio> vehicleAudio;
  std::vector<engine::Ref<engine::Light>> brakeLights;
  std::vector<engine::Ref<engine::Light>> reverseLights;
  std::shared_ptr<engine::Material> brakeMaterial;  // tail lamps (optional)
  float minHDR = 2;
  float maxHDR = 4;
  engine::WheelFrictionCurve handBrakeFrictionCurve;
  engine::WheelFrictionCurve brakeFrictionCurve;
  float defaultStiffness_ForwardWheels = 0;
  float defaultStiffness_BackwardWheels = 0;
  float defaultStiffness_Sideways = 0;
  engine::Ref<engine::GameObject> rayPosition;
  float defaultFOV = 55;
  float nitroFOV = 70;
  float dynamicCameraIntensity = 0.5f;
  engine::Ref<engine::Camera> mainCamera;
  bool dynamicCamera = false;
  float collisionShakeIntensity = 1;
  float bodyShakeIntensity = 5;
  float startDuration = 1.7f;
  bool exhaustFlame = true;
  bool shaking = false;
  bool isPlayer = false;
  bool inRoad = true;
  int difficultyLevel = 0;
  engine::Ref<game::SmoothFollow> smoothFollow_1;
  engine::Ref<game::SmoothFollow2> smoothFollow_2;

  EasyCarController();
  ~EasyCarController() override;

  // The player's controls, every frame.
  void Move(float motor, float steer, bool hand);

  static float CurveFactor(float factor) { return 1.0f - (1.0f - factor) * (1.0f - factor); }
  // Not clamped.
  static float ULerp(float from, float to, float value) {
    return (1.0f - value) * from + value * to;
  }

  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  void driveStep();
  void computeRevs();
  void setBrakeLights(float v);
  void setReverseLights(float v);
  void setTailLampEmission(float v);
  float ratioAt(int index) const;
  bool finite(float v);
  float speedRatio() const;
  void validateSetup();
  engine::Sequence gearbox();

  // Checked once at start so the frame steps never index past the lists.
  bool driveReady_ = false;
  bool warnedNoCamera_ = false;
  bool warnedNoShake_ = false;
  bool warnedNonFinite_ = false;
};

}  // namespace Tervane
