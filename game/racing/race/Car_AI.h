#pragma once
// The computer driver every car carries (the player's too). Every frame,
// while its race clock runs, it steers toward the next waypoint of its path
// at full throttle; every physics step four forward rays bend that course
// away from what is ahead, a car stuck against something backs up, and a
// car that has stayed almost still for four checks is put back on the path.
// It also holds the car's ground-ray origin, which the car component and the
// chase cameras read, and the racer's clock, which the race starts at the
// signal and stops at the finish. Speeds here are km/h.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Physics.h"

namespace engine {
class Rigidbody;
}
namespace Tervane {
class EasyCarController;
}

namespace game {

class Waypoint_System;

class Car_AI : public engine::Component {
 public:
  // At or below these speeds a car counts as stuck.
  static constexpr float kReverseSpeed = 10.0f;
  static constexpr float kRespawnSpeed = 7.0f;
  static constexpr int kRespawnChecks = 4;

  float steerSensibility = 20;  // steering blend rate, per second
  bool canRespawn = true;
  float respawnYOffset = 1;  // m above the waypoint
  std::string pathName = "Path_1";
  float remainingDistance = 22;  // m: closer than this, the next waypoint is the target
  // Origin of the obstacle rays and of the car's ground ray.
  engine::Ref<engine::GameObject> rayPosition;
  int cornerSensorLength = 20;  // m
  int cornerSensorAngle = 39;   // degrees from straight ahead
  int centerSensorLength = 30;
  int centerSensorAngle = 13;
  int raycastLayers = engine::kDefaultRaycastLayers;
  float steerInput_Temp = 0;  // avoidance: the sum of the four ray values
  bool raysHit = false;
  bool followWaypoint = false;  // off while the avoidance is strong
  // The clock runs and the driver writes the car's inputs while set.
  bool raceStarted = false;
  bool raceFinished = false;
  float raceTime = 0;       // s, fixed at the finish
  float raceStartTime = 0;  // game time at the start signal
  bool brakeTrigger = false;  // throttle 0 while set
  int currentWaypoint = 0;
  int currentLap = 0;
  engine::Ref<Waypoint_System> path;
  float newSteer = 0;  // toward the waypoint, -1..1
  bool centerLeft_Hit = false, centerRight_Hit = false, cornerLeft_Hit = false, cornerRight_Hit = false;
  float steerInput_cornerRight = 0, steerInput_centerLeft = 0, steerInput_centerRight = 0,
        steerInput_cornerLeft = 0;
  std::vector<engine::Ref<engine::GameObject>> waypoints;  // the path's, taken at start
  engine::Ref<Tervane::EasyCarController> vController;
  bool checkReversing = false;  // a reverse sequence runs
  bool isReversing = false;
  float carSpeed = 0;  // km/h, every physics step
  // Reversing and respawning are armed; set by the start.
  bool canReverseCheck = false;
  bool respawnCheck_1 = false, respawnCheck_2 = false, respawnCheck_3 = false, respawnCheck_4 = false;
  bool respawnCheking = false;  // a respawn sequence runs
  // Times the car was put back on the path, for the run report.
  int respawnCount = 0;

  // Called on every car at the start signal, also on a switched-off driver.
  void StartRaceClock();
  // The race time, fixed at the first call; game time, so pauses are left out.
  float FinishRaceClock();
  // Starts the respawn checks when armed, slow and not checking already.
  void Respawn_Check();

  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  void steer();
  void sense();
  // Value of one ray, 0 when it sees nothing; sets hit.
  float ray(float angle, int length, float nearValue, float farValue, bool& hit) const;
  engine::Sequence reverse();
  engine::Sequence respawn();
  // One real second of game time; stands still while the game is paused.
  engine::Sequence waitOneRealSecond();
  void putBackOnPath();
  void clearRespawnChecks();
  engine::GameObject* waypointAt(int index) const;

  engine::Ref<engine::Rigidbody> body_;
  bool warnedNoPath_ = false;
  bool warnedNoPrevious_ = false;
};

}  // namespace game
