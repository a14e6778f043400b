/*
 * Drives a car in two loops that meet in member fields. The physics step casts the rays and writes
 * the speed, the avoidance sum and followWaypoint; the frame update reads these, adds the pull
 * toward the current waypoint and writes steering and throttle into the car controller. Reversing
 * and respawning are sequences started from the physics step while their own flag is clear.
 * Steering needs the waypoints that start copies from the path, and begins only when
 * StartRaceClock sets raceStarted, whereas sensing runs regardless of it.
 */
#include "game/racing/race/Car_AI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Rigidbody.h"
#include "game/racing/race/Car_Position.h"
#include "game/racing/race/Checkpoint_Manager.h"
#include "game/racing/race/Waypoint_System.h"
#include "game/racing/vehicle/EasyCarController.h"

namespace game {

using engine::Vector3;

void Car_AI::StartRaceClock() {
  raceTime = 0;
  raceStartTime = engine::Time::time();
  raceStarted = true;
  raceFinished = false;
}

float Car_AI::FinishRaceClock() {
  if (raceFinished) return raceTime;
  raceTime = std::max(0.0f, engine::Time::time() - raceStartTime);
  // Clearing raceStarted also ends steering: update no longer writes the car's inputs, so they
  // keep their last values until other code sets them.
  raceStarted = false;
  raceFinished = true;
  return raceTime;
}

void Car_AI::start() {
  vController = getComponent<Tervane::EasyCarController>();
  body_ = getComponent<engine::Rigidbody>();
  // Cars outside a race (the garage's, the proving ground's) have no record
  // and no path to look for.
  auto* record = getComponent<Car_Position>();
  if (!record) return;

  if (engine::GameObject* g = engine::GameObject::find(pathName)) path = g->getComponent<Waypoint_System>();
  if (path) waypoints = path->waypoints;
  if (!path || waypoints.empty()) {
    engine::log::error("No waypoints on a path named \"" + pathName + "\"; " + gameObject().name() +
                           " has no path and cannot drive.",
                       this);
    // steer tests the same flag, so the missing path is not reported a second time there.
    warnedNoPath_ = true;
  }

  currentLap = 0;
  record->currentLap = currentLap;
  record->currentCheckpoint = 0;
  // Without a first checkpoint the car's score loop reports it.
  auto* checkpoints = engine::findObjectOfType<Checkpoint_Manager>();
  if (!checkpoints || checkpoints->checkpoints.empty()) return;
  // The first target is checkpoint 0. The lap gate starts open, so crossing it raises the lap from
  // 0 to 1.
  record->nextCheckpoint = checkpoints->checkpoints.front();
}

// Gives null both for an index outside the list and for an unset entry, so callers need one test.
// putBackOnPath relies on this when it asks for index -1 at waypoint 0.
engine::GameObject* Car_AI::waypointAt(int index) const {
  if (index < 0 || index >= static_cast<int>(waypoints.size())) return nullptr;
  return waypoints[static_cast<std::size_t>(index)].get();
}

void Car_AI::update() {
  if (raceStarted) steer();
}

void Car_AI::steer() {
  Tervane::EasyCarController* car = vController.get();
  if (!car) return;
  const int count = static_cast<int>(waypoints.size());
  // With no waypoints count is 0, the index becomes 0 and the lookup below gives null.
  if (currentWaypoint < 0 || currentWaypoint >= count) currentWaypoint = 0;
  engine::GameObject* waypoint = waypointAt(currentWaypoint);
  if (!waypoint) {
    if (!warnedNoPath_)
      engine::log::error(gameObject().name() + " has lost its path; it drives no more.", this);
    warnedNoPath_ = true;
    return;
  }

  Vector3 target = waypoint->transform().position();
  // The target is moved to the car's own height, so a waypoint placed above or below the road adds
  // nothing to the distance.
  target.y = transform().position().y;
  // In the car's own frame x is the sideways offset, so a target 3 to the right and 4 ahead gives
  // d = 5 and a steer of 3 / 5 = 0.6.
  const Vector3 local = transform().inverseTransformPoint(target);
  const float d = local.magnitude();
  // On the waypoint itself there is no direction to steer to.
  newSteer = followWaypoint && d > 0.0f && std::isfinite(d) ? local.x / d : 0.0f;
  // The index advances only within remainingDistance, and wraps to 0 after the last waypoint, so
  // the path is driven as a closed loop.
  if (d <= remainingDistance && ++currentWaypoint >= count) currentWaypoint = 0;

  const float s = engine::math::clamp(newSteer + steerInput_Temp, -1.0f, 1.0f);
  // The share of the gap to the wanted steering that is closed this frame: 0.02 s at rate 20 gives
  // 0.4, so steering at 0 with a target of 1 moves to 0.4. The clamp to 1 keeps a long frame from
  // overshooting.
  const float k = engine::math::clamp01(engine::Time::deltaTime() * steerSensibility);
  const float blended = car->steerInput + (s - car->steerInput) * k;
  car->steerInput = isReversing ? -blended : blended;
  car->throttleInput = brakeTrigger ? 0.0f : isReversing ? -1.0f : 1.0f;
}

void Car_AI::fixedUpdate() { sense(); }

float Car_AI::ray(float angle, int length, float nearValue, float farValue, bool& hit) const {
  hit = false;
  if (length <= 0) return 0.0f;
  engine::Transform& car = transform();
  const Vector3 origin = rayPosition ? rayPosition->transform().position() : car.position();
  const Vector3 direction = engine::Quaternion::angleAxis(angle, car.up()) * car.forward();
  const auto maxDistance = static_cast<float>(length);
  const engine::GameObject* self = &car.root().gameObject();

  // Triggers (checkpoints, zones) and the car's own colliders are no obstacle.
  engine::RaycastHit h;
  if (!engine::Physics::raycast(origin, direction, h, maxDistance, raycastLayers,
                                engine::QueryTriggerInteraction::Ignore))
    return 0.0f;
  // When the single cast meets this car's own body, the hits along the ray are searched for one
  // with another root; if there is none, the ray counts as clear.
  if (h.root == self) {
    bool found = false;
    for (const engine::RaycastHit& other : engine::Physics::raycastAll(
             origin, direction, maxDistance, raycastLayers, engine::QueryTriggerInteraction::Ignore))
      if (other.root != self) {
        h = other;
        found = true;
        break;
      }
    if (!found) return 0.0f;
  }
  hit = true;
  // Near obstacles weigh more: with a length of 20, nearValue -0.5 and farValue 0, a hit at 5 m
  // gives t = 0.25 and a value of -0.375.
  const float t = engine::math::clamp01(h.distance / maxDistance);
  return nearValue + (farValue - nearValue) * t;
}

void Car_AI::sense() {
  carSpeed = body_ ? body_->velocity().magnitude() * 3.6f : 0.0f;

  const auto corner = static_cast<float>(cornerSensorAngle), centre = static_cast<float>(centerSensorAngle);
  // The rays on the right give negative values and those on the left positive ones, so the car
  // turns away from the blocked side. The centre rays count up to twice as much as the corner
  // rays.
  steerInput_cornerRight = ray(corner, cornerSensorLength, -0.5f, 0.0f, cornerRight_Hit);
  steerInput_cornerLeft = ray(-corner, cornerSensorLength, 0.5f, 0.0f, cornerLeft_Hit);
  steerInput_centerRight = ray(centre, centerSensorLength, -1.0f, 0.0f, centerRight_Hit);
  steerInput_centerLeft = ray(-centre, centerSensorLength, 1.0f, 0.0f, centerLeft_Hit);
  // Both centre rays blocked: turn hard right.
  if (centerLeft_Hit && centerRight_Hit) steerInput_centerRight = 1.0f;

  raysHit = cornerRight_Hit || cornerLeft_Hit || centerRight_Hit || centerLeft_Hit;
  steerInput_Temp = raysHit ? steerInput_cornerRight + steerInput_cornerLeft + steerInput_centerRight +
                                  steerInput_centerLeft
                            : 0.0f;
  // Above 0.5 the avoidance steers alone, as steer then sets newSteer to 0. A single corner ray
  // reaches 0.5 at most, so by itself it never switches the waypoint off.
  followWaypoint = std::fabs(steerInput_Temp) <= 0.5f;

  if (canReverseCheck && carSpeed <= kReverseSpeed && raysHit && !checkReversing) startSequence(reverse());
  if (canRespawn) Respawn_Check();
}

// One second to see whether the car is still slow, three of backing up if it is, then two to drive
// clear before another attempt. A car that got moving in the first second still holds
// checkReversing for the other five, unless a respawn clears it.
engine::Sequence Car_AI::reverse() {
  checkReversing = true;
  co_await engine::WaitForSeconds{1.0f};
  if (carSpeed <= kReverseSpeed) isReversing = true;
  co_await engine::WaitForSeconds{3.0f};
  isReversing = false;
  co_await engine::WaitForSeconds{2.0f};
  checkReversing = false;
}

void Car_AI::Respawn_Check() {
  if (canReverseCheck && carSpeed <= kRespawnSpeed && !respawnCheking) startSequence(respawn());
}

engine::Sequence Car_AI::waitOneRealSecond() {
  // A wait of the time scale would be no wait at all at scale 0.
  while (engine::Time::timeScale() <= 0.0f) co_await engine::NextFrame{};
  // The wait counts scaled time, so at scale 0.5 a wait of 0.5 lasts one real second.
  co_await engine::WaitForSeconds{engine::Time::timeScale()};
}

// Speed is sampled once a second, and one sample above kRespawnSpeed ends the attempt and clears
// the flags. Four slow samples in a row, about four real seconds, move the car.
engine::Sequence Car_AI::respawn() {
  respawnCheking = true;
  bool* const checks[kRespawnChecks] = {&respawnCheck_1, &respawnCheck_2, &respawnCheck_3, &respawnCheck_4};
  for (bool* check : checks) {
    co_await waitOneRealSecond();
    if (carSpeed > kRespawnSpeed) {
      clearRespawnChecks();
      co_return;
    }
    *check = true;
  }
  putBackOnPath();
  checkReversing = false;
  isReversing = false;
  clearRespawnChecks();
}

void Car_AI::putBackOnPath() {
  engine::GameObject* previous = waypointAt(currentWaypoint - 1);
  engine::GameObject* next = waypointAt(currentWaypoint);
  if (!previous || !next) {
    if (!warnedNoPrevious_)
      engine::log::warning(gameObject().name() + " cannot be put back on its path from waypoint " +
                               std::to_string(currentWaypoint) + "; it stays where it is.",
                           this);
    warnedNoPrevious_ = true;
    return;
  }
  engine::Transform& car = transform();
  car.setPosition(previous->transform().position() + Vector3::up() * respawnYOffset);
  Vector3 ahead = next->transform().position();
  // Levelled after the move, using the car's new height, so that lookAt turns the car without
  // pitching it up or down.
  ahead.y = car.position().y;
  car.lookAt(ahead);
  ++respawnCount;
}

void Car_AI::clearRespawnChecks() {
  respawnCheking = false;
  respawnCheck_1 = respawnCheck_2 = respawnCheck_3 = respawnCheck_4 = false;
}

}  // namespace game
