/*
 * Moves a car's progress record on when the car enters a checkpoint volume. The car is accepted by
 * its tag, then its record and the checkpoint list are looked up, and a missing one ends the
 * handling with an error logged once per trigger. After that the next target is set, and the lap
 * gate decides whether checkpoint 0 counts.
 */
#include "game/racing/race/Checkpoint_Trigger.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/racing/race/Car_Position.h"
#include "game/racing/race/Checkpoint_Manager.h"
#include "game/racing/race/Race_Manager.h"

namespace game {

void Checkpoint_Trigger::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& car = other.gameObject();
  if (car.tag() != PlayerTag && car.tag() != RacerTag) return;
  auto* record = car.getComponent<Car_Position>();
  if (!record) {
    if (!loggedRecord_)
      engine::log::error(car.name() + " is tagged " + car.tag() + " but carries no Car_Position; checkpoint " +
                             std::to_string(currentCheckpoint) + " ignores it.",
                         this);
    loggedRecord_ = true;
    return;
  }
  auto* manager = getComponentInParent<Checkpoint_Manager>(true);
  const int n = manager ? static_cast<int>(manager->checkpoints.size()) : 0;
  if (n == 0) {
    if (!loggedList_)
      engine::log::error(
          manager ? "The Checkpoint_Manager's list is empty; crossings of " + gameObject().name() + " count nothing."
                  : "No Checkpoint_Manager above " + gameObject().name() + "; its crossings count nothing.",
          this);
    loggedList_ = true;
    return;
  }

  const int i = currentCheckpoint;
  record->currentCheckpoint = i;
  // With 6 checkpoints, entering 2 aims at 3 and entering 5 aims at 0 again.
  if (i < n - 1)
    record->nextCheckpoint = manager->checkpoints[static_cast<std::size_t>(i + 1)];
  else if (i == n - 1)
    record->nextCheckpoint = manager->checkpoints.front();
  // With 6 checkpoints the gate opens at 3, so driving back and forth over the line adds no
  // further laps.
  if (i == n / 2) record->canPassLap = true;
  if (i != 0) return;

  if (record->canPassLap) ++record->currentLap;
  // Every crossing past the last lap reports; the race keeps the first.
  if (auto* race = engine::findObjectOfType<Tervane::Race_Manager>()) {
    // The first crossing already makes the lap 1, so with totalLaps 3 the finish is reported when
    // the lap reads 4.
    if (record->currentLap > race->totalLaps) race->RecordRacerFinish(record);
  } else if (!loggedRace_) {
    engine::log::error("No Race_Manager in the scene; finishes are not recorded.", this);
    loggedRace_ = true;
  }
  record->canPassLap = false;
}

}  // namespace game
